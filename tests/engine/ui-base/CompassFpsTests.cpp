// The frame counter on the fake clock, and the compass needle.
#include <gtest/gtest.h>

#include <cmath>

#include "Compass.h"
#include "DevFPS.h"
#include "Font.h"
#include "SvrD3D.h"
#include "UiTestSupport.h"
#include "gl_test_support.h"
#include "platform/sys/clock.h"

namespace {

using ui_test::Box;
using ui_test::FindColour;

class FrameCounter : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    plat::sys::UseFakeClock(0, 0);
  }
};

TEST_F(FrameCounter, CountsTheFramesOfEachPeriodOfJustOverASecond) {
  DevFPS fps;
  plat::sys::AdvanceFakeClock(5000);
  EXPECT_EQ(fps.GetFPS(), 1u) << "the first call ends the period begun at tick 0";
  // From 5000: calls every 100 ms answer 1 until the period is over.
  for (int i = 1; i <= 9; ++i) {
    plat::sys::AdvanceFakeClock(100);
    EXPECT_EQ(fps.GetFPS(), 1u) << i;
  }
  plat::sys::AdvanceFakeClock(100);  // exactly 1000 ms after the period began
  EXPECT_EQ(fps.GetFPS(), 1u);
  plat::sys::AdvanceFakeClock(1);  // 1001 ms: the period ends with its 10 frames and this one
  EXPECT_EQ(fps.GetFPS(), 11u);
  DevFPS copy = fps;
  plat::sys::AdvanceFakeClock(2000);
  EXPECT_EQ(copy.GetFPS(), 1u);
  EXPECT_EQ(fps.GetFPS(), 1u);
}

TEST_F(FrameCounter, DrawsItsFigureInBlueAtTheTopLeft) {
  Start();
  DevFPS fps;
  plat::sys::AdvanceFakeClock(5000);
  fps.GetFPS();
  for (int i = 0; i < 59; ++i) fps.GetFPS();
  plat::sys::AdvanceFakeClock(1001);
  BeginFrame();
  fps.Render();  // the 60th frame of the period
  EndFrame();
  const std::vector<uint32_t> frame = ReadFrame();
  Snapshot("fps", frame);
  const Box blue = FindColour(frame, DevFPS::kColour, 100);
  ASSERT_FALSE(blue.Empty());
  EXPECT_LE(blue.left, 2);
  EXPECT_LE(blue.top, 3);
  EXPECT_NEAR(blue.right + 1, Font::GetInst()->GetTextWidth("60 FPS"), 3);
  EXPECT_FALSE(FindColour(frame, 0xFF000000, 40).Empty()) << "with the font's shadow";
}

class CompassTest : public ui_test::UiTest {};

TEST_F(CompassTest, TheNeedleTurnsWithTheDirection) {
  Start();
  Compass compass;
  ASSERT_TRUE(compass.Create());
  const float h = 85.0f;  // half the square
  const struct {
    Vec3D direction;
    // Top-left corner of the needle quad, relative to the centre (735, 65).
    float dx, dy;
  } cases[] = {
      {Vec3D(0.0f, 0.0f, 1.0f), -h, -h},   // upright
      {Vec3D(1.0f, 0.0f, 0.0f), h, -h},    // a quarter turn clockwise
      {Vec3D(0.0f, 0.0f, -3.0f), h, h},    // half a turn
      {Vec3D(-2.0f, 5.0f, 0.0f), -h, h},   // a quarter turn counter-clockwise; y is ignored
  };
  for (const auto& c : cases) {
    BeginFrame();
    compass.Render(c.direction);
    EndFrame();
    const BVtx3D* needle = compass.GetNeedleQuad();
    EXPECT_NEAR(needle[0].m_vPos.x, 735.0f + c.dx, 1e-3f) << c.direction.x << "," << c.direction.z;
    EXPECT_NEAR(needle[0].m_vPos.y, 65.0f + c.dy, 1e-3f) << c.direction.x << "," << c.direction.z;
  }
  const BVtx3D* frame_quad = compass.GetFrameQuad();
  EXPECT_FLOAT_EQ(frame_quad[0].m_vPos.x, 650.0f);
  EXPECT_FLOAT_EQ(frame_quad[0].m_vPos.y, -20.0f);
  EXPECT_FLOAT_EQ(frame_quad[3].m_vPos.x, 820.0f);
  EXPECT_FLOAT_EQ(frame_quad[3].m_vPos.y, 150.0f);

  // Pointing along +x the red needle lies right of the centre.
  BeginFrame();
  compass.Render(Vec3D(1.0f, 0.0f, 0.0f));
  EndFrame();
  const std::vector<uint32_t> frame = ReadFrame();
  Snapshot("compass-east", frame);
  const Box needle = FindColour(frame, 0xFFE02020, 48);
  ASSERT_FALSE(needle.Empty());
  EXPECT_GE(needle.left, 733);
  EXPECT_GT(needle.right, 780);
  EXPECT_NEAR((needle.top + needle.bottom) / 2.0, 65.0, 6.0);
  const Box ring = FindColour(frame, 0xFFD0B060, 48);
  ASSERT_FALSE(ring.Empty());
  EXPECT_LT(ring.left, 670);
}

}  // namespace
