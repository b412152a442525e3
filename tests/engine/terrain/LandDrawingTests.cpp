// What the terrain draws, on the recording device: the texture batches,
// water, the see-through fade and the walls of a cell.
#include <gtest/gtest.h>

#include <vector>

#include "RcTex.h"
#include "SvrD3D.h"
#include "TerrainTestSupport.h"
#include "platform/gfx/recording.h"
#include "platform/sys/clock.h"

namespace {

using plat::gfx::RecordedDraw;

class LandDrawingTest : public terrain_test::LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    recording_ = plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
    ASSERT_NE(recording_, nullptr);
    recording_->Clear();
  }
  void TearDown() override {
    plat::sys::UseRealClock();
    LandTest::TearDown();
  }
  static _Elf_Cell FlatCell(s16 height) {
    _Elf_Cell cell;
    cell.X = 40.0f;
    cell.Z = 60.0f;
    for (int k = 0; k < 4; ++k) {
      cell.h[k] = height;
      cell.c[k] = 0xFF808080u;
    }
    return cell;
  }
  std::vector<const RecordedDraw*> Draws() const { return recording_->Draws(); }

  plat::gfx::Recording* recording_ = nullptr;
  SvrLand* land_ = SvrLand::GetInst();
};

TEST_F(LandDrawingTest, MoreTexturesThanBatchesAreAllDrawnEachWithItsOwn) {
  std::vector<RcTex> textures(25);
  _RcTexDesc desc;
  desc.dwWidth = desc.dwHeight = 8;
  for (RcTex& tex : textures) tex.Create(&desc);
  CVtx3D quad[4];
  for (int k = 0; k < 4; ++k) quad[k].m_vPos = Vec3D(static_cast<float>(k), 0, 0);
  for (RcTex& tex : textures) land_->Render_Pre(quad, 2, &tex);
  land_->Render_Now();
  std::vector<const RecordedDraw*> draws = Draws();
  ASSERT_EQ(draws.size(), textures.size());
  for (size_t i = 0; i < draws.size(); ++i) {
    EXPECT_EQ(draws[i]->primitive_count, 2u);
    EXPECT_EQ(draws[i]->texture, textures[i].Get_DDT()) << i;
    // The quad as triangles (0, 1, 2) and (1, 3, 2).
    EXPECT_EQ(draws[i]->Vertex<CVtx3D>(4).m_vPos.x, 3.0f);
  }

  recording_->Clear();
  for (int q = 0; q < 60; ++q) land_->Render_Pre(quad, 2, &textures[0]);
  land_->Render_Pre(quad, 1, nullptr);
  land_->Render_Now();
  draws = Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0]->primitive_count, 98u);  // a full batch goes before it overflows
  EXPECT_EQ(draws[1]->primitive_count, 22u);
  EXPECT_EQ(draws[2]->primitive_count, 1u);
  EXPECT_EQ(draws[2]->texture, nullptr);
}

TEST_F(LandDrawingTest, WaterShowsWhereACornerLiesBelowZero) {
  SmallLand cell;
  _Elf_Cell dry = FlatCell(0);
  cell.Render_Land(&dry);
  land_->Render_Now();
  recording_->Clear();
  cell.Render_Water();
  land_->Render_Now();
  EXPECT_TRUE(Draws().empty());

  _Elf_Cell wet = FlatCell(0);
  wet.h[3] = -1;
  cell.Set_Water(0x7F3070C0u, 4.0f);
  cell.Render_Land(&wet);
  land_->Render_Now();
  recording_->Clear();
  cell.Render_Water();
  land_->Render_Now();
  std::vector<const RecordedDraw*> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->primitive_count, 2u);
  EXPECT_EQ(draws[0]->Vertex<CVtx3D>(0).m_dwColor, 0x7F3070C0u);
  EXPECT_EQ(draws[0]->texture, nullptr);
}

