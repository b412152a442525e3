// Point, streak and ASE drawing change the blend, depth writes and culling
// for their own draw only: afterwards every render state and the world
// transform are what they were before, whichever blend the effect drew
// with, so whatever is drawn next is not drawn blended or two-sided.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "EffectTestSupport.h"
#include "EffectWriters.h"
#include "EmitterPoint.h"
#include "RcASE.h"
#include "SvrD3D.h"
#include "platform/gfx/recording.h"

namespace {

using effect_test::EffectTest;
using plat::gfx::RenderState;

struct DeviceState {
  std::array<uint32_t, plat::gfx::kRenderStateLimit> states{};
  plat::gfx::Matrix world{};
};

DeviceState Capture(const plat::gfx::Device& device) {
  DeviceState s;
  for (uint32_t i = 0; i < plat::gfx::kRenderStateLimit; ++i) s.states[i] = device.GetRenderState(static_cast<RenderState>(i));
  s.world = device.GetTransform(plat::gfx::TransformKind::kWorld);
  return s;
}

// The states that differ, by number, for a readable failure.
std::string Differences(const DeviceState& before, const DeviceState& after) {
  std::string text;
  for (uint32_t i = 0; i < plat::gfx::kRenderStateLimit; ++i) {
    if (before.states[i] != after.states[i]) {
      text += " state " + std::to_string(i) + ": " + std::to_string(before.states[i]) + " -> " +
              std::to_string(after.states[i]);
    }
  }
  if (std::memcmp(&before.world, &after.world, sizeof before.world) != 0) text += " world transform";
  return text;
}

// An emitter with live particles, born and moved a few ticks away from its
// origin, drawn through a moved world transform.
void Ready(EmitterBase& e, bool srcOne, bool destOne) {
  e.SetTotalParticles(4);
  e.SetBirthRate(4);
  e.SetLife(1000);
  e.SetSpeed(1.0f);
  e.SetSrcBlend(srcOne);
  e.SetDestBlend(destOne);
  e.Create(nullptr);
  Mat4x4 moved;
  moved.SetTranslate(5, 6, 7);
  e.SetTransform(&moved);
  for (int tick = 0; tick < 3; ++tick) e.Update(0.0f, nullptr);
}

class DrawStateTest : public EffectTest {
 protected:
  plat::gfx::Device& Device() { return *SvrD3D::GetInst()->Get3DDev(); }
  plat::gfx::Recording& Rec() { return *plat::gfx::GetRecording(Device()); }

  // Draws once and checks that it drew blended with the expected factors,
  // then that the device is left as it was found.
  void ExpectRestored(const std::string& what, const std::function<void()>& draw, uint32_t src, uint32_t dest) {
    SCOPED_TRACE(what);
    const DeviceState before = Capture(Device());
    Rec().Clear();
    draw();
    const auto draws = Rec().Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->State(RenderState::kAlphaBlendEnable), 1u);
    EXPECT_EQ(draws[0]->State(RenderState::kSrcBlend), src);
    EXPECT_EQ(draws[0]->State(RenderState::kDestBlend), dest);
    EXPECT_EQ(Differences(before, Capture(Device())), "");
  }
};

TEST_F(DrawStateTest, PointsAndStreaksLeaveTheDeviceAsTheyFoundIt) {
  namespace blend = plat::gfx::blend;
  ASSERT_NE(plat::gfx::GetRecording(Device()), nullptr);
  struct Case {
    bool srcOne, destOne;
    uint32_t src, dest;
  } cases[] = {{false, false, blend::kSrcAlpha, blend::kInvSrcAlpha},
               {true, true, blend::kOne, blend::kOne},
               {true, false, blend::kOne, blend::kInvSrcAlpha}};
  for (const Case& c : cases) {
    const std::string blendName = std::to_string(c.srcOne) + "/" + std::to_string(c.destOne);
    EmitterPoint point;
    Ready(point, c.srcOne, c.destOne);
    ExpectRestored("points " + blendName, [&] { point.Render(0.0f); }, c.src, c.dest);
    EmitterStreak streak;
    Ready(streak, c.srcOne, c.destOne);
    ExpectRestored("streaks " + blendName, [&] { streak.Render(0.0f); }, c.src, c.dest);
  }
}

TEST_F(DrawStateTest, AnAseModelLeavesTheDeviceAsItFoundIt) {
  namespace blend = plat::gfx::blend;
  effectgen::AseModel model;
  model.objects.push_back(effectgen::Ring(1.0f, 2.0f, 4));
  struct Case {
    u8 src, dest;
    uint32_t srcFactor, destFactor;
  } cases[] = {{1, 1, blend::kOne, blend::kOne}, {0, 0, blend::kSrcAlpha, blend::kInvSrcAlpha}};
  for (const Case& c : cases) {
    RcASE ase;
    ASSERT_TRUE(ase.ImportText(effectgen::AseText(model)));
    ase.SetBlend(c.src, c.dest);
    Mat4x4 moved;
    moved.SetTranslate(5, 6, 7);
    ase.SetTransform(&moved);
    ASSERT_TRUE(ase.Update(0.03f, nullptr));
    ExpectRestored("ase " + std::to_string(c.src) + "/" + std::to_string(c.dest), [&] { ase.Render(0.0f); },
                   c.srcFactor, c.destFactor);
    // The model itself draws without depth writes and from both sides.
    const auto draws = Rec().Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->State(RenderState::kZWriteEnable), 0u);
    EXPECT_EQ(draws[0]->State(RenderState::kCullMode), plat::gfx::cull::kNone);
  }
}

}  // namespace
