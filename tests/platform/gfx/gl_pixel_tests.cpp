// What the OpenGL device puts on the screen, read back and compared with a
// tolerance: texturing, alpha test, blending, fog, depth, culling and exact
// pixel positions.
#include <gtest/gtest.h>

#include "gl_test_support.h"
#include "platform/gfxutil/mesh.h"

namespace gfx_test {
namespace {

using namespace plat::gfx;


// Left-handed perspective with a 90 degree view both ways.
Matrix Perspective(float z_near, float z_far) {
  // Value-initialised, so every element not set below stays zero, m[3][3] included. A row vector
  // (x, y, z, 1) becomes (x, y, z·f/(f−n) − n·f/(f−n), z), so after the divide by w = z the depth
  // runs from 0 at z_near to 1 at z_far, and x and y shrink by 1/z.
  Matrix m{};
  m.m[0][0] = 1.0f;
  m.m[1][1] = 1.0f;
  // Worked with z_near 1 and z_far 100: this is 100/99 ≈ 1.0101 and the next line gives −1.0101.
  // Depth 5 then maps to (5.0505 − 1.0101)/5 ≈ 0.808 and depth 10 to ≈ 0.909, the order the depth
  // tests below rely on.
  m.m[2][2] = z_far / (z_far - z_near);
  m.m[3][2] = -z_near * z_far / (z_far - z_near);
  m.m[2][3] = 1.0f;
  return m;
}

// A square facing the camera at depth z, covering x and y in [-z/2, z/2]
// (the middle half of the screen under Perspective), clockwise on screen.
void DrawSquareAt(Device& device, float z, uint32_t color) {
  // With w = z under Perspective, corners at ±z/2 land at ±0.5 in clip space whatever the depth,
  // so every square covers the same pixels and only its depth differs.
  const float h = z / 2;
  // The order top-left, top-right, bottom-left, bottom-right makes a strip of two triangles whose
  // alternating winding keeps both clockwise on screen; the last two fields map the texture corner
  // to corner.
  const ColorVertex v[4] = {{-h, h, z, color, 0, 0}, {h, h, z, color, 1, 0}, {-h, -h, z, color, 0, 1},
                            {h, -h, z, color, 1, 1}};
  device.SetVertexFormat(fvf::kPositionColorTex);
  // ASSERT_TRUE returns from this helper only, so a failed draw marks the test failed but the
  // calling test carries on.
  ASSERT_TRUE(device.DrawPrimitiveUP(PrimitiveType::kTriangleStrip, 2, v, sizeof(ColorVertex)));
}

TEST_F(GlDeviceTest, TexturedQuadModulatesTextureWithDiffuse) {
  EngineDefaults();
  // A 2 x 2 A4R4G4B4 texture: orange, cyan / white, opaque black.
  auto texture = device_->CreateTexture(2, 2, 1, Format::kA4R4G4B4);
  ASSERT_NE(texture, nullptr);
  LockedRect locked;
  ASSERT_TRUE(texture->Lock(0, &locked));
  const uint16_t texels[4] = {0xFF80, 0xF0FF, 0xFFFF, 0xF000};
  // Each row is copied on its own at locked.pitch, since a locked row may be longer than its 4
  // bytes of texels (two 16-bit values).
  for (int y = 0; y < 2; ++y) std::memcpy(locked.bits + y * locked.pitch, texels + 2 * y, 4);
  ASSERT_TRUE(texture->Unlock(0));

  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget | clear::kZBuffer, 0xFF000000, 1.0f, 0));
  device_->SetTexture(texture.get());
  // The 64 × 64 quad spreads the 2 × 2 texels over 32 × 32 pixel blocks, so each probe below sits
  // in the middle of one texel.
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 64, 64, 0xFF808080)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  Snapshot("textured_quad", true);

  // Texel times diffuse (128/255), each 4-bit channel widened (8 -> 0x88).
  EXPECT_TRUE(Near(At(16, 16), {128, 68, 0})) << std::hex << At(16, 16);
  // The orange probe above works out as red 255 × 128/255 = 128 and green 0x88 = 136 × 128/255 ≈
  // 68. Cyan has no red and full green and blue, giving 0, 128, 128.
  EXPECT_TRUE(Near(At(48, 16), {0, 128, 128})) << std::hex << At(48, 16);
  EXPECT_TRUE(Near(At(16, 48), {128, 128, 128})) << std::hex << At(16, 48);
  // An opaque black texel times any diffuse stays black, so only the probe at x = 80 tells
  // texturing apart from the black clear.
  EXPECT_TRUE(Near(At(48, 48), kBlack)) << std::hex << At(48, 48);
  EXPECT_TRUE(Near(At(80, 16), kBlack)) << "outside the quad";
}

