/*
 * Backs the monkey fixture: it picks the run's seed and keeps the newest action texts for failure
 * messages. It also checks the game for a sanitizer report, an exit or a hang, and drives the
 * portal round trip by watching the run's counts of exit and enter requests.
 */
#include "MonkeyFixture.h"

#include <cstdlib>
#include <functional>
#include <sstream>

#include "GameHealth.h"

namespace played {

namespace {

// Used when MONKEY_SEED is unset or empty, so a plain run repeats the same actions.
constexpr std::uint32_t kDefaultSeed = 20261215;
// How many of the last actions a failure shows.
constexpr std::size_t kShownActions = 30;
constexpr Ground kVillagePortalCell{790.0f, 250.0f};
// The snowfield's portal back lies west of where the village's portal leads.
constexpr Ground kSnowfieldPortal{50.0f, 330.0f};

}  // namespace

std::uint32_t MonkeyTest::SeedOfThisRun() {
  const char* given = std::getenv("MONKEY_SEED");
  // Text that strtoul cannot read as a number gives seed 0.
  return given && *given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : kDefaultSeed;
}

void MonkeyTest::Remember(std::string action) {
  history_.push_back(std::move(action));
  // Only the newest kShownActions are kept: after 31 actions the first is dropped.
  if (history_.size() > kShownActions) history_.pop_front();
}

std::string MonkeyTest::LastActions() const {
  std::ostringstream out;
  out << "seed " << seed_ << " (MONKEY_SEED), the last " << history_.size() << " actions:\n";
  for (const std::string& action : history_) out << "  " << action << "\n";
  return out.str();
}

bool MonkeyTest::StillHealthy(pid_t game_process, bool ask_for_frame) {
  const std::filesystem::path game_stderr = run().folder() / "e2e.err";
  const std::string report = monkey::SanitizerReport(game_stderr);
  EXPECT_EQ(report, "") << LastActions();
  if (!report.empty()) return false;
  // A different id from the hook means the started game is no longer the one running; its exit
  // status and any report written as it died go into the failure.
  if (game().ProcessId() != game_process) {
    const int status = session().programs().WaitForExit(game_process, seconds(5));
    ADD_FAILURE() << "the game ended (exit " << status << ")\n"
                  << monkey::SanitizerReport(game_stderr) << LastActions();
    return false;
  }
  if (ask_for_frame && view().Peek("monkey-frame").empty()) {
    ADD_FAILURE() << "the game draws no frame: hung\n" << LastActions();
    return false;
  }
  return true;
}

std::string MonkeyTest::PortalRoundTrip(std::chrono::steady_clock::time_point deadline) {
  const auto late = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
  const auto until = [&](const std::function<bool()>& done) { return [done, late] { return done() || late(); }; };
  // Counts are taken before walking, so gone(n) and entered(n) mean more than n new requests since
  // this call; until() also ends each wait at the deadline.
  const std::size_t exits = run().CountOf(request::kExit);
  const std::size_t entries = run().CountOf(request::kEnter);
  const auto gone = [&](std::size_t n) { return [&, n] { return run().CountOf(request::kExit) > exits + n; }; };
  const auto entered = [&](std::size_t n) { return [&, n] { return run().CountOf(request::kEnter) > entries + n; }; };
  WalkTo(kVillagePortalCell, 5.0f, until(gone(0)));
  if (!gone(0)()) return "walk to the portal (not reached in time)";
  WaitUntil(until(entered(0)), seconds(30));
  // Skipped once the deadline has passed, when the entry may not have happened.
  if (!late()) AnswerMessage("monkey-snowfield");
  // Short steps near the portal would land on the character's own figure
  // and never move it: each click goes well past it.
  RunThrough(kSnowfieldPortal, until(gone(1)));
  if (!gone(1)()) return "through the portal (the way back not reached in time)";
  WaitUntil(until(entered(1)), seconds(30));
  if (!late()) AnswerMessage("monkey-village-again");
  return "through the portal and back";
}

}  // namespace played
