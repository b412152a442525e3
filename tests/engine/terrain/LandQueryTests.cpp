// The terrain server's queries on a hand-made grid: heights, walkability
// with steps and walls, places outside the land, attributes and events,
// picking a ground point from a screen point, and loading a land.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GeoLine3D.h"
#include "QuadTree.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "TerrainTestSupport.h"
#include "platform/gfx/recording.h"

namespace {

// Non-finite coordinates show that each query treats them as outside the land instead of indexing
// with them.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// 6 x 6 points (5 x 5 cells of 20 units), flat at 0 except:
//   point (2, 0) at 20: cell (1, 0) has a step too high in its lower
//     triangle, cell (2, 0) in both;
//   points (0, 2) and (1, 2) at 10: cell (0, 1) rises by half along z;
//   cell (2, 2): a +z wall of half-width 3; cell (3, 2): one of width 0;
//   point (2, 2) carries the events 1, 2 and 0x1234.
landwrite::Grid HandMade() {
  landwrite::Grid grid = landwrite::Grid::Flat(6);
  // The low bits of each colour hold the point index z * 6 + x, so Get_Data's colour tells which
  // corner it chose. For example, point (1, 2) gives 13.
  for (size_t k = 0; k < grid.points.size(); ++k) grid.points[k].colour = 0xFF000000u | static_cast<uint32_t>(k);
  grid.At(2, 0).height = 20;
  grid.At(0, 2).height = 10;
  grid.At(1, 2).height = 10;
  landwrite::Point& wall = grid.At(2, 2);
  wall.wall = 1;
  // In the header note, 0x43 gives half-width 3 and 0x40 gives width 0. Only the first two
  // parameters are set.
  wall.wall_param[0] = wall.wall_param[1] = 0x43;
  wall.event1 = 1;
  wall.event2 = 2;
  wall.event = 0x1234;
  landwrite::Point& open = grid.At(3, 2);
  open.wall = 1;
  open.wall_param[0] = open.wall_param[1] = 0x40;
  return grid;
}

// Every test starts from the hand-made grid loaded in SetUp. land_ is the shared server instance.
class LandQueryTest : public terrain_test::LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    LoadGrid(HandMade(), 50.0f, 50.0f);
  }
  SvrLand* land_ = SvrLand::GetInst();
};

