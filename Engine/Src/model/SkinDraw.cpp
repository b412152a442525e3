/*
 * Gives skin drawing the engine's device and a scoped set of part states. The constructor sets
 * cull mode, texture and vertex format, and the destructor puts cull mode back to
 * counter-clockwise.
 */
#include "model/SkinDraw.h"

#include "RcTex.h"
#include "SvrD3D.h"
#include "Vtx3D.h"
#include "platform/gfx/device.h"

namespace skin_draw {

plat::gfx::Device* Device() { return SvrD3D::GetInst()->Get3DDev(); }

PartStates::PartStates(plat::gfx::Device& device, RcTex* texture, s16 twoSided) : m_Device(device) {
  using plat::gfx::RenderState;
  // Only the value 1 turns culling off; any other value culls clockwise.
  m_Device.SetRenderState(RenderState::kCullMode, twoSided == 1 ? plat::gfx::cull::kNone : plat::gfx::cull::kCw);
  if (texture != nullptr) {
    texture->Update(0u, nullptr);
  } else {
    m_Device.SetTexture(nullptr);
  }
  m_Device.SetVertexFormat(CVtx3D::kFVF);
}

PartStates::~PartStates() { m_Device.SetRenderState(plat::gfx::RenderState::kCullMode, plat::gfx::cull::kCcw); }

}  // namespace skin_draw
