// The village as a person goes round it: the portal to the snowfield, the
// option window's switches, and the two ways out with their exit codes.
#include <functional>
#include <string>

#include "PlayedSession.h"

namespace played {
namespace {

// Places of the village (the land's description and its objects).
constexpr Ground kVillagePortal{790.0f, 250.0f};
// The option window's switches and its "Quit the game".
constexpr std::uint32_t kMusicSwitch = 7411;
constexpr std::uint32_t kSoundSwitch = 7414;
constexpr std::uint32_t kQuitTheGame = 7111;
// The developer menu: System, and its one item, Quit.
constexpr Spot kSystemMenu{24, 10};
constexpr Spot kQuitItem{40, 31};

class VillageTest : public PlayedTest {
 protected:
  // A person's way out by `leave`: the game ends with `exit_code` and closes
  // its connection.
  void ExpectLeaving(const std::function<void()>& leave, int exit_code) {
    RenewAfterThisCase();
    const pid_t game_process = game().ProcessId();
    ASSERT_GT(game_process, 0);
    leave();
    EXPECT_EQ(session().programs().WaitForExit(game_process, seconds(30)), exit_code)
        << "the game did not end with " << exit_code << "\n" << session().Report();
    EXPECT_TRUE(run().server().WaitUntilEnded(10000)) << "the game kept its connection";
  }
};

TEST_F(VillageTest, ThePortalLeadsToTheSnowfield) {
  RenewAfterThisCase();
  const std::size_t exits = run().CountOf(request::kExit);
  ASSERT_TRUE(WalkTo(kVillagePortal, 5.0f, [&] { return run().CountOf(request::kExit) > exits; }))
      << "the portal was never reached";
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) >= 2; }, seconds(30))) << "no entry";
  // The snowfield is white where the village was green; it greets the
  // character with a message a person answers.
  EXPECT_TRUE(WaitUntil([&] { return ShareNear(view().Peek("village-01-snowfield"), {0, 40, 800, 400}, 0xF0F0F0, 40) > 0.3; },
                        seconds(30)));
  EXPECT_TRUE(AnswerMessage("village-01-snowfield")) << "no greeting";
  view().Snapshot("village-02-snowfield-greeted");
}

TEST_F(VillageTest, TheOptionWindowSwitchesMusicAndSound) {
  RenewAfterThisCase();  // the window cannot be closed yet
  Press('o');
  ASSERT_TRUE(WindowShows(ui::kOptions, true, "village-10-options")) << "no option window";
  const Picture before = view().Snapshot("village-10-options");
  for (std::uint32_t toggle : {kMusicSwitch, kSoundSwitch}) Click(layout().Centre(ui::kOptions, toggle));
  const Picture switched = view().Snapshot("village-11-switched");
  for (std::uint32_t toggle : {kMusicSwitch, kSoundSwitch}) {
    const Spot at = layout().Centre(ui::kOptions, toggle);
    EXPECT_GT(ChangedPixels(before, switched, {at.x - 80, at.y - 8, at.x + 80, at.y + 8}, 30), 30u)
        << "switch " << toggle << " shows no change";
  }
}

TEST_F(VillageTest, SystemQuitEndsTheGameWithExitCodeZero) {
  ExpectLeaving(
      [&] {
        Click(kSystemMenu);
        view().Snapshot("village-12-system-menu");
        Click(kQuitItem);
      },
      0);
}

TEST_F(VillageTest, TheOptionWindowsQuitEndsTheGameWithExitCodeOne) {
  ExpectLeaving(
      [&] {
        Press('o');
        ASSERT_TRUE(WindowShows(ui::kOptions, true, "village-13-options")) << "no option window";
        Click(layout().Centre(ui::kOptions, kQuitTheGame));
      },
      1);
}

}  // namespace
}  // namespace played
