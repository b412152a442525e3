/*
 * Gives GL drawing tests a fixture: SetUp makes a kWidth x kHeight window, an OpenGL driver and a
 * device on that window, and fails the test with the driver's error text when one is missing.
 * TearDown frees them again. A test calls EngineDefaults, draws with DrawQuad, then calls Read to
 * copy the back buffer into frame_, and only then do At, Near and Snapshot have pixels to look at.
 * ToRgb and Near compare 0xAARRGGBB words channel by channel and ignore alpha.
 */
#include "gl_test_support.h"

#include <filesystem>

namespace gfx_test {

using namespace plat;

// Keeps red, green and blue and drops alpha; for example 0xFF102030 gives {16, 32, 48}.
Rgb ToRgb(uint32_t argb) {
  return Rgb{static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF)};
}

// Checks each channel on its own, so with the default tolerance of 3, 0xFF00FE02 counts as near
// kGreen.
bool Near(uint32_t argb, Rgb expected, int tolerance) {
  const Rgb got = ToRgb(argb);
  return std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
         std::abs(got.b - expected.b) <= tolerance;
}

void GlDeviceTest::SetUp() {
  win::WindowDesc desc;
  desc.title = "gfx test";
  desc.rect = win::Rect{0, 0, static_cast<int32_t>(kWidth), static_cast<int32_t>(kHeight)};
  window_ = win::CreateWindow(desc);
  // A failed ASSERT returns from SetUp, so later steps never get a null window or driver; TearDown
  // still runs and checks window_ for null.
  ASSERT_NE(window_, nullptr);
  std::string error;
  driver_ = gfx::CreateDriver(gfx::Backend::kOpenGl, &error);
  ASSERT_NE(driver_, nullptr) << error;
  gfx::DeviceParams params;
  params.window = window_;
  params.width = kWidth;
  params.height = kHeight;
  device_ = driver_->CreateDevice(params, &error);
  ASSERT_NE(device_, nullptr) << error;
}

void GlDeviceTest::TearDown() {
  // Frees in the reverse order of creation: device, driver, window.
  device_.reset();
  driver_.reset();
  if (window_ != nullptr) win::DestroyWindow(window_);
}

void GlDeviceTest::EngineDefaults() {
  using gfx::RenderState;
  using gfx::StageState;
  gfx::Device& d = *device_;
  d.SetStageState(StageState::kColorArg1, gfx::texarg::kTexture);
  d.SetStageState(StageState::kColorArg2, gfx::texarg::kDiffuse);
  d.SetStageState(StageState::kColorOp, gfx::texop::kModulate);
  d.SetStageState(StageState::kAlphaArg1, gfx::texarg::kTexture);
  d.SetStageState(StageState::kAlphaArg2, gfx::texarg::kDiffuse);
  d.SetStageState(StageState::kAlphaOp, gfx::texop::kModulate);
  // Turns lighting off and depth testing on, blends by source alpha, and sets the alpha comparison
  // to not-equal against 0.
  d.SetRenderState(RenderState::kLighting, 0);
  d.SetRenderState(RenderState::kZEnable, 1);
  d.SetRenderState(RenderState::kSrcBlend, gfx::blend::kSrcAlpha);
  d.SetRenderState(RenderState::kDestBlend, gfx::blend::kInvSrcAlpha);
  d.SetRenderState(RenderState::kAlphaRef, 0);
  d.SetRenderState(RenderState::kAlphaFunc, gfx::cmp::kNotEqual);
}

// frame_ stays empty until this runs, so a Snapshot before any Read fails its assertion: WritePng
// refuses pixel counts other than kWidth x kHeight.
void GlDeviceTest::Read() { ASSERT_TRUE(device_->ReadBackBuffer(&frame_)); }

// Always writes into the test's temporary directory, which is deleted afterwards; keep adds a
// lasting copy under OSTRAVEL_SNAPSHOT_DIR.
void GlDeviceTest::Snapshot(const std::string& name, bool keep) {
  ASSERT_TRUE(WritePng(dir_ / (name + ".png"), kWidth, kHeight, frame_));
  if (keep) {
    const std::filesystem::path out(OSTRAVEL_SNAPSHOT_DIR);
    std::filesystem::create_directories(out);
    ASSERT_TRUE(WritePng((out / (name + ".png")).string(), kWidth, kHeight, frame_));
  }
}

// Sets the screen vertex format on every call to match ScreenVertex; the two strip triangles span
// the quad's four corners.
bool GlDeviceTest::DrawQuad(const ScreenQuad& quad) {
  device_->SetVertexFormat(gfx::fvf::kScreenColorTex);
  return device_->DrawPrimitiveUP(gfx::PrimitiveType::kTriangleStrip, 2, quad.v, sizeof(ScreenVertex));
}

}  // namespace gfx_test