// Every 4-bit value of an A4R4G4B4 texture reads back as the value widened
// to 8 bits (x * 17), exactly.
TEST_F(GlDeviceTest, FourBitTexelsSampleAsTheirWidenedValues) {
  EngineDefaults();
  auto texture = device_->CreateTexture(16, 1, 1, Format::kA4R4G4B4);
  ASSERT_NE(texture, nullptr);
  for (uint32_t i = 0; i < 16; ++i) {
    // Red and blue are i·17 and green is (15 − i)·17. These are already widened 4-bit levels, so
    // converting to four bits and back must return them exactly; green running opposite to red
    // makes a red–green swap show.
    texture->Level(0)->SetArgbAt(i, 0, 0xFF000000u | (i * 17) << 16 | ((15 - i) * 17) << 8 | i * 17);
  }
  // Point filtering on both keeps each pixel to a single texel, which the zero tolerance below
  // needs.
  device_->SetStageState(StageState::kMinFilter, texfilter::kPoint);
  device_->SetStageState(StageState::kMagFilter, texfilter::kPoint);
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
  device_->SetTexture(texture.get());
  // 64 pixels over 16 texels gives each texel four columns; the white diffuse leaves texels
  // unchanged under modulation.
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 64, 4, 0xFFFFFFFF)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  for (int i = 0; i < 16; ++i) {
    const int v = i * 17, w = (15 - i) * 17;
    // x = 4i + 2 is the middle of texel i's four columns; the last argument 0 demands an exact
    // match.
    EXPECT_TRUE(Near(At(4 * i + 2, 2), {v, w, v}, 0)) << i << ": " << std::hex << At(4 * i + 2, 2);
  }
}

TEST_F(GlDeviceTest, AlphaTestComparesAgainstReferenceOver255) {
  struct Case {
    uint32_t function;
    uint32_t reference;
    uint32_t alpha;
    bool drawn;
  };
  // Each case pairs a function and reference with a vertex alpha just either side of it, so an
  // off-by-one in comparing alpha against the reference flips a result.
  const Case cases[] = {
      {cmp::kGreaterEqual, 127, 127, true}, {cmp::kGreaterEqual, 127, 126, false},
      {cmp::kGreater, 127, 127, false},     {cmp::kGreater, 127, 128, true},
      {cmp::kLess, 127, 126, true},         {cmp::kLess, 127, 127, false},
      {cmp::kEqual, 127, 127, true},        {cmp::kEqual, 127, 128, false},
      {cmp::kNotEqual, 0, 0, false},        {cmp::kNotEqual, 0, 1, true},
      {cmp::kNever, 0, 255, false},         {cmp::kAlways, 255, 0, true},
  };
  EngineDefaults();
  device_->SetRenderState(RenderState::kAlphaTestEnable, 1);
  ASSERT_TRUE(device_->BeginScene());
  // The blue clear stays visible wherever a square is rejected, which is what drawn = false
  // expects.
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0));
  for (size_t i = 0; i < std::size(cases); ++i) {
    device_->SetRenderState(RenderState::kAlphaFunc, cases[i].function);
    device_->SetRenderState(RenderState::kAlphaRef, cases[i].reference);
    // Eight 10-pixel squares per row at a 12-pixel pitch, so the twelve cases fill one row of
    // eight and a second of four; the probes at +5 below hit each square's middle.
    const float x = static_cast<float>(i % 8) * 12;
    const float y = static_cast<float>(i / 8) * 12;
    // The colour is white with the case's alpha in the top byte.
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(x, y, x + 10, y + 10, cases[i].alpha << 24 | 0xFFFFFF)));
  }
  ASSERT_TRUE(device_->EndScene());
  Read();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int x = static_cast<int>(i % 8) * 12 + 5;
    const int y = static_cast<int>(i / 8) * 12 + 5;
    EXPECT_TRUE(Near(At(x, y), cases[i].drawn ? kWhite : kBlue))
        << "case " << i << ": function " << cases[i].function << " ref " << cases[i].reference << " alpha "
        << cases[i].alpha;
  }
}

