// One frame of each demo effect, drawn offscreen on OpenGL from the data
// set's files, saved under build/effect-snapshots for a person to look at;
// the weather (rain, snow) placed and framed as the level shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GlKernelTest.h"
#include "Camera.h"
#include "EffectTestSupport.h"
#include "EmitterPoint.h"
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

// The weather as the level shows it: the effect follows a point on the
// ground through its transform (the entity's placing, not the emitter's
// origin), its particles are born above that point and fall through the
// space the camera sees round it. Two in three are above the ground and in
// view, and they cover a good part of the frame.
TEST_F(EffectFrameTest, WeatherFallsThroughTheViewAboveTheGround) {
  const struct {
    const char* file;
    int minLit;
  } kWeathers[] = {{"Rain", 1500}, {"Snow", 4000}};
  SvrD3D* d3d = SvrD3D::GetInst();
  Camera* camera = Camera::GetInst();
  for (const auto& w : kWeathers) {
    SCOPED_TRACE(w.file);
    RcEffect effect;
    ASSERT_TRUE(effect.Load(std::string("/Rc/Sfx/") + w.file + ".eft"));
    const Vec3D ground(0.0f, 0.0f, 0.0f);
    // Long enough for the first particles to have reached the ground.
    for (int tick = 0; tick < 300; ++tick) {
      effect.Update(0.0f, nullptr, Vec3D(1.0f, 0.0f, 0.0f), ground, 1);
      effect.Update(0.05f, nullptr);
    }
    std::vector<Vec3D> live;
    if (auto* sprite = dynamic_cast<EmitterSprite*>(effect.GetEmitter())) {
      for (const _Sprite& p : sprite->GetParticles()) {
        if (p.nLife > 0) live.push_back(p.vPos);
      }
    } else if (auto* point = dynamic_cast<EmitterPoint*>(effect.GetEmitter())) {
      for (const _Point& p : point->GetParticles()) {
        if (p.nLife > 0) live.push_back(p.vPos);
      }
    }
    ASSERT_GT(live.size(), 100u);
    size_t above = 0;
    for (const Vec3D& at : live) above += at.y >= ground.y ? 1 : 0;
    EXPECT_GE(above * 3, live.size() * 2) << above << " of " << live.size() << " above the ground";

    // The camera of play looks down on the followed point from behind.
    camera->SetPos(Vec3D(0, 70, -170));
    camera->SetAt(Vec3D(0, 45, 0));
    camera->Update(0.0f, nullptr);
    d3d->BeginScene();
    d3d->Clear(kBackground);
    effect.Render(0.0f);
    const std::vector<uint32_t> frame = FinishFrame();
    ASSERT_EQ(frame.size(), 800u * 600u);
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, std::string("weather_") + w.file + ".png", 800, 600,
                                           frame));
    int lit = 0, litTop = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
      const bool on = !gfx_test::Near(frame[i], gfx_test::ToRgb(kBackground), 40);
      lit += on ? 1 : 0;
      litTop += on && i < frame.size() / 2 ? 1 : 0;
    }
    EXPECT_GE(lit, w.minLit);
    EXPECT_GE(litTop * 4, lit) << "falling from above, not only near the ground";
    EXPECT_LT(lit, 800 * 600 / 2);  // weather, not a flood
  }
}

}  // namespace
