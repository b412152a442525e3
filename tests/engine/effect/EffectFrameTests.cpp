// One frame of each demo effect, drawn offscreen on OpenGL from the data
// set's files, saved under build/effect-snapshots for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GlKernelTest.h"
#include "Camera.h"
#include "EffectTestSupport.h"
#include "EmitterSprite.h"
#include "RcEffect.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "gl_test_support.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"

namespace {

constexpr uint32_t kBackground = 0xFF101820;

class EffectFrameTest : public GlKernelTest {
 protected:
  void BeforeStart() override { CopyDemoData({"Rc/Sfx"}); }
  void SetUp() override {
    GlKernelTest::SetUp();
    plat::sys::SeedRandom(7);
  }
};

struct Shot {
  const char* file;
  int ticks;
  Vec3D eye, at;
  int minLit;  // pixels well away from the background
};

TEST_F(EffectFrameTest, EachDemoEffectDrawsAVisibleFrame) {
  const Shot shots[] = {
      {"Glow", 40, {0, 10, -60}, {0, 0, 0}, 400},
      {"HitSpark", 4, {0, 5, -50}, {0, 0, 0}, 100},
      {"MagicBolt", 20, {0, 15, -50}, {0, 0, 0}, 400},
      {"Rain", 40, {0, 40, -220}, {0, 40, 0}, 200},
      {"Snow", 80, {0, 40, -220}, {0, 40, 0}, 20},  // one-pixel points
      {"Fire", 40, {0, 15, -60}, {0, 10, 0}, 400},
  };
  SvrD3D* d3d = SvrD3D::GetInst();
  Camera* camera = Camera::GetInst();
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    RcEffect effect;
    ASSERT_TRUE(effect.Load(std::string("/Rc/Sfx/") + shot.file + ".eft"));
    ASSERT_TRUE(effect.HasObject());
    if (auto* sprite = dynamic_cast<EmitterSprite*>(effect.GetEmitter())) {
      ASSERT_NE(sprite->GetTexture(), nullptr);
      EXPECT_EQ(sprite->GetTexture()->GetWidth(), 128u);  // the sheet, not a stand-in
    }
    camera->SetPos(shot.eye);
    camera->SetAt(shot.at);
    camera->Update(0.0f, nullptr);
    effect.SetPos(0, 0, 0);
    for (int tick = 0; tick < shot.ticks; ++tick) effect.Update(0.05f, nullptr);
    d3d->BeginScene();
    d3d->Clear(kBackground);
    effect.Render(0.0f);
    const std::vector<uint32_t> frame = FinishFrame();
    ASSERT_EQ(frame.size(), 800u * 600u);
    const std::string picture = std::string("effect_") + shot.file + ".png";
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, picture, 800, 600, frame));
    int lit = 0;
    for (uint32_t pixel : frame) lit += gfx_test::Near(pixel, gfx_test::ToRgb(kBackground), 40) ? 0 : 1;
    EXPECT_GE(lit, shot.minLit);
    EXPECT_LT(lit, 800 * 600 / 2);  // an effect, not a flood
  }
}

}  // namespace
