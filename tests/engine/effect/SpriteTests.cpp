// The sprite emitter: frames on the sheet, frame timing, sizes, turning,
// flat and upright quads, spline layouts, what Render hands the device.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EffectTestSupport.h"
#include "EmitterSprite.h"
#include "SplineWriter.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "platform/gfx/device.h"
#include "platform/gfx/recording.h"

namespace {

using effect_test::EffectTest;

void Still(EmitterSprite& s, int total, int life) {
  s.SetTotalParticles(total);
  s.SetBirthRate(total);
  s.SetBirthSkip(0);
  s.SetLife(life);
  s.SetStartColor4(255);
  s.SetEndColor4(255);
  s.SetHeight(5.0f);
  s.SetWidth(3.0f);
  ASSERT_TRUE(s.Create(nullptr));
}

TEST_F(EffectTest, AFrameMapsToItsCellOfTheSheet) {
  EmitterSprite sprite;
  sprite.SetTexInRow(4);
  sprite.SetTexStart(6);
  sprite.SetTexEnd(6);
  sprite.CalculateTex();
  Still(sprite, 1, 100);
  sprite.Update(0.0f, nullptr);
  const std::vector<CVtx3D>& v = sprite.GetVertices();
  EXPECT_EQ(v[0].m_vTex, Vec2D(0.5f, 0.25f));   // TL: column 2, row 1
  EXPECT_EQ(v[5].m_vTex, Vec2D(0.75f, 0.5f));   // BR
  EXPECT_EQ(v[3].m_vTex, v[1].m_vTex);          // the copies
  EXPECT_EQ(v[4].m_vTex, v[2].m_vTex);
  sprite.SetTexInRow(0);  // no row of no frames: taken as one
  EXPECT_EQ(sprite.GetTexInRow(), 1u);
}

TEST_F(EffectTest, FramesAdvanceSoThatTheyRunTexRepeatTimesALife) {
  EmitterSprite sprite;
  sprite.SetTexInRow(2);
  sprite.SetTexStart(0);
  sprite.SetTexEnd(3);
  sprite.SetTexRepeat(2);
  sprite.SetLife(40);
  sprite.CalculateTex();
  EXPECT_EQ(sprite.GetFrameTicks(), 5u);
  Still(sprite, 1, 40);
  std::vector<u32> frames;
  for (int tick = 1; tick <= 16; ++tick) {
    sprite.Update(0.0f, nullptr);
    frames.push_back(sprite.GetParticles()[0].dwFrame);
  }
  // Advances on ticks 6, 11 and 16.
  EXPECT_EQ(frames, (std::vector<u32>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));

  EmitterSprite still;
  still.SetTexStart(2);
  still.SetTexEnd(2);
  still.SetTexRepeat(5);
  still.CalculateTex();
  EXPECT_EQ(still.GetFrameTicks(), 0u);
  EXPECT_EQ(still.GetTexRepeat(), 0u);
}

TEST_F(EffectTest, AFrameRangeSpanningEveryNumberStillGivesAFramePace) {
  EmitterSprite sprite;
  sprite.SetTexStart(0);
  sprite.SetTexEnd(0xFFFFFFFFu);  // 2^32 frames: the count must not wrap to 0
  sprite.SetTexRepeat(1);
  sprite.SetLife(40);
  sprite.CalculateTex();
  EXPECT_EQ(sprite.GetFrameTicks(), 1u);
}

TEST_F(EffectTest, AFirstFramePastTheLastStaysOnTheFirst) {
  EmitterSprite sprite;
  sprite.SetTexStart(9);
  sprite.SetTexEnd(3);
  sprite.SetLife(10);
  sprite.CalculateTex();
  Still(sprite, 1, 10);
  for (int tick = 0; tick < 50; ++tick) {
    sprite.Update(0.0f, nullptr);
    EXPECT_EQ(sprite.GetParticles()[0].dwFrame, 9u);
  }
}

TEST_F(EffectTest, SizesShrinkByTheirStepAndStopAtZero) {
  EmitterSprite sprite;
  sprite.SetSizeVar(-1.0f);
  Still(sprite, 1, 100);
  std::vector<std::pair<float, float>> sizes;
  for (int tick = 1; tick <= 5; ++tick) {
    sprite.Update(0.0f, nullptr);
    sizes.emplace_back(sprite.GetParticles()[0].fHeight, sprite.GetParticles()[0].fWidth);
  }
  using P = std::pair<float, float>;
  EXPECT_EQ(sizes, (std::vector<P>{P(4, 2), P(3, 1), P(2, 0), P(0, 0), P(0, 0)}));
}

TEST_F(EffectTest, AnglesWrapAt360) {
  EmitterSprite sprite;
  sprite.SetRotSpeed(100.0f);
  Still(sprite, 4, 1000);
  for (int tick = 0; tick < 10; ++tick) {
    sprite.Update(0.0f, nullptr);
    for (const _Sprite& s : sprite.GetParticles()) {
      EXPECT_LT(std::fabs(s.fAngle), 360.0f);
      EXPECT_EQ(std::fmod(std::fabs(s.fAngle), 20.0f), 0.0f);  // 400 became 40, never kept
    }
  }
}

TEST_F(EffectTest, AFlatSpriteLiesInTheGroundPlaneAndRenderLeavesIt) {
  EmitterSprite sprite;
  sprite.SetBillBoardZ(true);
  const Vec3D origin(10, 4, -2);
  sprite.SetOrigin(&origin);
  Still(sprite, 1, 100);
  sprite.Update(0.0f, nullptr);
  const std::vector<CVtx3D> before = sprite.GetVertices();
  EXPECT_EQ(before[0].m_vPos, Vec3D(10 - 1.5f, 4, -2 + 2.5f));
  EXPECT_EQ(before[5].m_vPos, Vec3D(10 + 1.5f, 4, -2 - 2.5f));
  sprite.Render(0.0f);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(sprite.GetVertices()[i].m_vPos, before[i].m_vPos);
}

TEST_F(EffectTest, RenderDrawsTwoTrianglesASpriteAndRestoresTheStates) {
  using plat::gfx::RenderState;
  plat::gfx::Device& device = *SvrD3D::GetInst()->Get3DDev();
  plat::gfx::Recording* recording = plat::gfx::GetRecording(device);
  ASSERT_NE(recording, nullptr);
  EmitterSprite sprite;
  sprite.SetBillBoardY(true);
  sprite.SetSrcBlend(true);
  sprite.SetDestBlend(true);
  const Vec3D spread(20, 20, 20);
  sprite.SetOriginVar(&spread);
  Still(sprite, 3, 100);
  sprite.Update(0.0f, nullptr);
  Mat4x4 placed;
  placed.SetTranslate(0, 5, 0);
  sprite.SetTransform(&placed);
  recording->Clear();
  sprite.Render(0.0f);
  const auto draws = recording->Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->type, plat::gfx::PrimitiveType::kTriangleList);
  EXPECT_EQ(draws[0]->primitive_count, 6u);
  EXPECT_EQ(draws[0]->State(RenderState::kSrcBlend), plat::gfx::blend::kOne);
  EXPECT_EQ(draws[0]->State(RenderState::kDestBlend), plat::gfx::blend::kOne);
  EXPECT_EQ(draws[0]->State(RenderState::kZWriteEnable), 0u);
  EXPECT_EQ(draws[0]->world.m[3][1], 5.0f);
  // Upright: each side's two corners share x and z.
  const std::vector<CVtx3D>& v = sprite.GetVertices();
  for (int s = 0; s < 3; ++s) {
    const CVtx3D* q = &v[static_cast<size_t>(6 * s)];
    EXPECT_FLOAT_EQ(q[1].m_vPos.x, q[5].m_vPos.x);
    EXPECT_FLOAT_EQ(q[1].m_vPos.z, q[5].m_vPos.z);
    EXPECT_FLOAT_EQ(q[0].m_vPos.x, q[2].m_vPos.x);
  }
  EXPECT_EQ(device.GetRenderState(RenderState::kZWriteEnable), 1u);
  EXPECT_EQ(device.GetRenderState(RenderState::kCullMode), plat::gfx::cull::kCcw);
  EXPECT_EQ(device.GetRenderState(RenderState::kSrcBlend), plat::gfx::blend::kSrcAlpha);
  EXPECT_EQ(device.GetRenderState(RenderState::kDestBlend), plat::gfx::blend::kInvSrcAlpha);
  EXPECT_EQ(device.GetRenderState(RenderState::kAlphaBlendEnable), 0u);
  EXPECT_EQ(sprite.GetTransform()->m[3][1], 0.0f);
}