TEST_F(GlDeviceTest, AlphaTestOnFourBitTextureAlpha) {
  EngineDefaults();
  device_->SetRenderState(RenderState::kAlphaTestEnable, 1);
  device_->SetRenderState(RenderState::kAlphaFunc, cmp::kGreater);
  device_->SetRenderState(RenderState::kAlphaRef, 127);
  // Alpha 7 reads as 119, alpha 8 as 136.
  auto texture = device_->CreateTexture(2, 1, 1, Format::kA4R4G4B4);
  ASSERT_NE(texture, nullptr);
  // Against Greater 127 the left texel (119) is rejected, leaving the blue clear, and the right
  // one (136) passes as white.
  texture->Level(0)->SetArgbAt(0, 0, 0x77FFFFFF);
  texture->Level(0)->SetArgbAt(1, 0, 0x88FFFFFF);
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0));
  device_->SetTexture(texture.get());
  // The 64 × 32 quad gives each texel a 32-pixel half, so x = 10 probes texel 0 and x = 50 texel
  // 1.
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 64, 32, 0xFFFFFFFF)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(10, 10), kBlue));
  EXPECT_TRUE(Near(At(50, 10), kWhite));
}

TEST_F(GlDeviceTest, BlendFactors) {
  struct Case {
    uint32_t source;
    uint32_t dest;
    uint32_t color;
    Rgb expected;  // over a blue 0xFF0000FF background
  };
  // Worked for the first case: alpha 0x80 gives a factor of 128/255, so red is 255 × 128/255 = 128
  // and the blue behind keeps 255 × 127/255 = 127. The additive case sums to full red and blue,
  // and Zero/SrcAlpha keeps half the blue, 128.
  const Case cases[] = {
      {blend::kSrcAlpha, blend::kInvSrcAlpha, 0x80FF0000, {128, 0, 127}},
      {blend::kOne, blend::kOne, 0x80FF0000, {255, 0, 255}},
      {blend::kZero, blend::kSrcAlpha, 0x80FFFFFF, {0, 0, 128}},  // the shadow blend
      {blend::kOne, blend::kZero, 0x00FF0000, {255, 0, 0}},
      {blend::kBothSrcAlpha, blend::kZero, 0x40FF0000, {64, 0, 191}},
      {blend::kDestAlpha, blend::kZero, 0x00FF0000, {255, 0, 0}},  // a 16-bit screen has opaque alpha
  };
  EngineDefaults();
  // For kBothSrcAlpha the expected 64 and 191 are alpha 0x40 = 64 for the source and 255 − 64 =
  // 191 for the destination, so the kZero given as its dest factor has no effect. The two
  // alpha-zero cases still draw full red because their source factors do not use vertex alpha.
  device_->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0));
  for (size_t i = 0; i < std::size(cases); ++i) {
    device_->SetRenderState(RenderState::kSrcBlend, cases[i].source);
    device_->SetRenderState(RenderState::kDestBlend, cases[i].dest);
    // Squares 10 pixels wide at 12-pixel steps along the top row; the probe at +5 is each middle.
    const float x = static_cast<float>(i) * 12;
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(x, 0, x + 10, 10, cases[i].color)));
  }
  ASSERT_TRUE(device_->EndScene());
  Read();
  Snapshot("blend");
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(Near(At(static_cast<int>(i) * 12 + 5, 5), cases[i].expected))
        << "case " << i << " got " << std::hex << At(static_cast<int>(i) * 12 + 5, 5);
  }
}

