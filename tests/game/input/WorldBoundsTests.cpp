// The level areas: the fixed table with its asymmetric low edge, and a click
// of a character that has left its level's area putting it back instead of
// moving it.
#include <gtest/gtest.h>

#include <optional>

#include "DemoLevels.h"
#include "InputTestSupport.h"
#include "character/EntChar.h"
#include "play/WorldBounds.h"
#include "platform/win/keys.h"

namespace {

struct BoundsCase {
  u16 level;
  Vec3D at;
  bool inside;
};

TEST(WorldBoundsTest, TheLevelAreasKeepTheLowEdgeOnlyWhereBothAxesAreBelowIt) {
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
    const std::optional<world_bounds::Area> area = world_bounds::Of(c.level);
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
    const Vec3D back = world_bounds::Of(r.level)->back;
    EXPECT_EQ(back.x, r.back.x) << r.level;
    EXPECT_EQ(back.y, r.back.y) << r.level;
    EXPECT_EQ(back.z, r.back.z) << r.level;
  }
  for (u16 level : {0, 6, 65535}) EXPECT_FALSE(world_bounds::Of(level).has_value()) << level;
}

class WorldBoundsClickTest : public PlayInputTest {
 protected:
  // A left click on the ground beside the character standing at `at`;
  // answers whether it asked the server for `expected` (a move or an entry).
  bool ClickAt(const Vec3D& at, std::uint16_t expected) {
    Own()->SetPos(at.x, at.y, at.z);
    Frames(3, 0.05f);
    moves_ = SentOf(kMove).size();
    enters_ = SentOf(kEnter).size();
    ClickGround(Beside(100, 40));
    return WaitForRequest(expected, expected == kMove ? moves_ : enters_);
  }

  static constexpr std::uint16_t kMove = 0x0501;
  static constexpr std::uint16_t kEnter = 0x0201;
  size_t moves_ = 0, enters_ = 0;
};

// The village (level 6) has no area; the snowfield is level 2, whose area
// leaves out only the corner below its low edge on both axes.
TEST_F(WorldBoundsClickTest, ACharacterOutsideItsLevelsAreaIsPutBackAndTheClickIsNotUsed) {
  EnterWorld();
  ASSERT_TRUE(ClickAt(Vec3D(50.0f, 8.0f, 50.0f), kMove)) << "the village keeps no area: the click walks";
  EXPECT_EQ(SentOf(kEnter).size(), enters_);

  play_->OnProtocolMoveMap(1);
  play_->OnProtocolMainInterfaceEnter(kOwnId, 120.0f, 8.0f, 330.0f);
  ASSERT_EQ(play_->GetLevel()->GetLevelNumber(), demo_levels::kSnowfield);
  play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow)->Set_Active(0);

  ASSERT_TRUE(ClickAt(Vec3D(50.0f, 8.0f, 500.0f), kMove)) << "below the low edge on x alone is inside";
  EXPECT_EQ(SentOf(kEnter).size(), enters_);

  ASSERT_TRUE(ClickAt(Vec3D(50.0f, 8.0f, 50.0f), kEnter)) << "below it on both axes is outside";
  EXPECT_EQ(SentOf(kEnter).back().bytes,
            peers::Wire().u16(demo_levels::kSnowfieldMap).f32(120.0f).f32(2.0f).f32(170.0f).Frame(kEnter))
      << "level 2 goes as map 1, to its way back";
  EXPECT_EQ(SentOf(kMove).size(), moves_) << "the click moved nothing";
  const Vec3D at = Own()->GetPos();
  EXPECT_FLOAT_EQ(at.x, 120.0f);
  EXPECT_FLOAT_EQ(at.z, 170.0f);
  EXPECT_TRUE(play_->CheckWorldBounds());
}

}  // namespace
