// The ways back to the village, as a person meets them: the elder's hut,
// whose elder makes the village the character's home; the well, which
// refills the pools; death at the guard's hands and the revival at the
// village after the configured wait; and the snowfield's portal back west.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "PlayedSession.h"

namespace played {
namespace {

constexpr std::uint16_t kFountain = 0x050C;
constexpr std::uint16_t kLastVillage = 0x0205;
// The demo village's grey wolf, found by its coat.
constexpr std::uint32_t kGreyWolf = 0x00010001;
constexpr std::uint32_t kWolfCoat = 0x555555;

// Where a person clicks the elder's hut from the entry: its wall, in front
// of the character.
constexpr Spot kElderHutWall{450, 420};
// The well, whose inside shows in a brown nothing else in the village wears.
constexpr Ground kWellPlace{380.0f, 275.0f};
constexpr std::uint32_t kWellInside = 0x773C22;
// The elder's answer that makes the village home ("Rest here").
constexpr std::uint32_t kRestHere = 9707;
// The hit-point gauge of the bar.
constexpr std::uint32_t kHitPointGauge = 10011;
constexpr std::uint32_t kHitPointRed = 0xD03030;
// The village's revival place (data/Rc/Land/Valley.txt).
constexpr Ground kRevivalPlace{360.0f, 215.0f};
// The portals: the village's east end and the snowfield's west end, and
// where each leads.
constexpr Ground kEastPortal{790.0f, 250.0f};
constexpr Ground kSnowfieldPortal{50.0f, 330.0f};
constexpr Ground kSnowfieldArrival{120.0f, 330.0f};
constexpr Ground kVillageArrival{740.0f, 240.0f};

// The place of an entry request: its level, then x, y, z.
Ground EnteredAt(const peers::Bytes& entry) {
  peers::WireReader fields(entry);
  fields.u16();
  const float x = fields.f32();
  fields.f32();
  return {x, fields.f32()};
}

class TravelBackTest : public PlayedTest {
 protected:
  void SetUp() override {
    PlayedTest::SetUp();
    // The elder's hut is clicked where it shows from the entry.
    if (!HasFatalFailure() && GroundDistance(view().OwnPlace(), kEntryPlace) > 2.0f) FreshGame();
  }