TEST_F(EffectTest, ASplineLayoutPutsOneSpriteOnEveryStepthPoint) {
  splinegen::AseShape shape;
  for (int i = 0; i < 10; ++i) shape.points.push_back({static_cast<float>(i), 0, 0});
  shape.storedValue = 2;
  WriteText("ten.ase", splinegen::AseShapeText(shape));
  EmitterSprite sprite;
  sprite.InputParticleSpline(PathOf("ten.ase").c_str());
  sprite.SetSplineAll(true);
  Still(sprite, 1, 1000);
  sprite.SetBirthRate(1);
  sprite.Update(0.0f, nullptr);
  ASSERT_EQ(sprite.GetParticles().size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(sprite.GetParticles()[i].vPos, Vec3D(2.0f * static_cast<float>(i), 0, 0));
  EXPECT_EQ(sprite.GetTotalParticles(), 5);
}

TEST_F(EffectTest, ABurstWaitsHiddenThroughItsDelay) {
  EmitterSprite sprite;
  sprite.SetSplineDelay(30);
  Still(sprite, 2, 5);
  int hiddenTicks = 0;
  for (int tick = 1; tick <= 60; ++tick) {
    sprite.Update(0.0f, nullptr);
    bool anyVisible = false;
    for (const _Sprite& s : sprite.GetParticles()) anyVisible = anyVisible || (s.nColor[3] != 0 && !s.bWaiting);
    if (!anyVisible) ++hiddenTicks;
  }
  EXPECT_GE(hiddenTicks, 30);
  EXPECT_LT(hiddenTicks, 60);
}

// With Repeat n the sprites run n generations (each generation all
// TotalParticles deaths), the last one's dead sprites vanish at once, and the
// tick after the emitter is finished: Update answers false, nothing is drawn.
// Repeat 0 runs for ever, and so, in practice, does the largest count a file
// holds, whose counting down must not overflow.
TEST_F(EffectTest, ASpriteEmitterWithRepeatRunsThatManyGenerationsThenEnds) {
  struct Case {
    unsigned repeat;
    int lastRunningTick;  // 0: not ended within 100 ticks
  } cases[] = {{0, 0}, {1, 6}, {2, 11}, {3, 16}, {0x80000000u, 0}, {0xFFFFFFFFu, 0}};
  plat::gfx::Recording& rec = *plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repeat);
    EmitterSprite sprite;
    sprite.SetRepeat(c.repeat);
    Still(sprite, 2, 5);
    int tick = 0;
    while (tick < 100 && sprite.Update(0.0f, nullptr)) {
      ++tick;
      if (c.lastRunningTick != 0 && tick == c.lastRunningTick - 1) {
        // The last generation's deaths: invisible, not reborn.
        for (const CVtx3D& v : sprite.GetVertices()) EXPECT_EQ(v.m_dwColor, 0u);
      }
    }
    if (c.lastRunningTick == 0) {
      EXPECT_EQ(tick, 100);
      EXPECT_FALSE(sprite.IsFinished());
      continue;
    }
    EXPECT_EQ(tick, c.lastRunningTick);
    EXPECT_TRUE(sprite.IsFinished());
    EXPECT_TRUE(sprite.GetParticles().empty());
    rec.Clear();
    sprite.Render(0.0f);
    EXPECT_TRUE(rec.Calls().empty());
  }
}

