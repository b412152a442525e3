// The village as a person goes round it: the portal to the snowfield and
// back, the well, the elder's hut, the Roc stone, the trader's hut, the
// option window's switches and System → Quit.
#include <string>

#include "PlayedSession.h"

namespace played {
namespace {

// Places of the village (the land's description and its objects).
constexpr Ground kVillagePortal{790.0f, 250.0f};
constexpr Ground kSnowfieldPortal{40.0f, 330.0f};
constexpr Ground kBelowTheWell{380.0f, 258.0f};
constexpr Ground kBelowTheElder{360.0f, 205.0f};
constexpr Ground kBelowTheRocStone{400.0f, 276.0f};
constexpr Ground kBelowTheTrader{300.0f, 212.0f};
// The dialogue's answers, top down.
constexpr std::uint32_t kFirstAnswer = 9706;
// The Roc window's first Roc and its Fly button.
constexpr std::uint32_t kFirstRoc = 11031;
constexpr std::uint32_t kFlyButton = 11045;
// The option window's switches.
constexpr std::uint32_t kMusicSwitch = 7411;
constexpr std::uint32_t kSoundSwitch = 7414;
// The developer menu: System, and its one item, Quit.
constexpr Spot kSystemMenu{24, 10};
constexpr Spot kQuitItem{40, 31};

class VillageTest : public PlayedTest {
 protected:
  // A person standing below a thing clicks where it shows above the
  // character, a little higher each time, until `answered` holds.
  bool ClickAbove(const std::function<bool()>& answered, const std::string& name) {
    for (int up = 20; up <= 140; up += 15) {
      view().Peek(name);
      game().Click(window(), {kCharacterOnScreen.x, kCharacterOnScreen.y - up});
      if (WaitUntil(answered, milliseconds(1200))) return true;
    }
    return false;
  }
};

TEST_F(VillageTest, ThePortalLeadsToTheSnowfieldAndItsPortalBack) {
  RenewAfterThisCase();
  const std::size_t exits = run().CountOf(request::kExit);
  ASSERT_TRUE(WalkTo(kVillagePortal, 5.0f, [&] { return run().CountOf(request::kExit) > exits; }))
      << "the portal was never reached";
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) >= 2; }, seconds(30))) << "no entry";
  // The snowfield is white where the village was green.
  EXPECT_TRUE(WaitUntil([&] { return ShareNear(view().Peek("village-01-snowfield"), {0, 40, 800, 400}, 0xF0F0F0, 40) > 0.3; },
                        seconds(30)));
  view().Snapshot("village-01-snowfield");
  Pause(seconds(2));
  const std::size_t back = run().CountOf(request::kExit);
  ASSERT_TRUE(WalkTo(kSnowfieldPortal, 5.0f, [&] { return run().CountOf(request::kExit) > back; }))
      << "the snowfield's portal was never reached";
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) >= 3; }, seconds(30))) << "no entry";
  EXPECT_TRUE(WaitUntil([&] { return ShareNear(view().Peek("village-02-back"), {0, 40, 800, 400}, 0xF0F0F0, 40) < 0.1; },
                        seconds(30)));
  view().Snapshot("village-02-back");
}

TEST_F(VillageTest, TheWellRefillsThePools) {
  ASSERT_TRUE(WalkTo(kBelowTheWell, 4.0f));
  ASSERT_TRUE(view().WaitUntilStanding());
  const std::size_t drinks = run().CountOf(request::kDrink);
  ASSERT_TRUE(ClickAbove([&] { return run().CountOf(request::kDrink) > drinks; }, "village-03-well"))
      << "the well was never clicked";
  Pause(milliseconds(500));
  EXPECT_GT(LightPixels(view().Snapshot("village-03-well"), kChatLines), 100u);
}

