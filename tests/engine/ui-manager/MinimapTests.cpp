// The minimap element: the map chosen through the level and land tables,
// the tiles and their placement around the camera's look-at point at several
// zooms, the arrow and markers, and the faults mended (zoom above 20, tiles
// past the map, a facing without a ground direction, a level change).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Camera.h"
#include "Interface.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "MinimapData.h"
#include "MinimapTiles.h"
#include "file_text.h"
#include "platform/gfxutil/image.h"
#include "scoped_temp_dir.h"
#include "RcTex.h"
#include "UiTestSupport.h"

namespace {

u16 g_LandSize = 256;
u16 LandSize() { return g_LandSize; }

// The element's rectangle on the screen: window at (100, 50), element at (10, 20).
constexpr float kTileLeft = 110.0f, kTileTop = 70.0f, kSide = 128.0f;
constexpr float kCx = kTileLeft + 64.0f, kCy = kTileTop + 64.0f;

class FacingHost final : public IInterface {
 public:
  Vec3D GetMyCharDir() override { return facing; }
  Vec3D facing{0.0f, 0.0f, 1.0f};
};

class MinimapTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(Kernel::Init(nullptr));
    g_LandSize = 256;
    Dwarf_T::SetLandSizeSource(&LandSize);
    ui_.Create(nullptr, &host_, 0);
    ui_.FromLayout(LayoutOf("window 1 size=200,200 pos=100,50\n"
                            "  element minimap 2 pos=10,20 size=128,128 colour=0xFFFFFFFF"));
    map_ = ui_.Get_Deco(2);
    ASSERT_NE(map_, nullptr);
  }
  void TearDown() override {
    Dwarf_T::SetLandSizeSource(nullptr);
    ui_.Destroy();
    Kernel::Uninit();
    KernelTestDir::TearDown();
  }
  void LookAt(float x, float z) {
    Camera::GetInst()->SetAt(Vec3D(x, 0.0f, z));
    Camera::GetInst()->SetPos(Vec3D(x, 100.0f, z - 100.0f));
    map_->Update();
  }
  const BVtx3D& V(unsigned i) const { return map_->GetVertices()[i]; }
  std::vector<s32> Tiles() const {
    std::vector<s32> tiles;
    for (unsigned q = 0; q < 4; ++q) tiles.push_back(map_->GetMinimapTileIndex(q));
    return tiles;
  }

  FacingHost host_;
  Interface ui_;
  Dwarf_T* map_ = nullptr;
};

TEST_F(MinimapTest, TheLandsMapIsChosenAndALandWithoutOneHidesTheElement) {
  minimapdata::Write(2, 8);
  EXPECT_EQ(map_->GetState(), 0);
  map_->Set_Minimap(1, 0);
  EXPECT_EQ(map_->GetState(), 1);
  EXPECT_STREQ(map_->GetText(), "/Rc/Map/Test");
  EXPECT_EQ(Tiles(), (std::vector<s32>{0, 1, 8, 9}));
  ASSERT_NE(map_->GetMinimapTile(0), nullptr);
  EXPECT_EQ(map_->GetMinimapTile(0)->GetWidth(), 128u);
  EXPECT_EQ(map_->GetLandSize(), 256);
  EXPECT_EQ(V(16).m_dwColor, 0x7F00FFFFu);
  EXPECT_EQ(V(19).m_dwColor, 0xFFFF0000u);
  EXPECT_EQ(V(22).m_dwColor, 0xFFFFFF00u);
  map_->Set_Minimap(2, 0);
  EXPECT_EQ(map_->GetState(), 0);
  EXPECT_STREQ(map_->GetText(), "");
}

