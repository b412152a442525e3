// The Roc stones as a person uses them: a click on the village's stone
// registers its Roc; out on the snowfield a click on that land's stone
// registers the snowfield's and opens the stone's words, whose Fly brings
// the Roc window, where the village's Roc is chosen and flown to for a fare
// of 100 gold, which the server takes from the purse and the bag's purse
// shows; while the server is slow to let it in, the character waits out of
// sight, no land around it, and then arrives in the village by its Roc.
#include <optional>
#include <string>

#include "ItemPlay.h"

namespace played {
namespace {

using namespace belongings;

// Where a person stands to touch each land's stone (the stones stand at
// 400, 292 and 320, 300: a little south of each, clear of the village's
// well), and the portal at the village path's east end.
constexpr Ground kBeforeTheVillageStone{405.0f, 255.0f};
constexpr Ground kBeforeTheSnowfieldStone{320.0f, 265.0f};
constexpr Ground kPortalToTheSnowfield{790.0f, 250.0f};
// The Rocs of the two lands, and the tab the village's is listed on (the
// window lists Rocs by their level, and the village is level 6).
constexpr std::uint16_t kVillageRoc = 1;
constexpr std::uint16_t kSnowfieldRoc = 2;
constexpr std::uint32_t kVillageRocTab = 11013;
constexpr std::uint32_t kFare = 100;
// The stone's words: Fly is the first answer.
constexpr std::uint32_t kFlyAnswer = 0;
constexpr std::uint32_t kGoodbyeAnswer = 1;
// The stones' walls (the huts' and the well's wear it too, further away).
constexpr std::uint32_t kStoneWall = 0xCCAA77;
// The snowfield's land, white under the view.
constexpr std::uint32_t kSnow = 0xF0F0F0;
// The snowfield's fog, the colour its frames are cleared with: the sky where
// no land shows.
constexpr std::uint32_t kSnowfieldSky = 0xDCDCDC;
// The world's part of the frame above the windows of the middle.
constexpr Rect kAboveTheWindows{0, 30, 800, 130};
// Long enough for the view on the way to be judged; the case lets the
// entry go itself once it has been.
constexpr std::uint32_t kSlowEntryMs = 600000;

class RocTest : public ItemPlayTest {
 protected:
  // The stone's wall, the tallest thing of its colour before the character
  // (the well beside it wears it lower down): a little below its top.
  static std::optional<Spot> StoneOnScreen(const Picture& picture) {
    for (int row = 60; row < kCharacterOnScreen.y; ++row) {
      for (int column = kCharacterOnScreen.x - 150; column < kCharacterOnScreen.x + 150; ++column) {
        if (ColourDistance(picture.at(column, row), kStoneWall) <= 6) return Spot{column + 4, row + 20};
      }
    }
    return std::nullopt;
  }
  // Walks before the stone and clicks it; the server is asked to register
  // its Roc.
  void TouchStone(Ground before_it, std::uint16_t roc, const std::string& name) {
    const bool reached = WalkTo(before_it, 20.0f);
    view().Snapshot(name + "-walked");
    ASSERT_TRUE(reached) << "the stone was never reached";
    ASSERT_TRUE(view().WaitUntilStanding());
    const std::size_t before = run().CountOf(item_request::kAddRoc);
    const std::optional<Spot> at = StoneOnScreen(view().Snapshot(name + "-aimed"));
    ASSERT_TRUE(at.has_value()) << "the stone does not show";
    ASSERT_TRUE(game().ClickHeld(window(), *at, kFingerOnTheButton));
    ASSERT_TRUE(Asked(item_request::kAddRoc, before)) << "the Roc was not registered";
    const peers::Bytes sent = run().LastFields(item_request::kAddRoc);
    peers::WireReader fields(sent);
    EXPECT_EQ(fields.u16(), roc);
    // The server's yes is told in a message box over the stone's words.
    EXPECT_TRUE(AnswerMessage(name + "-registered")) << "no word of the registration";
    ASSERT_TRUE(WindowShows(ui::kHelp, true, name)) << "the stone's words did not show";
    view().Snapshot(name);
  }
};

TEST_F(RocTest, TheVillagesRocIsRegisteredAndFlownToForItsFare) {
  RenewAfterThisCase();  // the character travels
  ASSERT_NO_FATAL_FAILURE(TouchStone(kBeforeTheVillageStone, kVillageRoc, "roc-01-village-stone"));
  EXPECT_EQ(run().server().travel().rocs().size(), 1u);
  Click(At(ui::kHelp, ui::kFirstAnswer + kGoodbyeAnswer));

  // Out through the portal; the snowfield greets the character.
  const std::size_t exits = run().CountOf(request::kExit);
  ASSERT_TRUE(WalkTo(kPortalToTheSnowfield, 5.0f, [&] { return run().CountOf(request::kExit) > exits; }))
      << "the portal was never reached";
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) >= 2; }, seconds(30))) << "no entry";
  ASSERT_TRUE(AnswerMessage("roc-02-snowfield", seconds(30))) << "no greeting";

  ASSERT_NO_FATAL_FAILURE(
      TouchStone(kBeforeTheSnowfieldStone, kSnowfieldRoc, "roc-03-snowfield-stone"));
  Click(At(ui::kHelp, ui::kFirstAnswer + kFlyAnswer));
  ASSERT_TRUE(WindowShows(item_ui::kRoc, true, "roc-04-rocs")) << "the Roc window did not open";
  Click(At(item_ui::kRoc, kVillageRocTab));
  const Spot entry = At(item_ui::kRoc, item_ui::kFirstRocEntry);
  Click(entry);
  // The village's Roc is listed by its name and its fare (three digits) shows.
  const Picture chosen = view().Snapshot("roc-05-village-chosen");
  EXPECT_GT(LightPixels(chosen, {entry.x - 80, entry.y - 8, entry.x + 80, entry.y + 8}), 60u) << "no Roc listed";
  // Snowflakes drift over the window, and one beside the figures widens them:
  // a frame where the fare stands clear is waited for.
  const Spot fare = At(item_ui::kRoc, item_ui::kFare);
  const Rect fare_line{fare.x - 2, fare.y - 2, fare.x + 60, fare.y + 14};
  EXPECT_TRUE(
      WaitUntil([&] { return ThreeDigitsWide(TextWidth(view().Peek("roc-05-fare"), fare_line)); }, seconds(10)))
      << "no fare of 100";

  const std::size_t before = run().CountOf(item_request::kUseRoc);
  const std::size_t entries = run().CountOf(request::kEnter);
  // The server is slow to let the character in: the flight is watched on its way.
  run().server().HoldAnswers(request::kEnter, kSlowEntryMs);
  Click(At(item_ui::kRoc, item_ui::kFly));
  ASSERT_TRUE(Asked(item_request::kUseRoc, before)) << "no flight was asked for";
  const peers::Bytes flight = run().LastFields(item_request::kUseRoc);
  peers::WireReader asked(flight);
  EXPECT_EQ(asked.u16(), kSnowfieldRoc) << "from";
  EXPECT_EQ(asked.u16(), kVillageRoc) << "to";
  EXPECT_TRUE(WaitUntil([&] { return run().server().money() == kPurse - kFare; }, seconds(5))) << "no fare taken";

  // On the way the character waits out of sight, far below the land: the
  // view that follows it shows the cleared sky where the snowfield was.
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) > entries; }, seconds(30))) << "no entry asked";
  double sky = 0.0;
  const bool out_of_sight = WaitUntil(
      [&] { return (sky = ShareNear(view().Peek("roc-06-on-the-way"), kAboveTheWindows, kSnowfieldSky, 3)) > 0.8; },
      seconds(10));
  view().Snapshot("roc-06-on-the-way");
  EXPECT_TRUE(out_of_sight) << "the land still shows around the flying character: " << sky << " of sky";
  run().server().HoldAnswers(request::kEnter, 0);

  // Back in the village, green again under the view.
  EXPECT_TRUE(
      WaitUntil([&] { return ShareNear(view().Peek("roc-07-arrived"), {0, 40, 800, 380}, kSnow, 40) < 0.1; },
                seconds(30)))
      << "still under snow";
  ASSERT_TRUE(view().WaitUntilStanding());
  view().Snapshot("roc-07-arrived");
  // The bag's purse shows three digits (900) like the server's.
  OpenBag("roc-08-purse");
  EXPECT_TRUE(WaitUntil([&] { return ThreeDigitsWide(PurseWidth(view().Peek("roc-08-purse"))); }, seconds(5)))
      << "the purse does not show the server's";
  view().Snapshot("roc-08-purse");
  EXPECT_EQ(run().server().money(), kPurse - kFare);
}

}  // namespace
}  // namespace played
