#pragma once
// The fixture of the monkey's cases: the played session in the village, the
// seed of this run, the last actions done, and the checks that fail a case
// whatever it did: a sanitizer report, the game's end, a hang.
#include <chrono>
#include <deque>
#include <string>

#include "PlayedSession.h"

namespace played {

class MonkeyTest : public PlayedTest {
 protected:
  // The seed: MONKEY_SEED, or a fixed default.
  static std::uint32_t SeedOfThisRun();

  void Remember(std::string action);
  std::string LastActions() const;
  // Fails with the report and the last actions when the game reported a
  // fault, died or (with `ask_for_frame`) draws no frame; true when it
  // plays on.
  bool StillHealthy(pid_t game_process, bool ask_for_frame);
  // Walks into the village's portal, answers the snowfield's greeting and
  // walks back through the snowfield's portal, giving up on whatever is
  // left at `deadline`; what happened.
  std::string PortalRoundTrip(std::chrono::steady_clock::time_point deadline);

  std::uint32_t seed_ = SeedOfThisRun();

 private:
  std::deque<std::string> history_;
};

}  // namespace played
