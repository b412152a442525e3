/*
 * Tests the fake clock, which is installed with a starting tick and a Unix time. Tick counts, the
 * performance counter, local time and Unix time then move only through AdvanceFakeClock or Sleep.
 * TearDown restores the real clock, so no later test inherits the fake one.
 */
#include <gtest/gtest.h>

#include "platform/sys/clock.h"

using namespace plat::sys;

class SysFakeClock : public ::testing::Test {
 protected:
  void TearDown() override { UseRealClock(); }
};

TEST_F(SysFakeClock, MovesOnlyWhenTold) {
  // 2025-03-07 04:05:06 UTC.
  UseFakeClock(1000, 1741320306);
  EXPECT_TRUE(IsFakeClock());
  EXPECT_EQ(TickCount(), 1000u);
  EXPECT_EQ(TickCount(), 1000u);
  AdvanceFakeClock(250);
  EXPECT_EQ(TickCount64(), 1250u);
  // The fake counter runs in microseconds: 1250 ticks times 1000, at a frequency of 1,000,000 per
  // second.
  EXPECT_EQ(PerformanceCounter(), 1250 * 1000);
  EXPECT_EQ(PerformanceFrequency(), 1000000);

  Sleep(750);  // on the fake clock a sleep is a jump
  EXPECT_EQ(TickCount(), 2000u);
  LocalTime t = GetLocalTime();
  EXPECT_EQ(t.year, 2025);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 7);
  EXPECT_EQ(t.day_of_week, 5);  // a Friday
  EXPECT_EQ(t.hour, 4);
  EXPECT_EQ(t.minute, 5);
  // Wall time follows the ticks: 250 plus 750 milliseconds of advance take second 6 to 7.
  EXPECT_EQ(t.second, 7);
  EXPECT_EQ(t.millisecond, 0);
  EXPECT_EQ(UnixTime(), 1741320307);
}

TEST_F(SysFakeClock, ThirtyTwoBitTickWrapsWhileSixtyFourBitTickGoesOn) {
  UseFakeClock(0xFFFFFFF0ull, 0);
  AdvanceFakeClock(0x20);
  // 0xFFFFFFF0 plus 0x20 is 0x100000010; the 32-bit count keeps the low 32 bits, 0x10.
  EXPECT_EQ(TickCount(), 0x10u);
  EXPECT_EQ(TickCount64(), 0x100000010ull);
}

TEST_F(SysFakeClock, RealClockComesBack) {
  UseFakeClock(5, 0);
  UseRealClock();
  EXPECT_FALSE(IsFakeClock());
  uint64_t before = TickCount64();
  Sleep(2);
  EXPECT_GE(TickCount64(), before + 2);
  EXPECT_GT(GetLocalTime().year, 2000);
}
