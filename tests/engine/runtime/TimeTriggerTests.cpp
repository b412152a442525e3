// Millisecond interval triggers on the fake tick count, also across the
// point where the 32-bit tick count wraps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TimeTrigger.h"
#include "platform/sys/clock.h"

namespace {

// 2^32 is the value at which the 32-bit tick count returns to zero.
constexpr std::uint64_t kTickWrap = std::uint64_t{1} << 32;

class TimeTriggerTest : public ::testing::Test {
 protected:
  // The fake clock starts 1500 ms before the wrap, so every test crosses it.
  void SetUp() override { plat::sys::UseFakeClock(kTickWrap - 1500, 0); }
  void TearDown() override { plat::sys::UseRealClock(); }

  static void Wait(std::uint64_t ms) { plat::sys::AdvanceFakeClock(ms); }
};

// Polled every 250 ms for 4.5 s starting 1.5 s before the wrap: the
// milliseconds (since the start) at which it fires.
TEST_F(TimeTriggerTest, FiresOncePerIntervalAcrossTheTickWrap) {
  TimeTrigger trigger(1000);
  std::vector<int> fired;
  bool wrapped = false;
  // There are 18 polls. The wrap falls at t = 1500, where TickCount drops from near 2^32 to 0.
  for (int t = 250; t <= 4500; t += 250) {
    const std::uint32_t before = plat::sys::TickCount();
    Wait(250);
    // A wrap shows as the tick count reading less than it did before the wait.
    wrapped = wrapped || plat::sys::TickCount() < before;
    if (trigger.IsTimeOver()) fired.push_back(t);
  }
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(fired, (std::vector<int>{1000, 2000, 3000, 4000}));
}

TEST_F(TimeTriggerTest, TimeUntilCountsDownAndWrapsPastTheDueTime) {
  TimeTrigger trigger(1000);
  Wait(1000);
  ASSERT_TRUE(trigger.IsTimeOver());
  // Right after firing, the next due time is a full interval away.
  EXPECT_EQ(trigger.TimeUntil(), 1000u);
  Wait(600);  // across the wrap
  EXPECT_EQ(trigger.TimeUntil(), 400u);
  Wait(401);
  // Polled 1 ms past the due time, 400 - 401 wraps in unsigned arithmetic to 0xFFFFFFFF.
  EXPECT_EQ(trigger.TimeUntil(), 0xFFFFFFFFu);
}

TEST_F(TimeTriggerTest, InactiveTriggerNeverFiresAndCountsFromItsActivation) {
  TimeTrigger trigger(1000);
  // While the trigger is inactive, neither firing nor the elapsed reading advances.
  trigger.SetActivate(false);
  Wait(5000);
  EXPECT_FALSE(trigger.IsTimeOver());
  EXPECT_EQ(trigger.GetElapsedTime(), 0u);

  // Activation restarts the count: 999 ms does not fire, and 1000 ms does.
  trigger.SetActivate(true);
  Wait(999);
  EXPECT_FALSE(trigger.IsTimeOver());
  Wait(1);
  EXPECT_TRUE(trigger.IsTimeOver());
}

TEST_F(TimeTriggerTest, ElapsedReadingsPostponeFiring) {
  TimeTrigger trigger(1000);
  // Each GetElapsedTime restarts the period. Six readings 500 ms apart cover 3000 ms without
  // firing. Only an unread 1000 ms then fires.
  for (int i = 0; i < 6; ++i) {
    Wait(500);
    EXPECT_EQ(trigger.GetElapsedTime(), 500u);
    EXPECT_FALSE(trigger.IsTimeOver());
  }
  Wait(1000);
  EXPECT_TRUE(trigger.IsTimeOver());
}

TEST_F(TimeTriggerTest, SetIntervalRestartsThePeriod) {
  TimeTrigger trigger(1000);
  Wait(900);
  // The 900 ms already passed are dropped, and the new 300 ms counts from here.
  trigger.SetInterval(300);
  Wait(299);
  EXPECT_FALSE(trigger.IsTimeOver());
  Wait(1);
  EXPECT_TRUE(trigger.IsTimeOver());
}

TEST_F(TimeTriggerTest, ZeroIntervalFiresAtEveryPoll) {
  // A default trigger has a zero interval, so every poll is due.
  TimeTrigger trigger;
  EXPECT_TRUE(trigger.IsTimeOver());
  EXPECT_TRUE(trigger.IsTimeOver());
}

}  // namespace
