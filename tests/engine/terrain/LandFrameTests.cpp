// The demo land drawn offscreen on OpenGL from two camera positions: over
// the pond from the south-west, and along the path to the walled yard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera.h"
#include "Kernel.h"
#include "GlKernelTest.h"
#include "SvrD3D.h"
#include "SvrLand.h"
#include "SvrPLine.h"
#include "gl_test_support.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"

namespace {

constexpr uint32_t kSky = 0xFF8FB8E0;

class LandFrameTest : public GlKernelTest {
 protected:
  // The demo land as the build wrote it, at its engine paths.
  void BeforeStart() override { CopyDemoData({"Rc/Land"}); }
  std::vector<uint32_t> Frame(const Vec3D& eye, const Vec3D& at) {
    Camera* camera = Camera::GetInst();
    camera->SetAt(at);
    camera->SetPos(eye);
    camera->Update(0.0f, nullptr);
    SvrD3D* d3d = SvrD3D::GetInst();
    std::vector<uint32_t> frame;
    for (int pass = 0; pass < 2; ++pass) {  // the second frame shows the see-through marks
      d3d->BeginScene();
      d3d->Clear(kSky);
      SvrLand::GetInst()->Render(0u);
      frame = FinishFrame();
      EXPECT_FALSE(frame.empty());
    }
    return frame;
  }
  static uint32_t At(const std::vector<uint32_t>& frame, const Vec3D& world) {
    const Vec3D s = SvrPLine::GetInst()->WorldToScr(world);
    if (s.x < 0 || s.y < 0 || s.x >= 800 || s.y >= 600) return 0;
    return frame[static_cast<size_t>(s.y) * 800 + static_cast<size_t>(s.x)];
  }
};

TEST_F(LandFrameTest, TheValleySeenFromTwoPlaces) {
  ASSERT_NO_FATAL_FAILURE(LoadDemoValley());
  SvrLand* land = SvrLand::GetInst();
  ASSERT_EQ(land->m_pHeader->wN, 41);


  // Over the pond from the south-west: water in the middle, grass around.
  const Vec3D pond(400, 0, 400);
  std::vector<uint32_t> first = Frame(Vec3D(160, 300, 60), pond);
  ASSERT_EQ(first.size(), 800u * 600u);
  EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "valley_pond.png", 800, 600, first));
  const gfx_test::Rgb water = gfx_test::ToRgb(At(first, Vec3D(400, -1, 400)));
  EXPECT_GT(water.b, water.r + 30) << "the pond is not blue";
  const gfx_test::Rgb grass = gfx_test::ToRgb(At(first, Vec3D(300, land->Get_Y(300, 560), 560)));
  EXPECT_GT(grass.g, grass.r) << "the meadow is not green";
  EXPECT_GT(grass.g, grass.b);

  // Along the path from the east, low, toward the walled yard.
  const Vec3D yard(200, land->Get_Y(200, 300), 300);
  std::vector<uint32_t> second = Frame(Vec3D(420, 110, 200), yard);
  EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "valley_yard.png", 800, 600, second));
  const gfx_test::Rgb path = gfx_test::ToRgb(At(second, Vec3D(240, land->Get_Y(240, 240), 240)));
  EXPECT_GT(path.r, path.b + 30) << "the path is not brown";
  EXPECT_TRUE(gfx_test::Near(second[2 * 800 + 400], gfx_test::ToRgb(kSky), 8)) << "the sky above the valley";
  EXPECT_NE(first, second);
}

}  // namespace