TEST_F(GlDeviceTest, LinearFogByEyeDepth) {
  EngineDefaults();
  // Depth testing is off because each pass below clears only the colour, so depth left from an
  // earlier pass cannot reject a square.
  device_->SetRenderState(RenderState::kZEnable, 0);
  device_->SetRenderState(RenderState::kFogEnable, 1);
  device_->SetRenderState(RenderState::kFogTableMode, fog::kLinear);
  // Fog starts at eye depth 10 and is complete at 20; the float values go into the 32-bit render
  // state through FloatBits.
  device_->SetRenderState(RenderState::kFogStart, FloatBits(10.0f));
  device_->SetRenderState(RenderState::kFogEnd, FloatBits(20.0f));
  device_->SetRenderState(RenderState::kFogColor, 0x0000FF00);
  device_->SetTransform(TransformKind::kProjection, Perspective(1.0f, 100.0f));
  struct Case {
    float depth;
    Rgb expected;
  };
  // Linear fog keeps (end − d)/(end − start) of the colour. Depth 5 is before the start, so the
  // square stays fully white; 15 gives 0.5, mixing white and green into 128, 255, 128; 30 is past
  // the end, so it is pure fog green.
  const Case cases[] = {{5.0f, kWhite}, {15.0f, {128, 255, 128}}, {30.0f, kGreen}};
  for (const Case& c : cases) {
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
    DrawSquareAt(*device_, c.depth, 0xFFFFFFFF);
    ASSERT_TRUE(device_->EndScene());
    Read();
    EXPECT_TRUE(Near(At(48, 32), c.expected, 6)) << "depth " << c.depth << " got " << std::hex << At(48, 32);
    EXPECT_TRUE(Near(At(2, 2), kBlack)) << "fog does not touch the cleared screen";
  }
  Snapshot("fog", true);

  // Pre-transformed vertices fog by w = 1 / rhw.
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
  // rhw 1/15 means w = 15, halfway through the fog range like the 15-deep square above; the next
  // quad's rhw 1 means w = 1, before the start, so it gets no fog.
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 40, 40, 0xFFFFFFFF, 0.5f, 1.0f / 15.0f)));
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(50, 0, 90, 40, 0xFFFFFFFF, 0.5f, 1.0f)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(20, 20), {128, 255, 128}, 6)) << std::hex << At(20, 20);
  EXPECT_TRUE(Near(At(70, 20), kWhite));

  device_->SetRenderState(RenderState::kFogEnable, 0);
  ASSERT_TRUE(device_->BeginScene());
  // No clear here: the 30-deep square covers the probe at (48, 32) itself, which unfogged must now
  // be plain white instead of the green it showed before.
  DrawSquareAt(*device_, 30.0f, 0xFFFFFFFF);
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(48, 32), kWhite)) << "fog switched off";
}

TEST_F(GlDeviceTest, DepthTestAndDepthWrites) {
  EngineDefaults();
  device_->SetTransform(TransformKind::kProjection, Perspective(1.0f, 100.0f));
  struct Case {
    uint32_t z_enable;
    uint32_t z_write;
    Rgb expected;  // near red drawn first, far green second
  };
  // With test and writes on, red at depth ≈ 0.808 stays and green at ≈ 0.909 fails. With testing
  // off, the later green overwrites. With testing on but red's write off, the buffer still holds
  // the cleared 1.0 and green passes.
  const Case cases[] = {{1, 1, kRed}, {0, 1, kGreen}, {1, 0, kGreen}};
  for (const Case& c : cases) {
    device_->SetRenderState(RenderState::kZEnable, c.z_enable);
    device_->SetRenderState(RenderState::kZWriteEnable, c.z_write);
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget | clear::kZBuffer, 0xFF000000, 1.0f, 0));
    DrawSquareAt(*device_, 5.0f, 0xFFFF0000);
    // Writes are back on for the green square, so only the red square's write flag differs between
    // cases; the loop head sets both states again on each pass.
    device_->SetRenderState(RenderState::kZWriteEnable, 1);
    DrawSquareAt(*device_, 10.0f, 0xFF00FF00);
    ASSERT_TRUE(device_->EndScene());
    Read();
    EXPECT_TRUE(Near(At(48, 32), c.expected)) << "z enable " << c.z_enable << " write " << c.z_write;
  }

  // Pre-transformed z is the depth itself: 0.2 is in front of 0.8.
  device_->SetRenderState(RenderState::kZEnable, 1);
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget | clear::kZBuffer, 0xFF000000, 1.0f, 0));
  // The quads overlap from 20 to 40: (30, 30) lies in both and must keep the nearer red, while
  // (50, 50) lies only in the green one.
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 40, 40, 0xFFFF0000, 0.2f)));
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(20, 20, 60, 60, 0xFF00FF00, 0.8f)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  Snapshot("depth");
  EXPECT_TRUE(Near(At(30, 30), kRed));
  EXPECT_TRUE(Near(At(50, 50), kGreen));
  // Depth beyond the near plane of [0, 1] clips: z = 1.5 is not drawn.
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget | clear::kZBuffer, 0xFF000000, 1.0f, 0));
  // Depth testing is off, so an empty result comes from clipping the out-of-range z, not from a
  // failed comparison.
  device_->SetRenderState(RenderState::kZEnable, 0);
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 40, 40, 0xFFFF0000, 1.5f)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(20, 20), kBlack));
}

