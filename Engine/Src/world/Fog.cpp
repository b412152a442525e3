/*
 * Keeps the fog settings (start, end, density, colour and mode) and pushes each change straight to
 * the device's render states. Create turns fog on in linear mode with the stored start, end and
 * colour. Set_Mode chooses off, linear, exp or exp2 and pushes the stored values again. Destroy
 * turns fog off.
 */
#include "Fog.h"

#include <cstring>

#include "SvrD3D.h"
#include "platform/gfx/device.h"

namespace {

using plat::gfx::RenderState;

void SetFloat(RenderState state, float value) {
  u32 bits = 0;
  // The render state takes a 32-bit integer, so the float's bit pattern is copied in unchanged
  // rather than converted.
  std::memcpy(&bits, &value, sizeof bits);
  SvrD3D::GetInst()->SetRenderState(state, bits);
}

}  // namespace

Fog::~Fog() { Destroy(); }

bool Fog::Create(void*) {
  // Create always turns on linear fog, whatever m_nMode holds, and it does not push the density.
  SvrD3D::GetInst()->SetRenderState(RenderState::kFogEnable, 1);
  SvrD3D::GetInst()->SetRenderState(RenderState::kFogTableMode, plat::gfx::fog::kLinear);
  SetFloat(RenderState::kFogStart, m_fStart);
  SetFloat(RenderState::kFogEnd, m_fEnd);
  SvrD3D::GetInst()->SetRenderState(RenderState::kFogColor, m_dwColor);
  return true;
}

void Fog::Destroy() { Set_Mode(0); }

// The values are pushed even while fog is off, so they are in place when a mode turns it on.
void Fog::Set_StartEnd(float start, float end) {
  m_fStart = start;
  m_fEnd = end;
  SetFloat(RenderState::kFogStart, start);
  SetFloat(RenderState::kFogEnd, end);
}

void Fog::Set_Density(float density) {
  m_fDensity = density;
  SetFloat(RenderState::kFogDensity, density);
}

void Fog::Set_Color(unsigned long colour) {
  m_dwColor = static_cast<u32>(colour);
  SvrD3D::GetInst()->SetRenderState(RenderState::kFogColor, m_dwColor);
}

void Fog::Set_Mode(int mode) {
  m_nMode = mode;
  // Modes 1, 2 and 3 map to linear, exponential and squared exponential fog; mode 0 only turns fog
  // off.
  static constexpr u32 kTableModes[] = {0, plat::gfx::fog::kLinear, plat::gfx::fog::kExp, plat::gfx::fog::kExp2};
  if (mode == 0) {
    SvrD3D::GetInst()->SetRenderState(RenderState::kFogEnable, 0);
    return;
  }
  // An out-of-range mode is still stored in m_nMode, but it changes no render state.
  if (mode < 0 || mode > 3) return;
  SvrD3D::GetInst()->SetRenderState(RenderState::kFogEnable, 1);
  SvrD3D::GetInst()->SetRenderState(RenderState::kFogTableMode, kTableModes[mode]);
  SetFloat(RenderState::kFogStart, m_fStart);
  SetFloat(RenderState::kFogEnd, m_fEnd);
  // Linear fog ignores the density; it is set to 1.0 for it by design.
  SetFloat(RenderState::kFogDensity, mode == 1 ? 1.0f : m_fDensity);
}
