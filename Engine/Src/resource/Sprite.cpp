/*
 * Draws a textured screen-space quad as a two-triangle strip, with vertices ordered top-left,
 * top-right, bottom-left, bottom-right and texture coordinates spanning the whole texture.
 */
#include "Sprite.h"

#include "RcTex.h"
#include "SvrD3D.h"
#include "resource/WholePixels.h"

namespace {
constexpr u32 kWhite = 0xFFFFFFFF;
constexpr float kRhw = 1.0f;
}  // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

bool Sprite::Create(void* param) {
  if (param == nullptr) return true;
  const _SpriteDesc* desc = static_cast<const _SpriteDesc*>(param);
  m_pTex = desc->pTex;
  m_Rect.Set(desc->fLeft, desc->fTop, desc->fRight, desc->fBottom);
  const Vec2D corners[4] = {Vec2D(0.0f, 0.0f), Vec2D(1.0f, 0.0f), Vec2D(0.0f, 1.0f), Vec2D(1.0f, 1.0f)};
  // Every vertex colour is reset to white here, overwriting any earlier SetColor.
  for (int i = 0; i < 4; ++i) m_Vtx[i].Set(Vec3D(), kRhw, kWhite, corners[i]);
  PlaceVertices();
  return true;
}

void Sprite::PlaceVertices() {
  const float xs[4] = {m_Rect.left, m_Rect.right, m_Rect.left, m_Rect.right};
  const float ys[4] = {m_Rect.top, m_Rect.top, m_Rect.bottom, m_Rect.bottom};
  for (int i = 0; i < 4; ++i) m_Vtx[i].m_vPos = Vec3D(xs[i], ys[i], kDepth);
}

// Alpha blending is switched on only for this draw and off again after it.
void Sprite::Render(float) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  if (m_pTex != nullptr) {
    m_pTex->Update(0u, nullptr);
  } else {
    device->SetTexture(nullptr);
  }
  device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
  device->SetVertexFormat(BVtx3D::kFVF);
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, m_Vtx, sizeof(BVtx3D));
  device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
}

void Sprite::SetPos(unsigned int x, unsigned int y) {
  // The current size, rounded by WholePixels, is kept while the corner moves. A rectangle from
  // 10.5 to 60.5 keeps its width of 50, so placed at x 100 it spans 100 to 150.
  const float width = static_cast<float>(Tolm::WholePixels(m_Rect.right - m_Rect.left));
  const float height = static_cast<float>(Tolm::WholePixels(m_Rect.bottom - m_Rect.top));
  m_Rect.Set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x) + width,
             static_cast<float>(y) + height);
  PlaceVertices();
}

void Sprite::SetColor(unsigned int colour) {
  for (BVtx3D& v : m_Vtx) v.m_dwColor = colour;
}