  // How full the hit-point gauge of the bar is (0..1).
  double HitPointsShown(const Picture& picture) const {
    const Spot middle = layout().Centre(ui::kBar, kHitPointGauge);
    return ShareNear(picture, {middle.x - 60, middle.y - 3, middle.x + 60, middle.y + 3}, kHitPointRed, 40);
  }
  // Clicks the guard where he stands, once.
  void StrikeTheGuard(const std::string& name) {
    const std::optional<peers::DemoNpc> guard = NpcOf(run().server(), kGuard);
    ASSERT_TRUE(guard.has_value()) << "no guard";
    Click(view().Aim({guard->x, guard->z}, name));
  }
  // Clicks the grey wolf where it stands, once.
  void StrikeTheWolf(const std::string& name) {
    const std::optional<peers::DemoNpc> wolf = NpcOf(run().server(), kGreyWolf);
    ASSERT_TRUE(wolf.has_value()) << "no wolf";
    Click(view().Aim({wolf->x, wolf->z}, name, kWolfCoat));
  }
  // The middle of the well on the screen, when it shows.
  static std::optional<Spot> WellOnScreen(const Picture& picture) {
    long x = 0, y = 0, n = 0;
    for (int row = 0; row < picture.height; ++row) {
      for (int column = 0; column < picture.width; ++column) {
        if (ColourDistance(picture.at(column, row), kWellInside) > 6) continue;
        x += column;
        y += row;
        ++n;
      }
    }
    if (n < 100) return std::nullopt;
    return Spot{static_cast<int>(x / n), static_cast<int>(y / n)};
  }
  // A thing of the world takes a click where the pointer rests.
  void ClickOnTheWorld(Spot at) { ASSERT_TRUE(game().ClickHeld(window(), at)); }
  // The village, green, or the snowfield, white, fills the upper view.
  bool Shows(const std::string& name, std::uint32_t land_colour, int tolerance) {
    return WaitUntil([&] { return ShareNear(view().Peek(name), {0, 40, 800, 400}, land_colour, tolerance) > 0.3; },
                     seconds(30));
  }
};

TEST_F(TravelBackTest, TheElderOfTheHutMakesTheVillageTheCharactersHome) {
  RenewAfterThisCase();  // the character walked to the hut
  ClickOnTheWorld(kElderHutWall);
  ASSERT_TRUE(WindowShows(ui::kHelp, true, "travel-01-elder")) << "the elder did not speak";
  const Picture elder = view().Snapshot("travel-01-elder");
  EXPECT_GT(LightPixels(elder, layout().Window(ui::kHelp)), 800u) << "the elder's words and answers";
  const std::size_t before = run().CountOf(kLastVillage);
  Click(layout().Centre(ui::kHelp, kRestHere));
  ASSERT_TRUE(Asked(kLastVillage, before)) << "the village was not asked for as home";
  const peers::Bytes home = run().LastFields(kLastVillage);
  peers::WireReader village(home);
  EXPECT_EQ(village.u16(), 1u) << "another village";
  // "This village is now your home", a message the person answers.
  EXPECT_TRUE(AnswerMessage("travel-02-home")) << "no word that the village is home";
  EXPECT_TRUE(WindowShows(ui::kHelp, false, "travel-03-elder-left")) << "the elder's words stayed";
}

TEST_F(TravelBackTest, TheWellRefillsThePools) {
  // A wolf that bites hard leaves the character hurt.
  FreshGame({}, [](peers::DemoGameServer& server) {
    server.combat().settings().counter_least = 50;
    server.combat().settings().counter_spread = 1;
  });
  RenewAfterThisCase();
  ASSERT_TRUE(WaitUntil(
      [&] {
        // Aimed from a still view: a running character's picture is stale.
        view().WaitUntilStanding();
        StrikeTheWolf("travel-10-strike");
        return WaitUntil([&] { return HitPointsShown(view().Peek("travel-10-hurt")) < 0.75; }, seconds(2));
      },
      seconds(40)))
      << "the character was never hurt";
  // Over to the well, near enough to reach it.
  ASSERT_TRUE(view().WaitUntilStanding());
  ASSERT_TRUE(WalkTo(kWellPlace, 40.0f)) << "the well was never reached";
  ASSERT_TRUE(view().WaitUntilStanding());
  const Picture hurt = view().Snapshot("travel-10-hurt");
  ASSERT_LT(HitPointsShown(hurt), 0.75);
  const std::optional<Spot> well = WellOnScreen(hurt);
  ASSERT_TRUE(well.has_value()) << "the well does not show";
  const std::size_t before = run().CountOf(kFountain);
  ClickOnTheWorld(*well);
  ASSERT_TRUE(Asked(kFountain, before)) << "no drink from the well was asked for";
  EXPECT_TRUE(WaitUntil([&] { return HitPointsShown(view().Peek("travel-11-refilled")) > 0.9; }, seconds(5)))
      << "the pools were not refilled";
  view().Snapshot("travel-11-refilled");
  // "You drink from the fountain and feel refreshed", answered with OK.
  EXPECT_TRUE(AnswerMessage("travel-12-refreshed")) << "no word of the drink";
}

TEST_F(TravelBackTest, TheCharacterDiesAndIsRevivedAtTheVillageAfterTheWait) {
  // A guard who kills in two blows, a revival after four seconds.
  FreshGame({{"RevivalAfter", "4000.0"}}, [](peers::DemoGameServer& server) {
    server.combat().settings().may_kill = true;
    server.combat().settings().counter_least = 70;
    server.combat().settings().counter_spread = 1;
  });
  RenewAfterThisCase();
  const std::size_t exits = run().CountOf(request::kExit);
  // The person keeps clicking the guard until the character falls.
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (HitPointsShown(view().Peek("travel-20-dead")) < 0.02) return true;
        StrikeTheGuard("travel-20-fight");
        Pause(milliseconds(800));
        return HitPointsShown(view().Peek("travel-20-dead")) < 0.02;
      },
      seconds(60)))
      << "the character never fell";
  EXPECT_TRUE(NpcOf(run().server(), kGuard)->alive) << "the guard fell first";
  Pause(milliseconds(1500));  // the fall
  view().Snapshot("travel-20-dead");
  // After the wait the character leaves and enters again at the revival place.
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kExit) > exits; }, seconds(20))) << "no revival";
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) >= 2; }, seconds(20))) << "no entry";
  const Ground revived = EnteredAt(run().LastFields(request::kEnter));
  EXPECT_LT(GroundDistance(revived, kRevivalPlace), 1.0f) << revived.x << "," << revived.z;
  // It is back in the village with its pools full again.
  EXPECT_TRUE(WaitUntil([&] { return HitPointsShown(view().Peek("travel-21-revived")) > 0.9; }, seconds(20)))
      << "the pools were not full again";
  AnswerMessage("travel-21-revived", seconds(3));
  Pause(seconds(1));
  const Picture village = view().Snapshot("travel-21-revived");
  EXPECT_GT(HitPointsShown(village), 0.9);
}

TEST_F(TravelBackTest, TheSnowfieldsPortalLeadsBackToTheVillage) {
  RenewAfterThisCase();
  const std::size_t exits = run().CountOf(request::kExit);
  ASSERT_TRUE(WalkTo(kEastPortal, 5.0f, [&] { return run().CountOf(request::kExit) > exits; }))
      << "the village's portal was never reached";
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) >= 2; }, seconds(30))) << "no entry";
  EXPECT_LT(GroundDistance(EnteredAt(run().LastFields(request::kEnter)), kSnowfieldArrival), 1.0f);
  ASSERT_TRUE(Shows("travel-30-snowfield", 0xF0F0F0, 40)) << "no snowfield";
  AnswerMessage("travel-30-snowfield");

  const std::size_t left_field = run().CountOf(request::kExit);
  ASSERT_TRUE(RunThrough(kSnowfieldPortal, [&] { return run().CountOf(request::kExit) > left_field; }))
      << "the snowfield's portal was never reached";
  ASSERT_TRUE(WaitUntil([&] { return run().CountOf(request::kEnter) >= 3; }, seconds(30))) << "no entry";
  EXPECT_LT(GroundDistance(EnteredAt(run().LastFields(request::kEnter)), kVillageArrival), 1.0f);
  // The village's grass shows again where the snow was.
  EXPECT_FALSE(ShareNear(view().Peek("travel-31-village"), {0, 40, 800, 400}, 0xF0F0F0, 40) > 0.3);
  AnswerMessage("travel-31-village", seconds(3));
  Pause(seconds(1));
  const Picture back = view().Snapshot("travel-31-village");
  EXPECT_LT(ShareNear(back, {0, 40, 800, 400}, 0xF0F0F0, 40), 0.1) << "still under snow";
}

}  // namespace
}  // namespace played
