// A seeded monkey session: for a bounded time (MONKEY_PLAY_SECONDS), random
// actions of a person on the game in the village (MONKEY_SEED chooses them;
// the seed is printed). Fails on a sanitizer report, a crash or a hang, and
// shows the last actions; the game's peak memory after the second half of
// the session stays near its peak after the first.
#include <chrono>
#include <iostream>
#include <random>
#include <string>

#include "GameHealth.h"
#include "MonkeyActions.h"
#include "MonkeyFixture.h"

namespace played {
namespace {

// How often the game is asked for a frame, to find a hang.
constexpr int kActionsBetweenFrames = 8;
// How much the peak may still grow in the second half: caches and pools
// settle in the first.
constexpr double kPeakGrowthMargin = 0.25;

TEST_F(MonkeyTest, RandomPlayLeavesNoFaultAndNoGrowingPeak) {
  RenewAfterThisCase();
  std::cout << "monkey seed " << seed_ << " (MONKEY_SEED), " << MONKEY_PLAY_SECONDS << " s of play" << std::endl;
  std::mt19937 random(seed_);
  const pid_t game_process = game().ProcessId();
  ASSERT_GT(game_process, 0);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const Clock::duration play = seconds(MONKEY_PLAY_SECONDS);
  // A walk through the portal ends with the play time like every other action.
  monkey::Hands hands{game(), window(), layout(), random, [this, end = start + play] { return PortalRoundTrip(end); }};
  std::size_t peak_after_first_half = 0;
  for (int done = 1; Clock::now() - start < play; ++done) {
    Remember(monkey::DoRandomAction(hands));
    if (!StillHealthy(game_process, done % kActionsBetweenFrames == 0)) return;
    if (peak_after_first_half == 0 && Clock::now() - start >= play / 2) {
      peak_after_first_half = monkey::PeakMemoryKb(game_process);
    }
  }
  ASSERT_TRUE(StillHealthy(game_process, true));
  const std::size_t peak_at_end = monkey::PeakMemoryKb(game_process);
  std::cout << "peak memory: " << peak_after_first_half << " kB after the first half, " << peak_at_end
            << " kB at the end" << std::endl;
  ASSERT_GT(peak_after_first_half, 0u);
  EXPECT_LE(static_cast<double>(peak_at_end), static_cast<double>(peak_after_first_half) * (1.0 + kPeakGrowthMargin)) << LastActions();
}

}  // namespace
}  // namespace played