// Where the view starts: the quads' split points and texture coordinates.
TEST_F(MinimapTest, TheViewIsCentredOnTheLookAtPoint) {
  struct Case {
    int zoom;
    float x, z;
    std::vector<s32> tiles;
    float a, b;  // fractions of the left and lower tiles where the view begins
  };
  const Case cases[] = {
      {2, 100.0f, 300.0f, {0, 1, 4, 5}, 74.0f / 128.0f - 0.5f, 94.0f / 128.0f - 0.5f},
      {1, 2560.0f, 2560.0f, {5, 6, 9, 10}, 0.0f, 0.0f},
      {1, 100.0f, 100.0f, {0, 1, 4, 5}, 69.0f / 128.0f - 0.5f, 69.0f / 128.0f - 0.5f},
      {1, 1000.0f, 400.0f, {0, 1, 4, 5}, 114.0f / 128.0f - 0.5f, 84.0f / 128.0f - 0.5f},
      {1, 1500.0f, 20.0f, {0, 1, 4, 5}, 139.0f / 128.0f - 1.5f, 65.0f / 128.0f - 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " at " << c.x << "," << c.z);
    minimapdata::Write(c.zoom, 4);
    map_->Set_Minimap(1, 0);
    LookAt(c.x, c.z);
    const float a = c.a < 0.0f ? c.a + 1.0f : c.a;
    const float b = c.b < 0.0f ? c.b + 1.0f : c.b;
    const float split = kTileLeft + kSide * (1.0f - a), rowSplit = kTileTop + kSide * b;
    EXPECT_NEAR(V(0).m_vPos.x, kTileLeft, 1e-3);             // A: lower left
    EXPECT_NEAR(V(0).m_vPos.y, rowSplit, 1e-3);
    EXPECT_NEAR(V(3).m_vPos.x, split, 1e-3);
    EXPECT_NEAR(V(3).m_vPos.y, kTileTop + kSide, 1e-3);
    EXPECT_NEAR(V(0).m_vTex.x, a, 1e-5);
    EXPECT_NEAR(V(3).m_vTex.y, 1.0f - b, 1e-5);
    EXPECT_NEAR(V(13).m_vPos.x, kTileLeft + kSide, 1e-3);   // D: upper right
    EXPECT_NEAR(V(13).m_vPos.y, kTileTop, 1e-3);
    EXPECT_NEAR(V(12).m_vTex.y, 1.0f - b, 1e-5);
    EXPECT_EQ(Tiles(), c.tiles);
  }
}

TEST_F(MinimapTest, TilesPastTheRowShowNoPictureInsteadOfTheNextRowsFirst) {
  minimapdata::Write(1, 4);
  g_LandSize = 512;
  map_->Set_Minimap(1, 0);
  LookAt((3 * 128 + 70 - 64) * 20.0f, 20.0f);  // column 3, the last of the row
  EXPECT_EQ(Tiles(), (std::vector<s32>{3, -1, 7, -1}));
  EXPECT_NE(map_->GetMinimapTile(0), nullptr);
  EXPECT_EQ(map_->GetMinimapTile(1), nullptr);
  // Rows above the map name files that are not there: no picture either.
  LookAt(20.0f, (3 * 128 + 70 - 64) * 20.0f);
  EXPECT_EQ(Tiles(), (std::vector<s32>{12, 13, 16, 17}));
  EXPECT_EQ(map_->GetMinimapTile(0), nullptr);
}

TEST_F(MinimapTest, APointOutsideTheLandFreezesTheTilesButNotTheArrow) {
  minimapdata::Write(1, 4);
  map_->Set_Minimap(1, 0);
  LookAt(100.0f, 100.0f);
  const BVtx3D before = V(0);
  g_LandSize = 10;
  map_->Set_Minimap(1, 0);
  Camera::GetInst()->SetAt(Vec3D(1000.0f, 0.0f, 1000.0f));
  Camera::GetInst()->SetPos(Vec3D(1100.0f, 100.0f, 1000.0f));  // looking towards -x
  map_->Update();
  EXPECT_EQ(V(0).m_vPos.x, before.m_vPos.x);
  EXPECT_EQ(V(0).m_vPos.y, before.m_vPos.y);
  // The arrow points along (-d.x, d.z) = (1, 0): to the right of the centre.
  EXPECT_NEAR(V(19).m_vPos.x, kCx + 20.0f, 1e-3);
  EXPECT_NEAR(V(19).m_vPos.y, kCy - 2.0f, 1e-3);
}

// Looking straight down the camera has no ground direction: the arrow folds
// into the centre. A facing with none keeps the wedge it had, where
// normalising it would give no number.
TEST_F(MinimapTest, ACameraLookingStraightDownFoldsTheArrowAndNoFacingKeepsTheWedge) {
  minimapdata::Write(1, 4);
  map_->Set_Minimap(1, 0);
  LookAt(100.0f, 100.0f);
  ASSERT_NEAR(V(19).m_vPos.y, kCy + 20.0f - 2.0f, 1e-3);  // looking along +z: the tip points down the screen
  host_.facing = Vec3D(0.0f, -1.0f, 0.0f);
  const Vec3D wedge[2] = {V(17).m_vPos, V(18).m_vPos};
  Camera::GetInst()->SetPos(Vec3D(100.0f, 300.0f, 100.0f));
  map_->Update();
  for (unsigned i = 19; i < 22; ++i) {
    EXPECT_NEAR(V(i).m_vPos.x, kCx, 1e-3) << i;
    EXPECT_NEAR(V(i).m_vPos.y, kCy - 2.0f, 1e-3) << i;
  }
  for (unsigned i = 0; i < 2; ++i) {
    EXPECT_EQ(V(17 + i).m_vPos.x, wedge[i].x) << i;
    EXPECT_EQ(V(17 + i).m_vPos.y, wedge[i].y) << i;
  }
}