// The device sends a group of states only when it changed since the last
// draw; a clear in between, which writes depth whatever the state says, must
// not leave the last draw's depth mask believed in place.
TEST_F(GlDeviceTest, StatesSentOnlyOnChangeSurviveAClearBetweenDraws) {
  EngineDefaults();
  device_->SetTransform(TransformKind::kProjection, Perspective(1.0f, 100.0f));
  device_->SetRenderState(RenderState::kZEnable, 1);
  device_->SetRenderState(RenderState::kZWriteEnable, 0);
  ASSERT_TRUE(device_->BeginScene());
  DrawSquareAt(*device_, 5.0f, 0xFF0000FF);  // sends z-write off
  device_->SetRenderState(RenderState::kZWriteEnable, 1);
  // The clear fills depth with 1.0, so the real write mask can be on after it while the device's
  // record of what it last sent still says off.
  ASSERT_TRUE(device_->Clear(clear::kTarget | clear::kZBuffer, 0xFF000000, 1.0f, 0));
  device_->SetRenderState(RenderState::kZWriteEnable, 0);  // as last sent, yet the clear changed it
  // If the device skipped resending because the value equals its record, this red square would
  // write ≈ 0.808, the green one at ≈ 0.909 would fail, and the probe would show red instead of
  // green.
  DrawSquareAt(*device_, 5.0f, 0xFFFF0000);               // near, must not write depth
  device_->SetRenderState(RenderState::kZWriteEnable, 1);
  DrawSquareAt(*device_, 10.0f, 0xFF00FF00);  // far, passes where nothing was written
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(48, 32), kGreen)) << std::hex << At(48, 32);
}

TEST_F(GlDeviceTest, CullingByScreenWinding) {
  struct Case {
    uint32_t mode;
    bool clockwise_drawn;
    bool counter_clockwise_drawn;
  };
  // The mode names the winding that is removed: kCcw keeps clockwise triangles, kCw keeps
  // counter-clockwise ones, and kNone keeps both.
  const Case cases[] = {{cull::kCcw, true, false}, {cull::kCw, false, true}, {cull::kNone, true, true}};
  EngineDefaults();
  // Depth is off so that only winding decides whether a triangle shows.
  device_->SetRenderState(RenderState::kZEnable, 0);
  for (const Case& c : cases) {
    device_->SetRenderState(RenderState::kCullMode, c.mode);
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
    // Screen space, y down: right then down-left is clockwise.
    const ScreenVertex cw[3] = {{0, 0, 0.5f, 1, 0xFFFF0000, 0, 0}, {40, 0, 0.5f, 1, 0xFFFF0000, 0, 0},
                                {0, 40, 0.5f, 1, 0xFFFF0000, 0, 0}};
    // Down, then up-right from (50, 0): the same shape mirrored, so it is counter-clockwise on
    // screen.
    const ScreenVertex ccw[3] = {{50, 0, 0.5f, 1, 0xFF00FF00, 0, 0}, {50, 40, 0.5f, 1, 0xFF00FF00, 0, 0},
                                 {90, 0, 0.5f, 1, 0xFF00FF00, 0, 0}};
    device_->SetVertexFormat(fvf::kScreenColorTex);
    ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, cw, sizeof(ScreenVertex)));
    ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, ccw, sizeof(ScreenVertex)));
    // The same through the transforms (identity: clip space, y up), at the bottom.
    const ColorVertex world_cw[3] = {{-1.0f, -0.5f, 0.5f, 0xFFFF0000, 0, 0}, {-0.2f, -0.5f, 0.5f, 0xFFFF0000, 0, 0},
                                     {-1.0f, -1.0f, 0.5f, 0xFFFF0000, 0, 0}};
    // Down, then up-right in y-up clip space. On the y-down screen world_cw still looks clockwise
    // and this one counter-clockwise, matching the screen-space pair.
    const ColorVertex world_ccw[3] = {{0.1f, -0.5f, 0.5f, 0xFF00FF00, 0, 0}, {0.1f, -1.0f, 0.5f, 0xFF00FF00, 0, 0},
                                      {0.9f, -0.5f, 0.5f, 0xFF00FF00, 0, 0}};
    device_->SetVertexFormat(fvf::kPositionColorTex);
    ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, world_cw, sizeof(ColorVertex)));
    ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, world_ccw, sizeof(ColorVertex)));
    ASSERT_TRUE(device_->EndScene());
    Read();
    if (c.mode == cull::kCcw) Snapshot("cull_ccw");
    // (8, 8) and (60, 8) lie inside the screen-space pair, and (6, 60) and (56, 52) inside the
    // transformed pair near the bottom. EXPECT_EQ makes each probe check both that a kept triangle
    // shows and that a culled one leaves black.
    EXPECT_EQ(Near(At(8, 8), kRed), c.clockwise_drawn) << "mode " << c.mode;
    EXPECT_EQ(Near(At(60, 8), kGreen), c.counter_clockwise_drawn) << "mode " << c.mode;
    EXPECT_EQ(Near(At(6, 60), kRed), c.clockwise_drawn) << "transformed, mode " << c.mode;
    EXPECT_EQ(Near(At(56, 52), kGreen), c.counter_clockwise_drawn) << "transformed, mode " << c.mode;
  }
}