// Without sprites every tick counts all TotalParticles deaths, so each ends a
// generation: Repeat n finishes after n + 1 ticks, walking a spline or not.
TEST_F(EffectTest, ARepeatingSpriteEmitterWithAnEmptyPoolFinishesAfterRepeatPlusOneTicks) {
  splinegen::AseShape shape;
  for (int i = 0; i < 5; ++i) shape.points.push_back({static_cast<float>(i), 0, 0});
  shape.storedValue = 0;
  WriteText("empty-pool.ase", splinegen::AseShapeText(shape));
  for (bool spline : {false, true}) {
    for (unsigned repeat : {1u, 3u, 0u}) {
      SCOPED_TRACE(testing::Message() << (spline ? "spline" : "free") << ", repeat " << repeat);
      EmitterSprite sprite;
      if (spline) sprite.InputEmitterSpline(PathOf("empty-pool.ase").c_str());
      sprite.SetRepeat(repeat);
      Still(sprite, 0, 5);
      int tick = 0;
      while (tick < 100 && sprite.Update(0.0f, nullptr)) ++tick;
      EXPECT_EQ(tick, repeat == 0 ? 100 : static_cast<int>(repeat) + 1);
      EXPECT_EQ(sprite.IsFinished(), repeat != 0);
    }
  }
}