TEST_F(MinimapTest, MarkersScaleWithTheZoomAboveTwentyToo) {
  struct Case {
    int zoom;
    float offset;  // pixels for 10 steps of the count byte
  };
  const Case cases[] = {{1, 3.0f}, {2, 6.0f}, {20, 60.0f}, {40, 120.0f}, {0, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    minimapdata::Write(c.zoom, 4);
    map_->Set_Minimap(1, 0);
    map_->Action(0) = DecoAction{0, 3, 138, 0, 128};
    map_->Action(1) = DecoAction{0, 1, 0, 0, 0};  // both offsets 0: not a marker
    LookAt(100.0f, 100.0f);
    EXPECT_NEAR(V(22).m_vPos.x, kCx - c.offset, 1e-3);
    EXPECT_NEAR(V(22).m_vPos.y, kCy - 5.0f, 1e-3);
    EXPECT_EQ(V(22).m_dwColor, 0x7FCC00CCu);
    EXPECT_EQ(V(23).m_dwColor, 0x00FFAAFFu);  // type 3 alone: a transparent right corner
    EXPECT_EQ(V(25).m_dwColor, 0xFFFFFF00u);
  }
}

TEST_F(MinimapTest, ANewLevelsTilesFollowTheViewFromTheFirstFrame) {
  minimapdata::Write(1, 4);
  map_->Set_Minimap(1, 0);
  LookAt(2560.0f, 2560.0f);
  EXPECT_EQ(Tiles(), (std::vector<s32>{5, 6, 9, 10}));
  map_->Set_Minimap(1, 0);  // entering a level loads the tiles of the map's corner
  EXPECT_EQ(Tiles(), (std::vector<s32>{0, 1, 4, 5}));
  LookAt(2560.0f, 2560.0f);  // the same point as before the level changed
  EXPECT_EQ(Tiles(), (std::vector<s32>{5, 6, 9, 10}));
}

TEST(MinimapCutTest, TheCutterNumbersTilesFromTheBottomRow) {
  imagewrite::Bitmap picture = imagewrite::Solid(300, 200, 0xFF102030);
  picture.argb[0] = 0xFFFF0000;                          // top-left pixel
  picture.argb[static_cast<size_t>(199) * 300] = 0xFF00FF00;  // bottom-left pixel
  const minimaptiles::Tiles tiles = minimaptiles::Cut(picture, 0xFF000000);
  ASSERT_EQ(tiles.columns, 3u);
  ASSERT_EQ(tiles.rows, 2u);
  ASSERT_EQ(tiles.tiles.size(), 6u);
  EXPECT_EQ(tiles.tiles[0].At(0, 127), 0xFF00FF00u);  // row 0 ends at the picture's bottom
  EXPECT_EQ(tiles.tiles[3].At(0, 56), 0xFFFF0000u);   // row 1 padded above the picture
  EXPECT_EQ(tiles.tiles[3].At(0, 55), 0xFF000000u);
  EXPECT_EQ(tiles.tiles[2].At(50, 100), 0xFF000000u);  // padded at the right
  EXPECT_EQ(tiles.tiles[2].At(43, 100), 0xFF102030u);
}

}  // namespace

namespace {

TEST(MinimapCutTest, TheToolWritesTilesTheTextureLoaderReads) {
  ScopedTempDir scope;
  const std::string picture = "map.png";
  ASSERT_TRUE(imagewrite::WriteFile(picture, imagewrite::Png(minimapdata::Picture())));
  const std::string command = std::string(OSTRAVEL_MINIMAPCUT) + " " + picture + " tiles/Map > cut.txt";
  std::filesystem::create_directories("tiles");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(ReadFile("cut.txt").find("M-Size = 4"), std::string::npos);
  for (int n = 0; n < 12; ++n) {
    plat::gfxutil::Image tile;
    std::string error;
    ASSERT_TRUE(plat::gfxutil::DecodeImageFile("tiles/Map" + std::to_string(n) + ".jpg", &tile, &error)) << error;
    EXPECT_EQ(tile.Width(), 128u);
    EXPECT_EQ(tile.file_format, plat::gfxutil::ImageFileFormat::kJpg);
  }
  EXPECT_NE(std::system((std::string(OSTRAVEL_MINIMAPCUT) + " missing.png tiles/X 2>/dev/null").c_str()), 0);
}

}  // namespace