TEST_F(GlDeviceTest, PretransformedGeometryLandsOnExactPixels) {
  EngineDefaults();
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
  // The quad's edges fall on whole pixel coordinates, so it must cover exactly columns 10 to 73
  // and rows 20 to 51, with no partial pixels at tolerance 0.
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(10, 20, 74, 52, 0xFFFFFFFF)));
  // A horizontal line on row 5 from x 2 to 30 (the last pixel is left out)
  // and a point at (90, 60).
  const ScreenVertex line[2] = {{2, 5, 0.5f, 1, 0xFFFF0000, 0, 0}, {30, 5, 0.5f, 1, 0xFFFF0000, 0, 0}};
  const ScreenVertex point[1] = {{90, 60, 0.5f, 1, 0xFF00FF00, 0, 0}};
  ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kLineList, 1, line, sizeof(ScreenVertex)));
  ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kPointList, 1, point, sizeof(ScreenVertex)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  Snapshot("exact_pixels", true);
  // The ASSERT inside the loop stops at the first wrong pixel instead of reporting every one; row
  // 5 and the point's pixel are skipped here and checked on their own below.
  for (int y = 0; y < static_cast<int>(kHeight); ++y) {
    for (int x = 0; x < static_cast<int>(kWidth); ++x) {
      const bool inside = x >= 10 && x < 74 && y >= 20 && y < 52;
      if (y == 5 || (x == 90 && y == 60)) continue;
      ASSERT_TRUE(Near(At(x, y), inside ? kWhite : kBlack, 0)) << "pixel " << x << ", " << y;
    }
  }
  for (int x = 0; x < static_cast<int>(kWidth); ++x) {
    // Only columns 2 to 29 are red, so the end vertex's pixel at 30 is not drawn; rows 4 and 6
    // show the line is one pixel thick.
    EXPECT_TRUE(Near(At(x, 5), x >= 2 && x < 30 ? kRed : kBlack, 0)) << "line pixel " << x;
    EXPECT_TRUE(Near(At(x, 4), kBlack, 0)) << "above the line " << x;
    EXPECT_TRUE(Near(At(x, 6), kBlack, 0)) << "below the line " << x;
  }
  EXPECT_TRUE(Near(At(90, 60), kGreen, 0));
  // The neighbours to the left and above show that the point covers a single pixel at its own
  // coordinates.
  EXPECT_TRUE(Near(At(89, 60), kBlack, 0));
  EXPECT_TRUE(Near(At(90, 59), kBlack, 0));
}

TEST_F(GlDeviceTest, EveryPrimitiveTypeDraws) {
  // A fan (the interface's light overlay), a line strip and a triangle list
  // side by side.
  EngineDefaults();
  // The fan's centre is (10, 10), and the rim runs clockwise round a 20-pixel square from its
  // top-left corner.
  const ScreenVertex fan[5] = {{10, 10, 0.5f, 1, 0xFFFF0000, 0, 0},
                               {0, 0, 0.5f, 1, 0xFFFF0000, 0, 0},
                               {20, 0, 0.5f, 1, 0xFFFF0000, 0, 0},
                               {20, 20, 0.5f, 1, 0xFFFF0000, 0, 0},
                               {0, 20, 0.5f, 1, 0xFFFF0000, 0, 0}};
  const ScreenVertex strip[3] = {{30, 10, 0.5f, 1, 0xFF00FF00, 0, 0},
                                 {40, 10, 0.5f, 1, 0xFF00FF00, 0, 0},
                                 {40, 30, 0.5f, 1, 0xFF00FF00, 0, 0}};
  const ScreenVertex list[3] = {{50, 0, 0.5f, 1, 0xFF0000FF, 0, 0},
                                {70, 0, 0.5f, 1, 0xFF0000FF, 0, 0},
                                {50, 20, 0.5f, 1, 0xFF0000FF, 0, 0}};
  device_->SetVertexFormat(fvf::kScreenColorTex);
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
  // Three primitives over five vertices give the top, right and bottom triangles; closing the left
  // side would need a fourth with the rim's first vertex repeated.
  ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kTriangleFan, 3, fan, sizeof(ScreenVertex)));
  // Two segments, (30, 10)–(40, 10) and (40, 10)–(40, 30); the probes at (35, 10) and (40, 20) lie
  // one on each and are checked exactly.
  ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kLineStrip, 2, strip, sizeof(ScreenVertex)));
  ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, list, sizeof(ScreenVertex)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(15, 5), kRed)) << "top of the fan";
  EXPECT_TRUE(Near(At(17, 10), kRed)) << "right of the fan";
  EXPECT_TRUE(Near(At(10, 17), kRed)) << "bottom of the fan";
  EXPECT_TRUE(Near(At(3, 10), kBlack)) << "the fan's last triangle was not asked for";
  EXPECT_TRUE(Near(At(35, 10), kGreen, 0));
  EXPECT_TRUE(Near(At(40, 20), kGreen, 0));
  EXPECT_TRUE(Near(At(52, 2), kBlue));
}