// Get_NV returns the walkable height, or -1 where the step is too high, a wall stands or the place
// is off the land. For example, at (10, 30) z is halfway between row 1 at 0 and row 2 at 10,
// giving 5. At (5, 35) it is three quarters of the way, giving 7.5, and a step of 10 is refused on
// that 10-unit rise.
TEST_F(LandQueryTest, WalkableHeightOverATableOfPoints) {
  struct Case {
    float x, z, step, want;
    const char* what;
  };
  const Case cases[] = {
      {10, 10, 20, 0, "flat cell centre"},
      {0, 0, 20, 0, "the land's first corner"},
      {25, 15, 20, 0, "upper triangle beside a raised corner"},
      {30, 5, 20, -1, "lower triangle with a 20-unit step"},
      {45, 5, 20, -1, "both triangles too steep"},
      {10, 30, 20, 5, "half way up a slope"},
      {5, 35, 20, 7.5f, "upper triangle of the slope"},
      {5, 35, 10, -1, "the same with a step of 10"},
      {50, 50, 20, -1, "wall at the cell centre"},
      {50, 45, 20, 0, "before the centre of a +z wall"},
      {45, 55, 20, 0, "beside the wall"},
      {52, 58, 20, -1, "on the wall"},
      {70, 50, 20, 0, "a wall of width 0 blocks nothing"},
      {-5, 10, 20, -1, "left of the land"},
      {10, -0.5f, 20, -1, "just before the land"},
      {100, 10, 20, -1, "past the last cell"},
      {1e30f, 10, 20, -1, "huge"},
      {10, -1e30f, 20, -1, "huge negative"},
      {kNaN, 10, 20, -1, "not a number"},
      {10, kInf, 20, -1, "infinite"},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(land_->Get_NV(c.x, c.z, c.step), c.want) << c.what;
}

// Unlike Get_NV, Get_Y answers 0 rather than -1 off the land and for NaN or huge inputs. For
// example, (40, 10) lies halfway between point (2, 0) at 20 and point (2, 1) at 0, giving 10.
TEST_F(LandQueryTest, GridHeightOverATableOfPoints) {
  struct Case {
    float x, z, want;
  };
  const Case cases[] = {{10, 10, 0},   {10, 30, 5},    {5, 35, 7.5f}, {40, 10, 10},  {30, 5, 5},
                        {99.9f, 5, 0}, {-1, 5, 0},     {5, -1, 0},    {100, 5, 0},   {5, 100, 0},
                        {kNaN, 5, 0},  {1e30f, 5, 0},  {5, -kInf, 0}, {2e9f, 2e9f, 0}};
  for (const Case& c : cases) EXPECT_NEAR(land_->Get_Y(c.x, c.z), c.want, 1e-4f) << c.x << ", " << c.z;
}

TEST_F(LandQueryTest, PlaceAttributesAndEventsOfTheLookAtPoint) {
  _Elf_Output out;
  out.step = 20.0f;
  out.size = 2.0f;
  ASSERT_TRUE(land_->Get_Data(10, 30, &out));
  EXPECT_FLOAT_EQ(out.height, 5.0f);
  // The colour index picks the grid point nearest the queried place.
  EXPECT_EQ(out.colour, 0xFF000000u | 13u);  // nearest corner: point (1, 2)
  EXPECT_NEAR(out.quad[0].m_vPos.y + out.quad[3].m_vPos.y, 2 * 5.3f, 1e-3f);
  // The window is centred on point (2, 2).
  EXPECT_EQ(out.event1, 1);
  EXPECT_EQ(out.event2, 2);
  EXPECT_EQ(out.event3, 0x1234);
  _Elf_Event event;
  // Get_Event reports the same events as Get_Data's event fields.
  ASSERT_TRUE(land_->Get_Event(&event));
  EXPECT_EQ(event.event3, 0x1234);

  _Elf_Output blocked;
  blocked.step = 20.0f;
  blocked.size = 1.0f;
  // A blocked place still returns true but marks itself with height -1 and an all-ones colour. Off
  // the land or NaN, Get_Data returns false.
  ASSERT_TRUE(land_->Get_Data(50, 50, &blocked));
  EXPECT_EQ(blocked.height, -1.0f);
  EXPECT_EQ(blocked.colour, 0xFFFFFFFFu);
  EXPECT_FALSE(land_->Get_Data(-30, 30, &out));
  EXPECT_FALSE(land_->Get_Data(kNaN, 30, &out));

  // The window's centre off the land: the place still answers, without events.
  LookAt(-200, 50, 150);
  // Render_Debug applies the new look-at, so the window moves before the next query.
  land_->Render_Debug(1, 0, 0);
  _Elf_Output edge;
  edge.step = 20.0f;
  // The event fields start at 9 so that reading 0 afterwards proves Get_Data cleared them.
  edge.event1 = edge.event2 = 9;
  edge.event3 = 9;
  ASSERT_TRUE(land_->Get_Data(10, 30, &edge));
  EXPECT_FLOAT_EQ(edge.height, 5.0f);
  EXPECT_EQ(edge.event1, 0);
  EXPECT_EQ(edge.event3, 0);
  EXPECT_FALSE(land_->Get_Event(&event));
}

TEST_F(LandQueryTest, APointBesideTheWindowIsOutsideItNotInTheNextRow) {
  EXPECT_EQ(land_->GetNode(), SvrLand::kDefaultNode);  // the "Node" key leaves the window alone
  land_->Set_Node(4);
  ASSERT_EQ(land_->GetNode(), 4);
  LookAt(50, 50, 150);
  // Render_Debug recomputes the window from the look-at. The origin assert pins the window to grid
  // cells 0..3.
  land_->Render_Debug(1, 0, 0);
  ASSERT_EQ(land_->GetOriginX(), 0);
  // Window cells 0..3 on both axes: x = 85 is column 4, which the combined
  // index alone would have taken for column 0 of the next row.
  EXPECT_EQ(land_->Get_NV(85, 30, 20), -1.0f);
  // x = 70 lies in column 3, inside the window, and on flat ground.
  EXPECT_FLOAT_EQ(land_->Get_NV(70, 30, 20), 0.0f);
  EXPECT_FLOAT_EQ(land_->Get_Y(85, 30), 0.0f);  // the grid itself is wider than the window
}

TEST_F(LandQueryTest, PickingTheGroundFromScreenPoints) {
  LookAt(50, 50, 150);
  land_->Render(0u);  // picks see what the frame drew
  SvrPLine* pipeline = SvrPLine::GetInst();
  const Tolm::Size screen = SvrD3D::GetInst()->GetScrSize();
  GeoLine3D line;
  // The screen centre's line should meet the look-at point (50, 50). The cell comes back as row *
  // kDefaultNode + column in window coordinates.
  pipeline->ScrToPickLine(&line, static_cast<float>(screen.cx / 2), static_cast<float>(screen.cy / 2));
  Vec3D point;
  int cell = 0;
  ASSERT_EQ(land_->Get_Crush(&line, &point, &cell), 1);
  EXPECT_NEAR(point.x, 50.0f, 0.5f);
  EXPECT_NEAR(point.z, 50.0f, 0.5f);
  EXPECT_EQ(cell, 14 * SvrLand::kDefaultNode + 14);

  // Each world point is projected to the screen and picked back, and must come back within half a
  // unit, including on the slope at (5, 7.5, 35).
  for (const Vec3D target : {Vec3D(10, 5, 30), Vec3D(35, 0, 70), Vec3D(5, 7.5f, 35)}) {
    const Vec3D at = pipeline->WorldToScr(target);
    pipeline->ScrToPickLine(&line, at.x, at.y);
    ASSERT_EQ(land_->Get_Crush(&line, &point, &cell), 1) << target.x << ", " << target.z;
    EXPECT_NEAR(point.x, target.x, 0.5f);
    EXPECT_NEAR(point.y, target.y, 0.5f);
    EXPECT_NEAR(point.z, target.z, 0.5f);
  }

  // A line that starts above the ground and rises never meets it. The result is 0, cell is set to
  // -1, and point is left untouched. A null line also returns 0.
  GeoLine3D up(Vec3D(50, 10, 50), Vec3D(50, 500, 50));
  point = Vec3D(1, 2, 3);
  EXPECT_EQ(land_->Get_Crush(&up, &point, &cell), 0);
  EXPECT_EQ(cell, -1);
  EXPECT_EQ(point, Vec3D(1, 2, 3));
  EXPECT_EQ(land_->Get_Crush(nullptr, &point, &cell), 0);
}

// Unlike LandQueryTest, nothing is loaded in SetUp, so each test writes its own grid and ini.
class LandLoadTest : public terrain_test::LandTest {};

// An empty grid path still loads but leaves the land inactive. The queries answer 0, Get_Crush
// leaves both outputs alone (even cell, which an active land sets to -1), nothing is drawn, and
// Load(nullptr) fails.
TEST_F(LandLoadTest, AnEmptyLandAnswersNothingAndDrawsNothing) {
  landwrite::LandSection empty = Section("");
  WriteIni({empty}, {64});
  ASSERT_TRUE(Load());
  SvrLand* land = SvrLand::GetInst();
  EXPECT_FALSE(land->IsActive());
  EXPECT_EQ(land->GetDesc(), "/Rc/Land/Default.ini");
  EXPECT_EQ(land->Get_Y(10, 10), 0.0f);
  EXPECT_EQ(land->Get_NV(10, 10, 20), 0.0f);
  GeoLine3D line(Vec3D(10, 100, 10), Vec3D(10, -100, 10));
  Vec3D point(1, 2, 3);
  int cell = 77;
  EXPECT_EQ(land->Get_Crush(&line, &point, &cell), 0);
  EXPECT_EQ(cell, 77);
  EXPECT_EQ(point, Vec3D(1, 2, 3));
  _Elf_Event event;
  EXPECT_FALSE(land->Get_Event(&event));
  plat::gfx::Recording* recording = plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  ASSERT_NE(recording, nullptr);
  recording->Clear();
  land->Render(0u);
  EXPECT_TRUE(recording->Draws().empty());
  EXPECT_FALSE(land->Load(nullptr));
}

// The depth is the 1-based position of the first threshold strictly above N = 100. With {64, 128}
// that is 128 at position 2. With nine thresholds the ninth gives 9, which is kept at the deepest
// level and logged.
TEST_F(LandLoadTest, QuadtreeDepthIsTheFirstThresholdAboveNAndNeverPastTheDeepest) {
  WriteGrid(landwrite::Grid::Flat(100));
  struct Case {
    std::vector<int> depths;
    u16 want;
    bool warned;
  };
  const Case cases[] = {
      {{64, 128}, 2, false},
      {{101, 128}, 1, false},
      {{100, 100}, QuadTree::kDeepestLevel, false},  // none strictly above N
      {{1, 2, 3, 4, 5, 6, 7, 8, 200}, QuadTree::kDeepestLevel, true},
  };
  for (const Case& c : cases) {
    landwrite::LandSection section = Section();
    section.desc = "/Rc/Land/Village.ini";
    WriteIni({section}, c.depths);
    ini_.Reset();
    ASSERT_TRUE(Load());
    ASSERT_TRUE(SvrLand::GetInst()->IsActive());
    EXPECT_EQ(SvrLand::GetInst()->Get_Depth(), c.want) << c.depths.size();
    EXPECT_EQ(SvrLand::GetInst()->GetDesc(), "/Rc/Land/Village.ini");
    EXPECT_EQ(QuadTree::GetInst()->GetQTNode(0)->GetMaxDepth(), c.want);
    // The log is not removed between cases, so only the last case may contain the warning.
    const bool warned = ReadFile(PathOf("Varnoth.err")).find("[SvrLand] quadtree depth 9 kept at 8") != std::string::npos;
    EXPECT_EQ(warned, c.warned);
  }
  EXPECT_FALSE(DrainQuit());
}

// Without water keys, the cell keeps its defaults, and an empty threshold list gives the deepest
// level. The cell pointer from the first load is reused after the reload, so the same object takes
// the new values.
TEST_F(LandLoadTest, MissingWaterKeysKeepTheCellsDefaults) {
  WriteGrid(landwrite::Grid::Flat(4));
  landwrite::LandSection section = Section();
  section.write_water = false;
  WriteIni({section}, {});
  ASSERT_TRUE(Load());
  SmallLand* cell = SvrLand::GetInst()->GetCell(0, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetWaterColour(), 0x7F0000FFu);
  EXPECT_EQ(cell->GetWaterSpeed(), 4.0f);
  EXPECT_EQ(SvrLand::GetInst()->Get_Depth(), QuadTree::kDeepestLevel);

  section.write_water = true;
  section.water_colour = 0x7F3070C0u;
  section.water_speed = 2.5f;
  WriteIni({section}, {});
  ini_.Reset();
  ASSERT_TRUE(Load());
  EXPECT_EQ(cell->GetWaterColour(), 0x7F3070C0u);
  EXPECT_EQ(cell->GetWaterSpeed(), 2.5f);
}

// Each failure still lets Load return true, but the land stays inactive, Get_Y answers 0, the
// error is logged and a quit is requested. The log is removed before each case so the match comes
// from that case alone.
TEST_F(LandLoadTest, AMissingGridOrLayerIsCriticalAndLeavesNoLand) {
  WriteGrid(landwrite::Grid::Flat(4));
  ASSERT_TRUE(landwrite::WriteFile(PathOf("Rc/Land/Grid.sil"), landwrite::Elf(landwrite::Grid::Flat(4))));
  struct Case {
    const char* what;
    landwrite::LandSection section;
    const char* error;
  };
  const Case cases[] = {
      {"no grid file", Section("/Rc/Land/None.elf"), "can't read LAND_1_1 ELF = /Rc/Land/None.elf"},
      {"no SILVER key", Section("/Rc/Land/T.elf", ""), "can't read LAND_1_1 SILVER = \r\n"},
      {"no layer file", Section("/Rc/Land/T.elf", "/Rc/Land/None.sil"),
       "can't read LAND_1_1 SILVER = /Rc/Land/None.sil"},
      {"not a layer", Section("/Rc/Land/T.elf", "/Rc/Land/Grid.sil"), "can't read LAND_1_1 SILVER = /Rc/Land/Grid.sil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(PathOf("Varnoth.err"));
    WriteIni({c.section}, {});
    ini_.Reset();
    ASSERT_TRUE(Load());
    EXPECT_FALSE(SvrLand::GetInst()->IsActive());
    EXPECT_EQ(SvrLand::GetInst()->Get_Y(10, 10), 0.0f);
    const std::string errors = ReadFile(PathOf("Varnoth.err"));
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    EXPECT_TRUE(DrainQuit());
  }
}

// Server 12 is the land server, and its cell (27, 27) exists even while no land is active.
TEST_F(LandLoadTest, TheKernelRegistersTheServerAsTwelve) {
  EXPECT_EQ(Kernel::FindSvr(12u), SvrLand::GetInst());
  EXPECT_NE(SvrLand::GetInst()->GetCell(27, 27), nullptr);
  EXPECT_FALSE(SvrLand::GetInst()->IsActive());
}

}  // namespace
