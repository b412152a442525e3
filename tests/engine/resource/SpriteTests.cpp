// Sprites: the vertices a rectangle makes, what Render sends to the device,
// moving and colouring.
#include <gtest/gtest.h>

#include "RcTex.h"
#include "ResourceTestSupport.h"
#include "Sprite.h"
#include "SvrD3D.h"
#include "platform/gfx/recording.h"

namespace {

using plat::gfx::CallKind;

class SpriteTest : public ResourceTest {
 protected:
  // Each test gets a 16 x 16 texture for the sprite.
  void SetUp() override {
    ResourceTest::SetUp();
    Start();
    _RcTexDesc desc;
    desc.dwWidth = desc.dwHeight = 16;
    tex_.Create(&desc);
  }
  plat::gfx::Recording& Recording() { return *plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev()); }
  void CreateSprite(float left, float top, float right, float bottom) {
    _SpriteDesc desc;
    desc.pTex = &tex_;
    desc.fLeft = left;
    desc.fTop = top;
    desc.fRight = right;
    desc.fBottom = bottom;
    // ASSERT in a void helper ends only the helper. The calling test goes on.
    ASSERT_TRUE(sprite_.Create(&desc));
  }
  struct Corner {
    float x, y, u, v;
  };
  // The corners are in strip order: top-left, top-right, bottom-left, bottom-right. Each has depth
  // 0.5 and RHW 1, and texture coordinates run from 0 to 1 across the rectangle.
  void ExpectCorners(const Corner (&corners)[4], u32 colour) {
    for (unsigned i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const BVtx3D& v = sprite_.GetVertex(i);
      EXPECT_EQ(v.m_vPos.x, corners[i].x);
      EXPECT_EQ(v.m_vPos.y, corners[i].y);
      EXPECT_EQ(v.m_vPos.z, 0.5f);
      EXPECT_EQ(v.m_fRHW, 1.0f);
      EXPECT_EQ(v.m_dwColor, colour);
      EXPECT_EQ(v.m_vTex.x, corners[i].u);
      EXPECT_EQ(v.m_vTex.y, corners[i].v);
    }
  }

  RcTex tex_;
  Sprite sprite_;
};

TEST_F(SpriteTest, CreateMakesAWhiteStripOverTheRectangle) {
  CreateSprite(10, 20, 74, 52);
  // Create colours the corners white.
  ExpectCorners({{10, 20, 0, 0}, {74, 20, 1, 0}, {10, 52, 0, 1}, {74, 52, 1, 1}}, 0xFFFFFFFF);
}

TEST_F(SpriteTest, RenderBindsTheTextureAndDrawsOneBlendedStrip) {
  CreateSprite(0, 0, 64, 32);
  Recording().Clear();
  sprite_.Render(0.25f);
  const auto& calls = Recording().Calls();
  // Exactly five calls: bind the texture, turn blending on, set the vertex format, draw, and turn
  // blending off again.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, CallKind::kTexture);
  EXPECT_EQ(calls[0].object, tex_.Get_DDT());
  EXPECT_EQ(calls[1].kind, CallKind::kRenderState);
  EXPECT_EQ(calls[1].what, static_cast<uint32_t>(plat::gfx::RenderState::kAlphaBlendEnable));
  EXPECT_EQ(calls[1].value, 1u);
  EXPECT_EQ(calls[2].kind, CallKind::kVertexFormat);
  EXPECT_EQ(calls[2].value, 0x144u);
  ASSERT_EQ(calls[3].kind, CallKind::kDraw);
  const plat::gfx::RecordedDraw& draw = calls[3].draw;
  EXPECT_EQ(draw.type, plat::gfx::PrimitiveType::kTriangleStrip);
  EXPECT_EQ(draw.primitive_count, 2u);
  EXPECT_EQ(draw.stride, 28u);
  // The vertices are passed from memory, not from a vertex buffer.
  EXPECT_FALSE(draw.from_buffer);
  EXPECT_EQ(draw.texture, tex_.Get_DDT());
  EXPECT_EQ(draw.State(plat::gfx::RenderState::kAlphaBlendEnable), 1u);
  ASSERT_EQ(draw.vertex_count, 4u);
  // Vertex 3 is the bottom-right corner, 64, 32.
  EXPECT_EQ(draw.Vertex<BVtx3D>(3).m_vPos.x, 64.0f);
  EXPECT_EQ(draw.Vertex<BVtx3D>(3).m_vPos.y, 32.0f);
  EXPECT_EQ(calls[4].kind, CallKind::kRenderState);
  EXPECT_EQ(calls[4].value, 0u);
}

TEST_F(SpriteTest, SetPosKeepsTheSizeInWholePixelsAndSetColorEveryCorner) {
  CreateSprite(0, 0, 64, 32);
  sprite_.SetColor(0x80FF0000);
  // The position moves the top-left corner and keeps the 64 x 32 size: 10..74 by 20..52. The
  // colour set before the move stays on all four corners.
  sprite_.SetPos(10, 20);
  const Tolm::Rect& r = sprite_.GetRect();
  EXPECT_EQ(r.left, 10.0f);
  EXPECT_EQ(r.top, 20.0f);
  EXPECT_EQ(r.right, 74.0f);
  EXPECT_EQ(r.bottom, 52.0f);
  ExpectCorners({{10, 20, 0, 0}, {74, 20, 1, 0}, {10, 52, 0, 1}, {74, 52, 1, 1}}, 0x80FF0000);

  CreateSprite(0.5f, 0, 10.9f, 3.7f);  // 10.4 x 3.7: whole pixels 10 x 3
  sprite_.SetPos(1, 1);
  // The size is cut to 10 x 3, so the right edge is 1 + 10 and the bottom 1 + 3.
  EXPECT_EQ(sprite_.GetRect().right, 11.0f);
  EXPECT_EQ(sprite_.GetRect().bottom, 4.0f);
}

TEST_F(SpriteTest, ASpriteWithoutATextureDrawsUntextured) {
  _SpriteDesc desc;
  desc.fRight = desc.fBottom = 8;
  ASSERT_TRUE(sprite_.Create(&desc));
  // tex_ is bound first, so a draw with no texture shows that Render cleared the binding rather
  // than that nothing was ever bound.
  tex_.Update(0u, nullptr);
  Recording().Clear();
  sprite_.Render(0);
  const auto draws = Recording().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->texture, nullptr);
}

}  // namespace