TEST_F(GlDeviceTest, ScreenQuadsSampleTexelsAtTheClassicOffset) {
  // An 8 x 8 texture on an 8 x 8 pixel quad. Pixel centres sit on whole
  // coordinates, texel centres on halves: point sampling shows every texel
  // once, linear sampling falls between neighbours (the classic half-texel
  // blur that the engine's pictures were made with).
  EngineDefaults();
  auto texture = device_->CreateTexture(8, 8, 1, Format::kA8R8G8B8);
  ASSERT_NE(texture, nullptr);
  for (uint32_t y = 0; y < 8; ++y) {
    // Red grows with x and green with y in steps of 32, so each texel's position can be read back
    // from its colour.
    for (uint32_t x = 0; x < 8; ++x) texture->Level(0)->SetArgbAt(x, y, 0xFF000000u | (x * 32) << 16 | (y * 32) << 8);
  }
  for (uint32_t filter : {texfilter::kPoint, texfilter::kLinear}) {
    device_->SetStageState(StageState::kMinFilter, filter);
    device_->SetStageState(StageState::kMagFilter, filter);
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
    device_->SetTexture(texture.get());
    // The 8 × 8 quad at (16, 8) maps one texel to each pixel, so pixel (16 + x, 8 + y) belongs to
    // texel (x, y).
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(16, 8, 24, 16, 0xFFFFFFFF)));
    ASSERT_TRUE(device_->EndScene());
    Read();
    const bool point = filter == texfilter::kPoint;
    for (int y = point ? 0 : 1; y < 8; ++y) {
      for (int x = point ? 0 : 1; x < 8; ++x) {
        // Linear sampling lands on the border between texels x − 1 and x, averaging (x − 1)·32 and
        // x·32 to x·32 − 16, and likewise in y. Starting at 1 skips row and column 0, whose other
        // neighbour lies outside the texture.
        const Rgb expected = point ? Rgb{x * 32, y * 32, 0} : Rgb{x * 32 - 16, y * 32 - 16, 0};
        // Point sampling must match exactly; linear is allowed 3 for rounding.
        EXPECT_TRUE(Near(At(16 + x, 8 + y), expected, point ? 0 : 3))
            << "filter " << filter << " pixel " << x << ", " << y << " got " << std::hex << At(16 + x, 8 + y);
      }
    }
  }
}

TEST_F(GlDeviceTest, NoMipSamplingUnlessAMipFilterIsSet) {
  EngineDefaults();
  // Level 0 red, level 1 green, level 2 blue, level 3 white.
  auto texture = device_->CreateTexture(8, 8, 0, Format::kA4R4G4B4);
  ASSERT_NE(texture, nullptr);
  // A level count of 0 gives the full chain, which for 8 × 8 is 8, 4, 2 and 1: four levels.
  ASSERT_EQ(texture->LevelCount(), 4u);
  const uint32_t colors[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  for (uint32_t i = 0; i < 4; ++i) texture->Level(i)->Fill(colors[i]);
  struct Case {
    uint32_t mip_filter;
    Rgb expected;
  };
  const Case cases[] = {{texfilter::kNone, kRed}, {texfilter::kPoint, kBlue}};
  for (const Case& c : cases) {
    device_->SetStageState(StageState::kMipFilter, c.mip_filter);
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
    device_->SetTexture(texture.get());
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 2, 2, 0xFFFFFFFF)));  // 8 texels over 2 pixels: level 2
    ASSERT_TRUE(device_->EndScene());
    Read();
    // kNone must ignore the smaller levels and show level 0 red. Point mip filtering picks level
    // 2: 8 texels across 2 pixels is 4 per pixel, and log2 4 = 2, blue.
    EXPECT_TRUE(Near(At(0, 0), c.expected)) << "mip filter " << c.mip_filter << " got " << std::hex << At(0, 0);
  }
}

