// Fog modes and the weather's effects on the recording device.
#include <gtest/gtest.h>

#include <cstring>

#include "EntEffect.h"
#include "Fog.h"
#include "MgrRc.h"
#include "RcEffect.h"
#include "SvrD3D.h"
#include "Weather.h"
#include "WorldTestSupport.h"
#include "platform/gfx/device.h"

namespace {

using plat::gfx::RenderState;
using world_test::WorldTest;

// Reads render states back from the device so each test checks what Fog and Weather actually
// applied.
class FogWeatherTest : public WorldTest {
 protected:
  // Goes through the SvrD3D singleton's device, so it sees the state left by whatever code set it
  // last.
  static u32 State(RenderState s) { return SvrD3D::GetInst()->Get3DDev()->GetRenderState(s); }
  // The device keeps float states as their bit pattern in a u32. memcpy turns those bits back into
  // the float without an aliasing cast, so a stored 3.0f reads as 3.0f.
  static float FloatState(RenderState s) {
    const u32 bits = State(s);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
};

// Create alone must enable linear table fog from 3 to 40 in grey 0x777777. Later calls must change
// only the states their mode governs.
TEST_F(FogWeatherTest, FogStartsLinearAndSwitchesModes) {
  Fog fog;
  ASSERT_TRUE(fog.Create(nullptr));
  EXPECT_EQ(State(RenderState::kFogEnable), 1u);
  EXPECT_EQ(State(RenderState::kFogTableMode), plat::gfx::fog::kLinear);
  EXPECT_FLOAT_EQ(FloatState(RenderState::kFogStart), 3.0f);
  EXPECT_FLOAT_EQ(FloatState(RenderState::kFogEnd), 40.0f);
  EXPECT_EQ(State(RenderState::kFogColor), 0x00777777u);

  // The density is set while the fog is linear, so it is not applied yet. Mode 1 writes 1.0 over
  // it, and mode 2 then brings the kept 0.5 back, as the next checks show.
  fog.Set_Density(0.5f);
  fog.Set_Mode(1);
  EXPECT_FLOAT_EQ(FloatState(RenderState::kFogDensity), 1.0f) << "linear fog sets density 1.0";
  fog.Set_Mode(2);
  EXPECT_EQ(State(RenderState::kFogTableMode), plat::gfx::fog::kExp);
  EXPECT_FLOAT_EQ(FloatState(RenderState::kFogDensity), 0.5f);
  fog.Set_Mode(3);
  EXPECT_EQ(State(RenderState::kFogTableMode), plat::gfx::fog::kExp2);
  // Mode 7 is stored, since GetMode reports it, but it matches no table mode, so kExp2 from the
  // call before stays on the device.
  fog.Set_Mode(7);
  EXPECT_EQ(fog.GetMode(), 7);
  EXPECT_EQ(State(RenderState::kFogTableMode), plat::gfx::fog::kExp2) << "an unknown mode changes no state";
  fog.Set_StartEnd(10.0f, 300.0f);
  fog.Set_Color(0x00A0B0C0u);
  EXPECT_FLOAT_EQ(FloatState(RenderState::kFogEnd), 300.0f);
  EXPECT_EQ(State(RenderState::kFogColor), 0x00A0B0C0u);
  // Mode 0 switches fog off. Switching it back on with mode 1 and then calling Destroy must leave
  // fog disabled, as the last check shows.
  fog.Set_Mode(0);
  EXPECT_EQ(State(RenderState::kFogEnable), 0u);
  fog.Set_Mode(1);
  fog.Destroy();
  EXPECT_EQ(State(RenderState::kFogEnable), 0u);
}

// With the description written, mode 0 gives the rain effect and mode 1 the snow effect. Mode 2 is
// accepted but keeps snow, and mode 3 is refused.
TEST_F(FogWeatherTest, WeatherSwitchesBetweenItsEffects) {
  WriteIni(Weather::kDescPath, worldwrite::WeatherIni());
  Weather weather;
  ASSERT_TRUE(weather.Create(nullptr));
  EntDynamicEffect* effect = weather.GetEffect();
  ASSERT_NE(effect, nullptr);
  MgrRc* rc = MgrRc::GetInst();
  // The effects are compared by pointer with the resource MgrRc returns for the same group and
  // path, so Weather must use the shared resource rather than a copy of it.
  EXPECT_EQ(effect->GetCurEffect(), rc->GetRc(Weather::kGroup, "/Rc/Sfx/Rain.eft", RcType::kEffect));
  EXPECT_TRUE(weather.SetMode(1));
  EXPECT_EQ(effect->GetCurEffect(), rc->GetRc(Weather::kGroup, "/Rc/Sfx/Snow.eft", RcType::kEffect));
  EXPECT_TRUE(weather.SetMode(2)) << "a mode the list lacks keeps the current effect";
  EXPECT_EQ(effect->GetCurEffect(), rc->GetRc(Weather::kGroup, "/Rc/Sfx/Snow.eft", RcType::kEffect));
  EXPECT_FALSE(weather.SetMode(3));
  EXPECT_TRUE(weather.SetMode(0));
  EXPECT_TRUE(weather.Update(0.1f, nullptr));
  weather.Render(Vec3D(100.0f, 50.0f, 100.0f), 0.1f);
}

// With no description file, Create still succeeds and leaves no current effect. SetMode, Update
// and Render must then all run on that empty effect without failing.
TEST_F(FogWeatherTest, WithoutItsDescriptionTheWeatherShowsNothing) {
  Weather weather;
  EXPECT_TRUE(weather.Create(nullptr));
  EXPECT_EQ(weather.GetEffect()->GetCurEffect(), nullptr);
  EXPECT_TRUE(weather.SetMode(1));
  EXPECT_TRUE(weather.Update(0.1f, nullptr));
  weather.Render(Vec3D(), 0.1f);
}

}  // namespace
