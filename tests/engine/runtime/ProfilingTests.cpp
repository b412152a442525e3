// The frame profiler on the fake clock (own time of nested sections as a share
// of the frame, history over frames, the slot limit) and the value statistics.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Profile.h"
#include "RuntimeKernel.h"
#include "Stats.h"
#include "platform/sys/clock.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // The fake clock is set before ProfileInit so the profiler's start time comes from it; TearDown
  // restores the real clock for the tests that follow.
  void SetUp() override {
    plat::sys::UseFakeClock(1000, 0);
    profile_.ProfileInit();
  }
  void TearDown() override { plat::sys::UseRealClock(); }

  static void Wait(std::uint64_t ms) { plat::sys::AdvanceFakeClock(ms); }
  // A 100 ms frame whose inner section takes `innerMs` in `instances` equal parts.
  void Frame(std::uint64_t innerMs, int instances = 1) {
    profile_.ProfileBegin("Frame");
    for (int i = 0; i < instances; ++i) {
      profile_.ProfileBegin("Inner");
      // Integer division: the frame lasts exactly 100 ms only when instances divides innerMs.
      Wait(innerMs / instances);
      profile_.ProfileEnd("Inner");
    }
    Wait(100 - innerMs);
    profile_.ProfileEnd("Frame");
    // Dumping ends the frame and folds each section's share into its history.
    profile_.ProfileDumpOutputToBuffer();
  }
  void ExpectHistory(const std::string& name, s32 average, s32 min, s32 max) {
    const Profile::History* history = profile_.GetHistory(name);
    ASSERT_NE(history, nullptr) << name;
    EXPECT_EQ(history->nAverage, average) << name;
    EXPECT_EQ(history->nMin, min) << name;
    EXPECT_EQ(history->nMax, max) << name;
  }

  Profile profile_;
};

TEST_F(ProfileTest, NestedSectionsShareTheFrameByTheirOwnTime) {
  Frame(30);
  EXPECT_EQ(profile_.GetFrameCount(), 1u);
  // Frame's own time is 100 - 30 = 70 ms, so 70 percent, and Inner holds the other 30.
  ExpectHistory("Frame", 70, 70, 70);
  ExpectHistory("Inner", 30, 30, 30);

  Frame(50);
  EXPECT_EQ(profile_.GetFrameCount(), 2u);
  // After the second frame the averages are (70 + 50) / 2 = 60 and (30 + 50) / 2 = 40.
  ExpectHistory("Frame", 60, 50, 70);
  ExpectHistory("Inner", 40, 30, 50);
}

TEST_F(ProfileTest, EveryInstanceOfASectionCounts) {
  Frame(40, 4);
  // Four 10 ms instances add up to 40 ms, not 10.
  ExpectHistory("Inner", 40, 40, 40);
  ExpectHistory("Frame", 60, 60, 60);
}

TEST_F(ProfileTest, FrameWithoutElapsedTimeCountsAsNoShare) {
  profile_.ProfileBegin("Idle");
  profile_.ProfileEnd("Idle");
  profile_.ProfileDumpOutputToBuffer();
  // With no time elapsed the share is 0, not a division by zero.
  ExpectHistory("Idle", 0, 0, 0);
}

TEST_F(ProfileTest, SectionsBeyondTheFiftiethAreIgnored) {
  // Begins 51 sections, S0 to S50; only the first 50 get slots.
  for (int i = 0; i <= 50; ++i) profile_.ProfileBegin("S" + std::to_string(i));
  Wait(10);
  for (int i = 50; i >= 0; --i) profile_.ProfileEnd("S" + std::to_string(i));
  // Ending a name never begun must change nothing.
  profile_.ProfileEnd("Unknown");  // nothing begun under that name
  profile_.ProfileDumpOutputToBuffer();
  EXPECT_NE(profile_.GetHistory("S49"), nullptr);
  EXPECT_EQ(profile_.GetHistory("S50"), nullptr);
}

class StatsTest : public RuntimeKernel {
 protected:
  Stats stats_;
};

TEST_F(StatsTest, ExtremesAreThoseOfTheValuesGiven) {
  stats_.StatsAddData("Fps", 5.0);
  stats_.StatsAddData("Fps", 7.0);
  stats_.StatsAddData("Lag", -3.0);
  stats_.StatsAddData("Lag", -1.0);
  stats_.StatsDumpOut();
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  // Each name gets one line, in the order first added, with values printed to six decimals.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{
                "Fps : Max(7.000000) Min(5.000000) Avr(6.000000) Count(2)",
                "Lag : Max(-1.000000) Min(-3.000000) Avr(-2.000000) Count(2)"}));
}

TEST_F(StatsTest, NamesBeyondTheFiftiethAreIgnored) {
  for (int i = 0; i <= 50; ++i) stats_.StatsAddData("V" + std::to_string(i), i);
  // 51 names were added but only 50 entries exist, and the global instance stays empty because
  // stats_ is a separate object.
  EXPECT_EQ(stats_.GetEntryCount(), 50u);
  EXPECT_NE(stats_.Find("V49"), nullptr);
  EXPECT_EQ(stats_.Find("V50"), nullptr);
  EXPECT_EQ(Stats::GetInst()->GetEntryCount(), 0u);
}

}  // namespace