TEST_F(GlDeviceTest, ChangedTextureLevelsAreSentAgain) {
  EngineDefaults();
  auto texture = device_->CreateTexture(4, 4, 1, Format::kA4R4G4B4);
  ASSERT_NE(texture, nullptr);
  // The first pass shows this red; after it, every texel is overwritten through Lock.
  texture->Level(0)->Fill(0xFFFF0000);
  for (Rgb expected : {kRed, kGreen}) {
    ASSERT_TRUE(device_->BeginScene());
    device_->SetTexture(texture.get());
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 16, 16, 0xFFFFFFFF)));
    ASSERT_TRUE(device_->EndScene());
    Read();
    EXPECT_TRUE(Near(At(8, 8), expected));
    LockedRect locked;
    ASSERT_TRUE(texture->Lock(0, &locked));
    for (int y = 0; y < 4; ++y) {
      // 0xF0F0 has alpha and green full and red and blue zero. The second pass shows green only if
      // the device sends the level again after Unlock; the write after the second pass is never
      // checked.
      for (int x = 0; x < 4; ++x) reinterpret_cast<uint16_t*>(locked.bits + y * locked.pitch)[x] = 0xF0F0;
    }
    ASSERT_TRUE(texture->Unlock(0));
  }
}

TEST_F(GlDeviceTest, LightingWithoutLightsLeavesBlack) {
  // The classic default has lighting on; the engine switches it off.
  device_->SetRenderState(RenderState::kZEnable, 0);
  for (uint32_t lighting : {1u, 0u}) {
    device_->SetRenderState(RenderState::kLighting, lighting);
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0));
    DrawSquareAt(*device_, 0.5f, 0xFFFFFF00);
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 10, 10, 0xFFFFFF00)));  // never lit
    ASSERT_TRUE(device_->EndScene());
    Read();
    // With lighting on and no lights, the transformed square's yellow turns black, while the
    // pre-transformed quad keeps its colour either way.
    EXPECT_TRUE(Near(At(48, 32), lighting ? kBlack : Rgb{255, 255, 0})) << "lighting " << lighting;
    EXPECT_TRUE(Near(At(5, 5), {255, 255, 0}));
  }
}

TEST_F(GlDeviceTest, SphereMeshShowsItsOutsideWithDefaultCulling) {
  EngineDefaults();
  plat::gfxutil::Mesh sphere;
  ASSERT_TRUE(plat::gfxutil::CreateSphere(1.0f, 16, 16, &sphere));
  Matrix world = Matrix::Identity();
  // m[3][2] is the z translation in the row-vector layout Perspective also uses, which puts the
  // sphere's centre 4 units away, inside the 1 to 100 depth range.
  world.m[3][2] = 4.0f;
  device_->SetTransform(TransformKind::kWorld, world);
  device_->SetTransform(TransformKind::kProjection, Perspective(1.0f, 100.0f));
  for (uint32_t fill_mode : {fill::kSolid, fill::kWireframe}) {
    device_->SetRenderState(RenderState::kFillMode, fill_mode);
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget | clear::kZBuffer, 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(plat::gfxutil::DrawMesh(*device_, sphere));
    ASSERT_TRUE(device_->EndScene());
    Read();
    if (fill_mode == fill::kWireframe) Snapshot("sphere_wireframe", true);
    int lit = 0;
    // Counts pixels within 8 of white over the whole frame. In wireframe only edges should reach
    // that, so the count must fall between 50 and 1000.
    for (uint32_t p : frame_) lit += Near(p, kWhite, 8) ? 1 : 0;
    if (fill_mode == fill::kSolid) {
      // The sphere is drawn under the default culling, so a white centre means its outward-facing
      // triangles are the ones kept.
      EXPECT_TRUE(Near(At(48, 32), kWhite)) << "the sphere covers the centre";
      EXPECT_TRUE(Near(At(2, 2), kBlack));
    } else {
      EXPECT_GT(lit, 50);
      EXPECT_LT(lit, 1000) << "wireframe draws lines only";
    }
  }
}

}  // namespace
}  // namespace gfx_test
