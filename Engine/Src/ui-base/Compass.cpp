/*
 * Draws a compass in a fixed screen rectangle. The constructor places the frame quad once. Each
 * Render turns a copy of the frame's corners about the rectangle's centre by the heading to make
 * the needle. It then draws the frame and the needle on top, with alpha blending on only for these
 * two draws.
 */
#include "Compass.h"

#include "Mat3x3.h"
#include "MgrRc.h"
#include "RcBase.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "Vec2D.h"

namespace {

// The centre (735, 65) is the midpoint of these edges: (650 + 820) / 2 and (-20 + 150) / 2.
constexpr float kLeft = 650.0f, kRight = 820.0f, kTop = -20.0f, kBottom = 150.0f;
constexpr float kCentreX = 735.0f, kCentreY = 65.0f;
constexpr float kQuarterTurn = 1.5707964f;

// Texture corners are in triangle-strip order (left-top, right-top, left-bottom, right-bottom),
// which is the position order the constructor and Render use.
void SetCorners(BVtx3D* quad) {
  const Vec2D tex[4] = {Vec2D(0.0f, 0.0f), Vec2D(1.0f, 0.0f), Vec2D(0.0f, 1.0f), Vec2D(1.0f, 1.0f)};
  for (int i = 0; i < 4; ++i) quad[i].Set(Vec3D(0.0f, 0.0f, 0.5f), 1.0f, 0xFFFFFFFF, tex[i]);
}

void DrawQuad(plat::gfx::Device& device, RcTex* texture, const BVtx3D* quad) {
  if (texture != nullptr) texture->Update(0u, nullptr);
  device.DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, quad, sizeof(BVtx3D));
}

}  // namespace

Compass::Compass() {
  SetCorners(m_Frame);
  SetCorners(m_Needle);
  m_Frame[0].m_vPos = Vec3D(kLeft, kTop, 0.5f);
  m_Frame[1].m_vPos = Vec3D(kRight, kTop, 0.5f);
  m_Frame[2].m_vPos = Vec3D(kLeft, kBottom, 0.5f);
  m_Frame[3].m_vPos = Vec3D(kRight, kBottom, 0.5f);
}

Compass::~Compass() = default;

bool Compass::Create() {
  MgrRc* manager = MgrRc::GetInst();
  // Neither lookup is checked here, and Create always returns true; DrawQuad skips binding a null
  // texture.
  m_pFrameTex = static_cast<RcTex*>(manager->GetRc(RcGroupName::kPt001, kFrameTexture, RcType::kTex));
  m_pNeedleTex = static_cast<RcTex*>(manager->GetRc(RcGroupName::kPt001, kNeedleTexture, RcType::kTex));
  return true;
}

void Compass::Render(const Vec3D& direction) {
  Vec3D unit = direction;
  unit.Normalize();
  // The heading angle of the direction's x-z part, less a quarter turn, so a direction at angle
  // pi/2 leaves the needle unturned.
  const float angle = Vec2D(unit.x, unit.z).Angle() - kQuarterTurn;
  // Turned counter-clockwise in a y-up system, then back to screen rows.
  Mat3x3 turn;
  // The centre is passed with its y negated, matching the negated corner rows below.
  turn.SetRot(kCentreX, -kCentreY, angle);
  for (int i = 0; i < 4; ++i) {
    const Vec2D corner(m_Frame[i].m_vPos.x, -m_Frame[i].m_vPos.y);
    const Vec2D turned = turn * corner;
    m_Needle[i].m_vPos = Vec3D(turned.x, -turned.y, 0.5f);
  }
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  device->SetVertexFormat(BVtx3D::kFVF);
  device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
  DrawQuad(*device, m_pFrameTex, m_Frame);
  DrawQuad(*device, m_pNeedleTex, m_Needle);
  device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
}
