// The engine clock on the fake clock: stopping and starting keep application
// time continuous, elapsed readings, Advance, and 64-bit counter values.
#include <gtest/gtest.h>

#include <cstdint>

#include "SvrTimer.h"
#include "platform/sys/clock.h"

namespace {

constexpr double kTolerance = 1e-4;
// Just before the 32-bit millisecond tick count wraps; the counter then reads
// far beyond 2^32 as well.
constexpr std::uint64_t kNearTickWrap = (std::uint64_t{1} << 32) - 1000;

class TimerTest : public ::testing::Test {
 protected:
  void StartAt(std::uint64_t tickMs) {
    plat::sys::UseFakeClock(tickMs, 0);
    ASSERT_TRUE(timer_->Create(nullptr));
    ASSERT_TRUE(timer_->UsesPerformanceCounter());
  }
  void TearDown() override { plat::sys::UseRealClock(); }

  static void Wait(std::uint64_t ms) { plat::sys::AdvanceFakeClock(ms); }

  SvrTimer* timer_ = SvrTimer::GetInst();
};

TEST_F(TimerTest, StopAndStartLeaveTheStoppedSpanOutAcrossTheTickWrap) {
  StartAt(kNearTickWrap);
  timer_->Reset();
  EXPECT_NEAR(timer_->GetApptime(), 0.0, kTolerance);

  Wait(1500);  // the tick count wraps here
  EXPECT_NEAR(timer_->GetApptime(), 1.5, kTolerance);
  EXPECT_NEAR(timer_->GetElapsedtime(), 1.5, kTolerance);

  Wait(200);
  timer_->Stop();
  Wait(2000);
  EXPECT_NEAR(timer_->GetApptime(), 1.7, kTolerance);
  // The counter's last reading moved to the stop moment.
  EXPECT_NEAR(timer_->GetElapsedtime(), 0.0, kTolerance);
  EXPECT_NEAR(timer_->GetElapsedtime(), 0.0, kTolerance);

  timer_->Start();
  EXPECT_NEAR(timer_->GetApptime(), 1.7, kTolerance);
  Wait(250);
  EXPECT_NEAR(timer_->GetApptime(), 1.95, kTolerance);
  EXPECT_NEAR(timer_->GetElapsedtime(), 0.25, kTolerance);
}

TEST_F(TimerTest, ElapsedReadingsAddUpToApplicationTime) {
  StartAt(kNearTickWrap);
  timer_->Reset();
  double sum = 0.0;
  for (std::uint64_t frame : {16u, 17u, 33u, 1000u, 1u}) {
    Wait(frame);
    sum += timer_->GetElapsedtime();
  }
  EXPECT_NEAR(sum, 1.067, kTolerance);
  EXPECT_NEAR(timer_->GetApptime(), 1.067, kTolerance);
}

TEST_F(TimerTest, AbsoluteTimeRunsWhileStoppedApplicationTimeDoesNot) {
  StartAt(10000);
  const float absoluteBefore = timer_->GetAbsolutetime();
  EXPECT_NEAR(absoluteBefore, 10.0, kTolerance);
  // Until Reset, application time counts from the clock's zero.
  EXPECT_NEAR(timer_->GetApptime(), 10.0, kTolerance);

  timer_->Stop();
  Wait(3000);
  EXPECT_NEAR(timer_->GetAbsolutetime(), 13.0, kTolerance);
  EXPECT_NEAR(timer_->GetApptime(), 10.0, kTolerance);
}

TEST_F(TimerTest, StartOnARunningClockKeepsApplicationTimeButRestartsElapsed) {
  StartAt(5000);
  timer_->Reset();
  Wait(400);
  timer_->Start();
  EXPECT_NEAR(timer_->GetApptime(), 0.4, kTolerance);
  EXPECT_NEAR(timer_->GetElapsedtime(), 0.0, kTolerance);
}

TEST_F(TimerTest, AdvanceMovesOnlyAStoppedClockByATenth) {
  StartAt(5000);
  timer_->Reset();
  Wait(1000);
  timer_->Advance();  // running: nothing
  EXPECT_NEAR(timer_->GetApptime(), 1.0, kTolerance);

  timer_->Stop();
  timer_->Advance();
  timer_->Advance();
  EXPECT_NEAR(timer_->GetApptime(), 1.2, kTolerance);
  EXPECT_NEAR(timer_->GetElapsedtime(), 0.2, kTolerance);

  // Starting counts from the advanced moment; the real stopped span stays out.
  Wait(5000);
  timer_->Start();
  Wait(100);
  EXPECT_NEAR(timer_->GetApptime(), 1.3, kTolerance);
}

TEST_F(TimerTest, ResetWhileStoppedKeepsTheClockStoppedAtZero) {
  StartAt(5000);
  Wait(700);
  timer_->Stop();
  timer_->Reset();
  Wait(900);
  EXPECT_NEAR(timer_->GetApptime(), 0.0, kTolerance);
  timer_->Start();
  Wait(300);
  EXPECT_NEAR(timer_->GetApptime(), 0.3, kTolerance);
}

// The counter reads exactly 0 at the stop: the clock must still count as stopped.
TEST_F(TimerTest, ClockStoppedAtCounterZeroStaysStopped) {
  StartAt(0);
  timer_->Reset();
  timer_->Stop();
  Wait(1000);
  EXPECT_NEAR(timer_->GetApptime(), 0.0, kTolerance);
  timer_->Start();
  Wait(500);
  EXPECT_NEAR(timer_->GetApptime(), 0.5, kTolerance);
  EXPECT_NEAR(timer_->GetElapsedtime(), 0.5, kTolerance);
}

}  // namespace
