// The level areas: the built-in table with its asymmetric low edge, a
// level's own area from the level table, and a click of a character that
// has left its area putting it back instead of moving it.
#include <gtest/gtest.h>

#include <optional>

#include "InputTestSupport.h"
#include "PsrIni.h"
#include "UiTestSupport.h"
#include "character/EntChar.h"
#include "play/WorldBounds.h"
#include "platform/win/keys.h"

namespace {

struct BoundsCase {
  u16 level;
  Vec3D at;
  bool inside;
};

TEST(WorldBoundsTest, TheBuiltInAreasKeepTheLowEdgeOnlyWhereBothAxesAreBelowIt) {
  const BoundsCase cases[] = {
      // Level 2: below the low edge on x alone stays inside; on both it is out.
      {2, Vec3D(50.0f, 0.0f, 500.0f), true},
      {2, Vec3D(500.0f, 0.0f, 50.0f), true},
      {2, Vec3D(50.0f, 0.0f, 50.0f), false},
      {2, Vec3D(100.0f, 0.0f, 100.0f), true},
      {2, Vec3D(1000.0f, 100.0f, 1000.0f), true},
      {2, Vec3D(1000.5f, 0.0f, 500.0f), false},
      {2, Vec3D(500.0f, 0.0f, 1000.5f), false},
      {2, Vec3D(500.0f, 100.5f, 500.0f), false},
      {1, Vec3D(1999.0f, 0.0f, 1999.0f), false},
      {1, Vec3D(1999.0f, 0.0f, 19000.0f), true},
      {3, Vec3D(2801.0f, 0.0f, 1000.0f), false},
      {4, Vec3D(119.0f, 0.0f, 119.0f), false},
      {5, Vec3D(1500.0f, 0.0f, 1500.0f), true},
  };
  for (const BoundsCase& c : cases) {
    const std::optional<world_bounds::Area> area = world_bounds::BuiltIn(c.level);
    ASSERT_TRUE(area.has_value()) << c.level;
    EXPECT_EQ(area->Contains(c.at), c.inside) << "level " << c.level << " at " << c.at.x << "," << c.at.y << ","
                                             << c.at.z;
  }
  const struct {
    u16 level;
    Vec3D back;
  } returns[] = {{1, Vec3D(19184.0f, 6.0f, 8941.0f)},
                 {2, Vec3D(120.0f, 2.0f, 170.0f)},
                 {3, Vec3D(500.0f, 8.0f, 1435.0f)},
                 {4, Vec3D(689.0f, 5.0f, 480.0f)},
                 {5, Vec3D(1150.0f, 1.0f, 960.0f)}};
  for (const auto& r : returns) {
    const Vec3D back = world_bounds::BuiltIn(r.level)->back;
    EXPECT_EQ(back.x, r.back.x) << r.level;
    EXPECT_EQ(back.y, r.back.y) << r.level;
    EXPECT_EQ(back.z, r.back.z) << r.level;
  }
  for (u16 level : {0, 6, 65535}) EXPECT_FALSE(world_bounds::BuiltIn(level).has_value()) << level;
}

TEST(WorldBoundsTest, ALevelStatesItsOwnAreaOnlyWithAllFiveValues) {
  WriteEtxText("Levels.ini",
               "[Level_2_0]\nAreaLow = 10\nAreaHigh = 50\nReturnX = 20\nReturnY = 1\nReturnZ = 30\n"
               "[Level_3_0]\nAreaLow = 10\nAreaHigh = 50\n");
  PsrIni table;
  ASSERT_TRUE(table.Load("Levels.ini"));
  const std::optional<world_bounds::Area> own = world_bounds::Of(2, &table, "Level_2_0");
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->low, 10.0f);
  EXPECT_EQ(own->high, 50.0f);
  EXPECT_EQ(own->back.z, 30.0f);
  EXPECT_FALSE(own->Contains(Vec3D(500.0f, 0.0f, 500.0f)));
  // Half an area is no area: the built-in one stands.
  EXPECT_EQ(world_bounds::Of(3, &table, "Level_3_0")->high, 2800.0f);
  EXPECT_EQ(world_bounds::Of(2, nullptr, "Level_2_0")->high, 1000.0f);
  EXPECT_FALSE(world_bounds::Of(7, &table, "Level_7_0").has_value());
}

class WorldBoundsClickTest : public PlayInputTest {};

TEST_F(WorldBoundsClickTest, ACharacterOutsideItsAreaIsPutBackAndTheClickIsNotUsed) {
  EnterWorld();
  // The demo valley states its own area: 0 to 800 with the entry as the way back.
  EXPECT_TRUE(play_->CheckWorldBounds());
  const size_t moves = SentOf(0x0501).size();
  const size_t enters = SentOf(0x0201).size();
  const plat::win::Point pixel = Beside(100, 40);
  Own()->SetPos(900.0f, 8.0f, 300.0f);
  ClickGround(pixel);
  ASSERT_TRUE(WaitForRequest(0x0201, enters));
  const std::vector<SentFrame> sent = SentOf(0x0201);
  EXPECT_EQ(sent.back().bytes,
            peers::Wire().u16(0).f32(360.0f).f32(8.0f).f32(215.0f).Frame(0x0201)) << "level 1 goes as map 0";
  EXPECT_EQ(SentOf(0x0501).size(), moves) << "the click moved nothing";
  Frames(1, 0.0f);
  const Vec3D at = Own()->GetPos();
  EXPECT_FLOAT_EQ(at.x, 360.0f);
  EXPECT_FLOAT_EQ(at.z, 215.0f);
  EXPECT_TRUE(play_->CheckWorldBounds());
}

}  // namespace
