// A frame drawn through the engine's device server on OpenGL (offscreen,
// llvmpipe): the kernel started on a hidden main frame as the game starts
// it, a camera set through the transform pipeline, a ground rectangle and
// the debug shapes; pixels read back through the back buffer.
#include <gtest/gtest.h>

#include <vector>

#include "D3DTestSupport.h"
#include "GeoAABB3D.h"
#include "GeoAxis3D.h"
#include "GeoCylinder3D.h"
#include "GeoLine3D.h"
#include "GeoOBB3D.h"
#include "GeoPlane3D.h"
#include "GeoSphere3D.h"
#include "Kernel.h"
#include "Rect.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "gl_test_support.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"
#include "angles.h"

namespace {

constexpr uint32_t kBackground = 0xFF202830;

class GlFrameTest : public EngineDeviceTest {
 protected:
  void SetUp() override {
    EngineDeviceTest::SetUp();
    plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
    ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, false));
    ASSERT_TRUE(Kernel::Init(&frame_));
    ASSERT_NE(SvrD3D::GetInst()->Get3DDev(), nullptr) << "no OpenGL device";
    ASSERT_EQ(plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev()), nullptr);
  }
  void TearDown() override {
    Kernel::Uninit();  // the device goes before its window
    frame_.Destroy();
    EngineDeviceTest::TearDown();
  }

  void SetCamera() {
    Mat4x4 view, projection, world;
    view.SetView(Vec3D(0.0f, 60.0f, -90.0f), Vec3D(0.0f, 0.0f, 0.0f));
    projection.SetProjection(1.0f, 1000.0f, 60.0f * kPi / 180.0f, 46.8f * kPi / 180.0f);
    SvrPLine* pipeline = SvrPLine::GetInst();
    pipeline->SetTM(SvrPLine::kWorld, &world);
    pipeline->SetTM(SvrPLine::kView, &view);
    pipeline->SetTM(SvrPLine::kProjection, &projection);
  }

  uint32_t At(const std::vector<uint32_t>& frame, int x, int y) const {
    return frame[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
  }
  uint32_t AtWorld(const std::vector<uint32_t>& frame, const Vec3D& p) const {
    const Vec3D s = SvrPLine::GetInst()->WorldToScr(p);
    return At(frame, static_cast<int>(s.x), static_cast<int>(s.y));
  }

  plat::app::FrameWindow frame_;
};

TEST_F(GlFrameTest, DrawsTheGroundRectangleAndTheShapes) {
  SvrD3D* d3d = SvrD3D::GetInst();
  SetCamera();
  d3d->BeginScene();
  d3d->Clear(kBackground);

  Tolm::Rect(-40.0f, 30.0f, 40.0f, -30.0f).Render(0xFFFFFF00, 0.0f);
  GeoAxis3D axes;
  axes.SetAxisLong(25.0f);
  axes.SetGridNumber(5);
  axes.SetGridLength(6.0f);
  axes.SetGrid(true);
  axes.Render(0.0f);
  GeoAABB3D box;
  box.SetPos(-22.0f, 5.0f, 0.0f);
  box.Set(Vec3D(-6, -5, -6), Vec3D(6, 5, 6));
  box.Render(0.0f);
  GeoOBB3D turned;
  turned.Set(6.0f, 4.0f, 3.0f);
  turned.SetPos(22.0f, 4.0f, 0.0f);
  turned.SetColor(0x9F3080FF);
  turned.SetRot(0.0f, 0.6f, 0.0f);
  turned.Render(0.0f);
  GeoSphere3D sphere;
  sphere.SetRad(8.0f);
  sphere.SetPos(0.0f, 8.0f, 20.0f);
  sphere.Render(0.0f);
  GeoCylinder3D lying;
  lying.SetRad(3.0f);
  lying.SetHeight(30.0f);
  lying.SetDir(Vec3D(1.0f, 0.0f, 0.0f));
  lying.SetPos(0.0f, 3.0f, -20.0f);
  lying.Render(0.0f);
  GeoPlane3D triangle(Vec3D(-10, 0.5f, -5), Vec3D(0, 0.5f, 10), Vec3D(10, 0.5f, -5));
  triangle.SetColor(0x80FF40FF);
  triangle.Render(0.0f);
  GeoLine3D(Vec3D(-40, 0, -30), Vec3D(40, 20, 30)).Render(0.0f);

  d3d->EndScene();
  std::vector<uint32_t> frame;
  ASSERT_TRUE(d3d->GetBgSurf()->Read(&frame));
  d3d->Flip();
  ASSERT_EQ(frame.size(), 800u * 600u);

  EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "d3d_engine_frame.png", 800, 600, frame));

  using gfx_test::Near;
  using gfx_test::Rgb;
  // The corner of the screen shows the cleared background.
  EXPECT_TRUE(Near(At(frame, 2, 2), Rgb{0x20, 0x28, 0x30}, 8));
  // The translucent red box over the background, from its centre outwards.
  const gfx_test::Rgb boxed = gfx_test::ToRgb(AtWorld(frame, Vec3D(-22.0f, 5.0f, 0.0f)));
  EXPECT_GT(boxed.r, 0x80);
  EXPECT_LT(boxed.g, 0x40);
  // The blue oriented box.
  const gfx_test::Rgb turnedColour = gfx_test::ToRgb(AtWorld(frame, Vec3D(22.0f, 4.0f, 0.0f)));
  EXPECT_GT(turnedColour.b, 0xA0);
  EXPECT_LT(turnedColour.r, 0x60);
  // The translucent magenta triangle on the ground, between the grid lines.
  const gfx_test::Rgb tri = gfx_test::ToRgb(AtWorld(frame, Vec3D(-3.0f, 0.5f, 3.0f)));
  EXPECT_GT(tri.r, 0x80);
  EXPECT_GT(tri.b, 0x80);
  EXPECT_LT(tri.g, 0x60);

  // The yellow outline and the white wireframes put many pixels on screen.
  size_t yellow = 0, white = 0;
  for (uint32_t pixel : frame) {
    if (Near(pixel, Rgb{0xFF, 0xFF, 0x00}, 16)) ++yellow;
    if (Near(pixel, Rgb{0xFF, 0xFF, 0xFF}, 16)) ++white;
  }
  EXPECT_GT(yellow, 400u);
  EXPECT_GT(white, 1000u);
}

}  // namespace