TEST_F(VillageTest, TheEldersHutMakesTheVillageTheRevivalPlace) {
  ASSERT_TRUE(WalkTo(kBelowTheElder, 4.0f));
  ASSERT_TRUE(view().WaitUntilStanding());
  ASSERT_TRUE(ClickAbove([&] { return WindowIsOpen(view().Peek("village-04-elder"), ui::kHelp); }, "village-04-elder"))
      << "the elder's dialogue never opened";
  view().Snapshot("village-04-elder");
  const std::size_t before = run().CountOf(request::kSetLastVillage);
  Click(layout().Centre(ui::kHelp, kFirstAnswer + 1));  // "Rest here"
  ASSERT_TRUE(Asked(request::kSetLastVillage, before)) << "the village was not chosen";
  Pause(milliseconds(500));
  view().Snapshot("village-05-home");
}

TEST_F(VillageTest, TheRocStoneRegistersTheRocAndFliesForItsFare) {
  RenewAfterThisCase();
  ASSERT_TRUE(WalkTo(kBelowTheRocStone, 4.0f));
  ASSERT_TRUE(view().WaitUntilStanding());
  const std::size_t added = run().CountOf(request::kAddRoc);
  ASSERT_TRUE(ClickAbove([&] { return run().CountOf(request::kAddRoc) > added; }, "village-06-roc-stone"))
      << "the Roc stone was never clicked";
  ASSERT_TRUE(WindowShows(ui::kHelp, true, "village-06-roc-stone")) << "no dialogue at the stone";
  Click(layout().Centre(ui::kHelp, kFirstAnswer));  // "Fly"
  ASSERT_TRUE(WindowShows(ui::kRoc, true, "village-07-roc")) << "no Roc window";
  Click(layout().Centre(ui::kRoc, kFirstRoc));
  const Picture listed = view().Snapshot("village-07-roc");
  EXPECT_GT(LightPixels(listed, layout().Window(ui::kRoc)), 300u) << "the Roc and its fare";
  const std::size_t flights = run().CountOf(request::kUseRoc);
  Click(layout().Centre(ui::kRoc, kFlyButton));
  ASSERT_TRUE(Asked(request::kUseRoc, flights)) << "no flight asked for";
  Pause(seconds(2));
  view().Snapshot("village-08-flown");
}

TEST_F(VillageTest, TheTraderSellsKeepsTheBankAndTeaches) {
  struct Answer {
    const char* name;
    std::uint32_t place;
    std::uint16_t request;
    std::uint32_t window;
  };
  constexpr Answer kAnswers[] = {
      {"trade", 0, request::kShopItemList, ui::kShop},
      {"bank", 1, request::kBankList, ui::kBank},
      {"lessons", 2, request::kShopMagicList, 0},
  };
  ASSERT_TRUE(WalkTo(kBelowTheTrader, 4.0f));
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(answer.name);
    const std::string name = std::string("village-09-trader-") + answer.name;
    ASSERT_TRUE(view().WaitUntilStanding());
    ASSERT_TRUE(ClickAbove([&] { return WindowIsOpen(view().Peek(name), ui::kHelp); }, name))
        << "the trader's dialogue never opened";
    const std::size_t before = run().CountOf(answer.request);
    Click(layout().Centre(ui::kHelp, kFirstAnswer + answer.place));
    EXPECT_TRUE(Asked(answer.request, before)) << "not asked for";
    if (answer.window != 0) {
      EXPECT_TRUE(WindowShows(answer.window, true, name)) << "no window";
    }
    view().Snapshot(name);
    // A click on the land closes the trader's windows.
    Click({kCharacterOnScreen.x + 60, kCharacterOnScreen.y + 60});
  }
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
  RenewAfterThisCase();
  const pid_t game_process = game().ProcessId();
  ASSERT_GT(game_process, 0);
  Click(kSystemMenu);
  view().Snapshot("village-12-system-menu");
  Click(kQuitItem);
  EXPECT_EQ(session().programs().WaitForExit(game_process, seconds(30)), 0) << "the game did not end with 0";
  EXPECT_TRUE(run().server().WaitUntilEnded(10000)) << "the game kept its connection";
}

}  // namespace
}  // namespace played
