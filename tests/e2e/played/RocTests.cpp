// The Roc stones as a person uses them: a click on the village's stone
// registers its Roc; out on the snowfield a click on that land's stone
// opens the stone's words, whose Fly brings the Roc window, where the
// village's Roc is chosen and flown to for a fare of 100 gold, which the
// server takes from the purse and the bag's purse shows.
#include <string>
#include <vector>

#include "ItemPlay.h"

namespace played {
namespace {

using namespace belongings;

// The stones (the lands' objects) and the portal at the village path's east end.
constexpr Ground kVillageStone{400.0f, 292.0f};
constexpr Ground kSnowfieldStone{320.0f, 300.0f};
constexpr Ground kPortalToTheSnowfield{790.0f, 250.0f};
// Close enough to touch a stone (within its reach of 70).
constexpr float kTouching = 60.0f;
// The Rocs of the two lands, and the tab the village's is listed on.
constexpr std::uint16_t kVillageRoc = 1;
constexpr std::uint16_t kSnowfieldRoc = 2;
constexpr std::uint32_t kVillageRocTab = 11012;
constexpr std::uint32_t kFare = 100;
// The stone's words: Fly is the first answer.
constexpr std::uint32_t kFlyAnswer = 0;
constexpr std::uint32_t kGoodbyeAnswer = 1;

class RocTest : public ItemPlayTest {
 protected:
  // Walks to the stone and clicks it; the server is asked to register its Roc.
  void TouchStone(Ground stone, std::uint16_t roc, const std::string& name) {
    const bool reached = WalkTo(stone, kTouching);
    view().Snapshot(name + "-walked");
    ASSERT_TRUE(reached) << "the stone was never reached";
    ASSERT_TRUE(view().WaitUntilStanding());
    const std::size_t before = run().CountOf(item_request::kAddRoc);
    const Spot at = view().ScreenOf(stone);
    ASSERT_TRUE(game().ClickHeld(window(), {at.x, at.y - 20}, kFingerOnTheButton));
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
  ASSERT_NO_FATAL_FAILURE(TouchStone(kVillageStone, kVillageRoc, "roc-01-village-stone"));
  Click(At(ui::kHelp, item_ui::kFirstAnswer + kGoodbyeAnswer));

  // Out through the portal; the snowfield greets the character.
  const std::size_t exits = run().CountOf(request::kExit);
  ASSERT_TRUE(WalkTo(kPortalToTheSnowfield, 5.0f, [&] { return run().CountOf(request::kExit) > exits; }))
      << "the portal was never reached";
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) >= 2; }, seconds(30))) << "no entry";
  ASSERT_TRUE(AnswerMessage("roc-02-snowfield", seconds(30))) << "no greeting";

  ASSERT_NO_FATAL_FAILURE(TouchStone(kSnowfieldStone, kSnowfieldRoc, "roc-03-snowfield-stone"));
  Click(At(ui::kHelp, item_ui::kFirstAnswer + kFlyAnswer));
  ASSERT_TRUE(WindowShows(item_ui::kRoc, true, "roc-04-rocs")) << "the Roc window did not open";
  Click(At(item_ui::kRoc, kVillageRocTab));
  const Spot entry = At(item_ui::kRoc, item_ui::kFirstRocEntry);
  Click(entry);
  // The village's Roc is listed by its name and its fare shows.
  const Picture chosen = view().Snapshot("roc-05-village-chosen");
  EXPECT_GT(LightPixels(chosen, {entry.x - 80, entry.y - 8, entry.x + 80, entry.y + 8}), 60u) << "no Roc listed";
  const Spot fare = At(item_ui::kRoc, item_ui::kFare);
  EXPECT_EQ(GlyphsOf(chosen, {fare.x - 2, fare.y - 2, fare.x + 60, fare.y + 14}).size(), 3u) << "no fare of 100";

  const std::size_t before = run().CountOf(item_request::kUseRoc);
  const std::size_t entries = run().CountOf(request::kEnter);
  Click(At(item_ui::kRoc, item_ui::kFly));
  ASSERT_TRUE(Asked(item_request::kUseRoc, before)) << "no flight was asked for";
  const peers::Bytes flight = run().LastFields(item_request::kUseRoc);
  peers::WireReader asked(flight);
  EXPECT_EQ(asked.u16(), kSnowfieldRoc) << "from";
  EXPECT_EQ(asked.u16(), kVillageRoc) << "to";
  EXPECT_TRUE(WaitUntil([&] { return run().server().money() == kPurse - kFare; }, seconds(5))) << "no fare taken";

  // Back in the village, green again, the bag's purse shows three digits (900) like the server's.
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) > entries; }, seconds(30))) << "no arrival";
  EXPECT_TRUE(WaitUntil([&] { return ShareNear(view().Peek("roc-06-arrived"), {0, 40, 800, 380}, 0xF0F0F0, 40) < 0.1; },
                        seconds(30)))
      << "still under snow";
  Pause(seconds(2));
  OpenBag("roc-07-purse");
  EXPECT_EQ(PurseGlyphs(view().Snapshot("roc-07-purse")).size(), 3u) << "the purse does not read 900";
  EXPECT_EQ(run().server().money(), kPurse - kFare);
}

}  // namespace
}  // namespace played
