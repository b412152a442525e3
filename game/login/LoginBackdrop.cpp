/*
 * Fills the whole screen with one quad whose top vertices carry kTop and bottom vertices kBottom,
 * so the colour blends down the screen. Nothing is drawn when the D3D service has no device.
 */
#include "LoginBackdrop.h"

#include "SvrD3D.h"
#include "Vtx3D.h"
#include "platform/gfx/device.h"

namespace login_backdrop {

void Draw() {
  SvrD3D* d3d = SvrD3D::GetInst();
  plat::gfx::Device* device = d3d->Get3DDev();
  if (device == nullptr) return;
  const Tolm::Size screen = d3d->GetScrSize();
  const float w = static_cast<float>(screen.cx), h = static_cast<float>(screen.cy);
  // Far behind everything, untextured: the vertex colours are the picture.
  const float depth = 0.999f;
  // The strip order top-left, top-right, bottom-left, bottom-right gives two triangles that cover
  // w by h.
  BVtx3D quad[4];
  quad[0].Set(Vec3D(0.0f, 0.0f, depth), 1.0f, kTop, Vec2D(0.0f, 0.0f));
  quad[1].Set(Vec3D(w, 0.0f, depth), 1.0f, kTop, Vec2D(1.0f, 0.0f));
  quad[2].Set(Vec3D(0.0f, h, depth), 1.0f, kBottom, Vec2D(0.0f, 1.0f));
  quad[3].Set(Vec3D(w, h, depth), 1.0f, kBottom, Vec2D(1.0f, 1.0f));
  device->SetTexture(nullptr);
  device->SetVertexFormat(BVtx3D::kFVF);
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, quad, sizeof(BVtx3D));
}

}  // namespace login_backdrop
