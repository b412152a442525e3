// The demo village on the valley drawn offscreen on OpenGL, with light fog
// and rain: huts, the well, trees, grass and the campfire where the object
// layer puts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera.h"
#include "EntBase.h"
#include "Fog.h"
#include "GlKernelTest.h"
#include "RcSilver.h"
#include "SvrD3D.h"
#include "SvrLand.h"
#include "SvrPLine.h"
#include "Weather.h"
#include "gl_test_support.h"

namespace {

// ARGB sky colour. It clears each frame, and with its alpha masked off it is also the fog colour,
// so far terrain fades into the sky.
constexpr uint32_t kVillageSky = 0xFF8FB8E0;

// Copies the demo land, world, effect and weather files before the kernel starts, so the loads
// that follow find them.
class VillageFrameTest : public GlKernelTest {
 protected:
  void BeforeStart() override { CopyDemoData({"Rc/Land", "Rc/World", "Rc/Sfx", "Rc/Weather.ini"}); }
  // Projects a world point to an 800 x 600 screen position and reads that pixel row by row. A
  // point off the screen returns 0, which callers treat as a miss.
  static uint32_t Pixel(const std::vector<uint32_t>& frame, const Vec3D& world) {
    const Vec3D s = SvrPLine::GetInst()->WorldToScr(world);
    if (s.x < 0 || s.y < 0 || s.x >= 800 || s.y >= 600) return 0;
    return frame[static_cast<size_t>(s.y) * 800 + static_cast<size_t>(s.x)];
  }
};

// The counts come from the demo object layer. Grass is only checked as more than 3, since its
// exact count is not fixed here.
TEST_F(VillageFrameTest, TheVillageStandsOnTheValleyInFogAndRain) {
  ASSERT_NO_FATAL_FAILURE(LoadDemoValley());
  SvrLand* land = SvrLand::GetInst();
  RcSilver* village = land->GetSilver();
  ASSERT_NE(village, nullptr);
  EXPECT_EQ(village->Get_Num(RcSilver::kBld), 2);
  EXPECT_EQ(village->Get_Num(RcSilver::kMapObj), 3);
  EXPECT_EQ(village->Get_Num(RcSilver::kTree), 7);
  EXPECT_GT(village->Get_Num(RcSilver::kGrass), 3);
  EXPECT_EQ(village->Get_Num(RcSilver::kStaticEffect), 1);

  // The fog is set up once, but Create inside every pass applies it again, because Set_Mode(0) at
  // the end of each pass switches it off.
  Fog fog;
  fog.Set_StartEnd(250.0f, 900.0f);
  fog.Set_Color(kVillageSky & 0x00FFFFFFu);
  Weather weather;
  ASSERT_TRUE(weather.Create(nullptr));
  ASSERT_TRUE(weather.SetMode(0));

  Camera* camera = Camera::GetInst();
  const Vec3D at(360.0f, land->Get_Y(360.0f, 215.0f), 215.0f);
  camera->SetAt(at);
  camera->SetPos(Vec3D(340.0f, at.y + 120.0f, 20.0f));
  camera->Update(0.0f, nullptr);
  SvrD3D* d3d = SvrD3D::GetInst();
  std::vector<uint32_t> frame;
  // Twelve passes of 0.05 s each, about 0.6 s in all, give the campfire and the rain time to build
  // up before the last frame is checked.
  for (int pass = 0; pass < 12; ++pass) {  // the fire and the rain need a few frames to fill
    d3d->BeginScene();
    d3d->Clear(kVillageSky);
    fog.Create(nullptr);
    land->Render(0u);
    for (unsigned char kind : {RcSilver::kBld, RcSilver::kMapObj, RcSilver::kTree, RcSilver::kGrass,
                               RcSilver::kStaticEffect}) {
      for (int i = 0; i < village->Get_Num(kind); ++i) village->Get(kind, static_cast<unsigned>(i))->Render(0.05f);
    }
    weather.Update(0.05f, nullptr);
    weather.Render(at, 0.05f);
    fog.Set_Mode(0);
    frame = FinishFrame();
    EXPECT_FALSE(frame.empty());
  }
  ASSERT_EQ(frame.size(), 800u * 600u);
  EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "village.png", 800, 600, frame));

  // The middle hut's roof is red-brown; a pine's crown is green.
  EntBase* hut = village->Get(RcSilver::kBld, 1);
  // Samples 22 units above and 8 toward -z from the middle hut's origin, where the roof should be.
  // The red channel must beat green by more than 20.
  const gfx_test::Rgb roof = gfx_test::ToRgb(Pixel(frame, hut->GetPos() + Vec3D(0.0f, 22.0f, -8.0f)));
  EXPECT_GT(roof.r, roof.g + 20) << "no roof where the hut stands";
  int greenCrowns = 0;
  for (int i = 0; i < village->Get_Num(RcSilver::kTree); ++i) {
    EntBase* pine = village->Get(RcSilver::kTree, static_cast<unsigned>(i));
    const uint32_t at_crown = Pixel(frame, pine->GetPos() + Vec3D(0.0f, 22.0f, 0.0f));
    const gfx_test::Rgb crown = gfx_test::ToRgb(at_crown);
    // A crown counts only when it is on screen and green beats both red and blue by more than 30.
    // Needing just 2 of the 7 trees allows for crowns that are hidden or off screen.
    if (at_crown != 0 && crown.g > crown.r + 30 && crown.g > crown.b + 30) ++greenCrowns;
  }
  EXPECT_GE(greenCrowns, 2) << "no crowns where the trees stand";
}

}  // namespace