// The emitter walks its spline a point a tick (life 1: each sprite is reborn
// every tick where the emitter stands); at the last point it pauses
// SplineDelay ticks with its sprites hidden, then a new pass starts from the
// first point with a fresh birth. The trace lists, per tick, the sprite's x,
// "h" when hidden, "-" without sprites, "end" once the emitter is finished.
TEST_F(EffectTest, SplinePassesPauseAtTheLastPointForTheDelay) {
  splinegen::AseShape shape;
  for (int i = 0; i < 5; ++i) shape.points.push_back({static_cast<float>(i), 0, 0});
  shape.storedValue = 0;  // every point
  WriteText("five.ase", splinegen::AseShapeText(shape));
  struct Case {
    unsigned delay;
    unsigned repeat;
    const char* trace;
  } cases[] = {
      {0, 0, "1 2 3 4 0 1 2 3 4 0 1 2"},
      {3, 0, "1 2 3 4 4h 4h 4h - 1 2 3 4"},
      {1, 0, "1 2 3 4 4h - 1 2 3 4 4h -"},
      // Two generations of one sprite: the second one's death ends it where
      // it stood, and the tick after the emitter is finished.
      {0, 2, "1 1 - end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    EmitterSprite sprite;
    sprite.InputEmitterSpline(PathOf("five.ase").c_str());
    sprite.SetSplineDelay(c.delay);
    sprite.SetRepeat(c.repeat);
    Still(sprite, 1, 1);
    std::string trace;
    for (int tick = 1; tick <= 12; ++tick) {
      if (!trace.empty()) trace += ' ';
      if (!sprite.Update(0.0f, nullptr)) {
        trace += "end";
        break;
      }
      if (sprite.GetParticles().empty()) {
        trace += '-';
        continue;
      }
      const _Sprite& s = sprite.GetParticles()[0];
      trace += std::to_string(static_cast<int>(std::lround(s.vPos.x)));
      if (s.nColor[3] == 0) trace += 'h';
    }
    EXPECT_EQ(trace, c.trace);
  }
}

// A turning sprite (RotSpeed or RotVar not 0) is drawn turned about its
// centre by its angle, within its own plane; one that does not turn is drawn
// as the view's right and up vectors place it.
TEST_F(EffectTest, ATurningSpriteIsDrawnTurnedAboutItsCentreByItsAngle) {
  struct Case {
    float rotSpeed, rotVar;
  } cases[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.3f}, {1.2f, 0.2f}};
  Mat4x4 view;
  SvrPLine::GetInst()->GetTM(SvrPLine::kView, &view);
  Vec3D right = view.GetCol(0), up = view.GetCol(1);
  right.Normalize();
  up.Normalize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotSpeed + c.rotVar);
    EmitterSprite sprite;
    sprite.SetRotSpeed(c.rotSpeed);
    sprite.SetRotVar(c.rotVar);
    const Vec3D origin(10, 4, -2);
    sprite.SetOrigin(&origin);
    Still(sprite, 1, 100);
    for (int tick = 0; tick < 3; ++tick) sprite.Update(0.0f, nullptr);
    sprite.Render(0.0f);
    const _Sprite& s = sprite.GetParticles()[0];
    const float angle = s.fAngle;
    if (c.rotSpeed != 0.0f) {
      EXPECT_NE(angle, 0.0f);
    }
    const std::vector<CVtx3D>& v = sprite.GetVertices();
    // Unturned corners: TL = p + U - R, BR = p - U + R.
    const Vec3D r = right * (s.fHeight * 0.5f), u = up * (s.fWidth * 0.5f);
    const Vec3D plain[4] = {u - r, u + r, Vec3D() - u - r, Vec3D() - u + r};
    const int corner[4] = {0, 1, 2, 5};
    const Vec3D normal = r ^ u;
    for (int i = 0; i < 4; ++i) {
      const Vec3D turned = v[static_cast<size_t>(corner[i])].m_vPos - s.vPos;
      const float length = plain[i] * plain[i];
      EXPECT_NEAR(turned * turned, length, 1e-3f) << "corner " << i;
      EXPECT_NEAR(turned * normal, 0.0f, 1e-3f) << "corner " << i;
      EXPECT_NEAR(turned * plain[i], length * std::cos(angle), 1e-3f) << "corner " << i;
    }
    EXPECT_EQ(v[3].m_vPos, v[1].m_vPos);
    EXPECT_EQ(v[4].m_vPos, v[2].m_vPos);
  }
}

TEST_F(EffectTest, ASpriteWithoutATextureSavesItsName) {
  EmitterSprite sprite;
  sprite.SetTexture("/Rc/Sfx/none.png");
  ASSERT_TRUE(sprite.Save(PathOf("bare.eft").c_str()));
  EmitterSprite back;
  ASSERT_TRUE(back.Load(PathOf("bare.eft").c_str()));
  EXPECT_STREQ(back.GetTextureName(), "/Rc/Sfx/none.png");
}

}  // namespace
