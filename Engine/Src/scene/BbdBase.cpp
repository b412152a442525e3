/*
 * A billboard is a textured quad that faces the camera. BuildVertices takes the camera's right and
 * up directions from the view matrix and scales them to half the size. It places four corners
 * around m_vPos in triangle-strip order, with texture coordinates from the source rectangle.
 * Render rebuilds the corners on every call, so the quad follows camera and position changes. It
 * then draws two triangles.
 */
#include "BbdBase.h"

#include <algorithm>

#include "RcTex.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "platform/gfx/device.h"

BbdBase::BbdBase() = default;

BbdBase::~BbdBase() = default;

void BbdBase::SetPos(float x, float y, float z) { SetPos(Vec3D(x, y, z)); }
void BbdBase::SetPos(const Vec3D& v) { m_vPos = v; }
void BbdBase::AddPos(float x, float y, float z) { AddPos(Vec3D(x, y, z)); }
void BbdBase::AddPos(const Vec3D& v) { m_vPos += v; }
Vec3D BbdBase::GetPos() { return m_vPos; }
void BbdBase::SetSize(Vec2D& size) { m_vSize = size; }

void BbdBase::SetColor(unsigned int* colours) {
  if (colours == nullptr) return;
  // The array must hold four colours, one per corner in vertex order.
  for (int i = 0; i < 4; ++i) m_Vtx[i].SetColor(colours[i]);
}

bool BbdBase::Create(void* param) {
  if (param != nullptr) {
    const _BbdDesc& desc = *static_cast<const _BbdDesc*>(param);
    m_pTex = desc.pTex;
    m_rcSource = desc.rcSource;
    m_vSize = desc.vSize;
  }
  unsigned int white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  SetColor(white);
  return true;
}

void BbdBase::BuildVertices() {
  Mat4x4 view;
  SvrPLine::GetInst()->GetTM(SvrPLine::kView, &view);
  // Columns 0 and 1 of the view matrix are the camera's right and up axes in world space.
  Vec3D right = view.GetCol(0);
  Vec3D up = view.GetCol(1);
  right.Normalize();
  up.Normalize();
  right *= m_vSize.x * 0.5f;
  up *= m_vSize.y * 0.5f;

  // Texel edges map to the first and last texel centres' coordinates, as
  // (0, 0, W - 1, H - 1) covers the whole texture; a one-texel side maps to 0.
  // Without a texture the whole unit square is used.
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  if (m_pTex != nullptr) {
    // For example, a width of 256 gives w = 255, so a source right edge of 255 maps to u = 1.
    const float w = static_cast<float>(std::max(m_pTex->GetWidth(), 2u) - 1);
    const float h = static_cast<float>(std::max(m_pTex->GetHeight(), 2u) - 1);
    u0 = m_rcSource.left / w;
    u1 = m_rcSource.right / w;
    v0 = m_rcSource.top / h;
    v1 = m_rcSource.bottom / h;
  }
  // The corners run top-left, top-right, bottom-left, bottom-right, the order a two-triangle strip
  // needs.
  m_Vtx[0].m_vPos = m_vPos - right + up;
  m_Vtx[0].m_vTex = Vec2D(u0, v0);
  m_Vtx[1].m_vPos = m_vPos + right + up;
  m_Vtx[1].m_vTex = Vec2D(u1, v0);
  m_Vtx[2].m_vPos = m_vPos - right - up;
  m_Vtx[2].m_vTex = Vec2D(u0, v1);
  m_Vtx[3].m_vPos = m_vPos + right - up;
  m_Vtx[3].m_vTex = Vec2D(u1, v1);
}

void BbdBase::Render() {
  BuildVertices();
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  if (m_pTex != nullptr) {
    m_pTex->Update(0u, nullptr);
  } else {
    device->SetTexture(nullptr);
  }
  device->SetVertexFormat(CVtx3D::kFVF);
  // Four vertices in a strip give two triangles.
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, m_Vtx, sizeof(CVtx3D));
}
