/*
 * Gives the window elements one place to look up textures by name in the "Dwarf" group, bind a
 * texture or clear the stage, and draw screen-space vertices. PlaceQuad and TexQuad fill a
 * four-vertex quad's positions and texture coordinates in the same corner order DrawStrip expects.
 * Every draw helper returns without drawing while the device is absent.
 */
#include "ui-windows/DwarfShared.h"

#include "Kernel.h"
#include "MgrRc.h"
#include "RcBase.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "resource/WholePixels.h"

namespace DwarfShared {

RcTex* Texture(const std::string& name) {
  if (Kernel::GetFlag(0) == 0) return nullptr;  // no resource manager without the kernel
  return dynamic_cast<RcTex*>(MgrRc::GetInst()->GetRc(RcGroupName::kDwarf, name, RcType::kTex));
}

std::string NameOf(const RcTex* texture) { return texture != nullptr ? texture->GetName() : std::string(); }

void Bind(RcTex* texture) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  // A texture with no device texture also clears the stage, so the picture bound before it is not
  // drawn in its place.
  if (texture != nullptr && texture->Get_DDT() != nullptr) {
    texture->Update(0u, nullptr);
  } else {
    device->SetTexture(nullptr);
  }
}

void DrawStrip(const BVtx3D* quad) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  // Two triangles from four vertices, one BVtx3D apart, so the array must hold four.
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, quad, sizeof(BVtx3D));
}

void DrawTriangle(const BVtx3D* triangle) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleList, 1, triangle, sizeof(BVtx3D));
}

void PlaceQuad(BVtx3D* quad, float left, float top, float right, float bottom) {
  // The corner order top-left, top-right, bottom-left, bottom-right is what a two-triangle strip
  // needs, and TexQuad uses the same order.
  quad[0].m_vPos = Vec3D(left, top, kDepth);
  quad[1].m_vPos = Vec3D(right, top, kDepth);
  quad[2].m_vPos = Vec3D(left, bottom, kDepth);
  quad[3].m_vPos = Vec3D(right, bottom, kDepth);
}

void TexQuad(BVtx3D* quad, float u0, float v0, float u1, float v1) {
  quad[0].m_vTex = Vec2D(u0, v0);
  quad[1].m_vTex = Vec2D(u1, v0);
  quad[2].m_vTex = Vec2D(u0, v1);
  quad[3].m_vTex = Vec2D(u1, v1);
}

s32 Truncated(float value) { return Tolm::WholePixels(value); }

}  // namespace DwarfShared