TEST_F(LandDrawingTest, SeeThroughFadesTheGroundQuadItself) {
  plat::sys::UseFakeClock(50000, 0);
  SmallLand cell;
  _Elf_Cell ground = FlatCell(5);
  cell.Render_Land(&ground);
  land_->Render_Now();
  for (unsigned advance : {0u, 192u}) {
    plat::sys::AdvanceFakeClock(advance);
    recording_->Clear();
    cell.SetSeeThrough();
    cell.Render_Water();
    land_->Render_Now();
    std::vector<const RecordedDraw*> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    const u32 alpha = advance == 0 ? 255u : 128u;  // the floor, 192 ms on
    const int order[6] = {0, 1, 2, 1, 3, 2};
    for (int v = 0; v < 6; ++v) {
      const CVtx3D got = draws[0]->Vertex<CVtx3D>(static_cast<uint32_t>(v));
      EXPECT_EQ(got.m_vPos, cell.GetBase()[order[v]].m_vPos) << v;
      EXPECT_EQ(got.m_dwColor, alpha << 24 | 0xFFFFFFu) << v;
    }
  }
  // A frame without the mark, then the fade starts again from opaque.
  cell.Render_Water();
  cell.SetSeeThrough();
  plat::sys::AdvanceFakeClock(50);
  recording_->Clear();
  cell.Render_Water();
  land_->Render_Now();
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0]->Vertex<CVtx3D>(0).m_dwColor, 0xFFFFFFFFu);
}

TEST_F(LandDrawingTest, WallsDrawSidesTopsAndCapsWithinTheAtlas) {
  struct Case {
    u8 flags;
    size_t triangles;  // sides and tops of each wall, then the caps
    float uLow, vLow;  // the side tile of the first wall
  };
  const Case cases[] = {
      {0x01, 6 + 2, 0.505f, 0.005f},      // +z wall, style 0: tile 2, open-end cap
      {0x44, 6 + 2, 0.25f, 0.505f},       // +x wall, style 1: tile 5
      {0xC4, 6 + 2, 0.75f, 0.505f},       // style 3 draws as style 2: tile 7, never past the table
      {0x05, 12 + 3, 0.505f, 0.005f},     // +z and +x: the corner quad and its top triangle
      {0x06, 12, 0.505f, 0.005f},         // -x and +x: a straight wall, no caps
  };
  for (const Case& c : cases) {
    SmallLand cell;
    _Elf_Cell walled = FlatCell(0);
    walled.byWall = c.flags;
    for (u8& p : walled.byWallParam) p = 0x53;  // half-width 3, height 20
    cell.Render_Land(&walled);
    land_->Render_Now();
    recording_->Clear();
    cell.Render_Wall(0, 28);
    land_->Render_Now();
    const std::vector<const RecordedDraw*> draws = Draws();
    ASSERT_EQ(draws.size(), 1u) << int{c.flags};
    EXPECT_EQ(draws[0]->primitive_count, c.triangles) << int{c.flags};
    float top = -1.0f;
    for (uint32_t v = 0; v < draws[0]->vertex_count; ++v) {
      const CVtx3D vertex = draws[0]->Vertex<CVtx3D>(v);
      EXPECT_GE(vertex.m_vTex.x, 0.0f);
      EXPECT_LE(vertex.m_vTex.x, 1.0f);
      EXPECT_GE(vertex.m_vTex.y, 0.0f);
      EXPECT_LE(vertex.m_vTex.y, 1.0f);
      top = std::max(top, vertex.m_vPos.y);
      EXPECT_EQ(vertex.m_dwColor >> 24, 255u);  // far from the window centre
    }
    EXPECT_FLOAT_EQ(top, 20.0f);
    const CVtx3D first = draws[0]->Vertex<CVtx3D>(0);
    if (c.flags != 0x05 && c.flags != 0x06) {
      EXPECT_NEAR(std::min(first.m_vTex.x, draws[0]->Vertex<CVtx3D>(1).m_vTex.x), c.uLow, 0.006f) << int{c.flags};
      EXPECT_GE(first.m_vTex.y, c.vLow - 1e-4f) << int{c.flags};
      EXPECT_LE(first.m_vTex.y, c.vLow + 0.49f) << int{c.flags};
    }
  }
}

TEST_F(LandDrawingTest, AWallNearTheWindowCentreIsTranslucent) {
  SmallLand cell;
  _Elf_Cell walled = FlatCell(0);
  walled.byWall = 1;
  for (u8& p : walled.byWallParam) p = 0x53;
  cell.Render_Land(&walled);
  land_->Render_Now();
  recording_->Clear();
  cell.Render_Wall(14 * 28 + 16, 28);  // two cells right of the centre block
  land_->Render_Now();
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0]->Vertex<CVtx3D>(0).m_dwColor >> 24, 128u + 20u * 2u);
}

}  // namespace
