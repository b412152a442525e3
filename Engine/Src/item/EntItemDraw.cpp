// Drawing an item: lying on the ground as a camera-facing square, worn on a
// bone through its link, and its rare grade's effect.
#include <array>

#include "AniDesc.h"
#include "AniFrameCounter.h"
#include "Camera.h"
#include "EntItem.h"
#include "Font.h"
#include "GeoBase3D.h"
#include "item/ItemResources.h"
#include "RcBone.h"
#include "RcEffect.h"
#include "RcLink.h"
#include "RcMdl.h"
#include "RcSkin.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrPLine.h"
#include "ViewFrustum.h"
#include "Vtx3D.h"
#include "platform/gfx/device.h"

namespace {

// One mark a kind: whether its shared effect already advanced this frame.
std::array<u8, EntItem::kMarkedTypes * EntItem::kMarkedIds>& EffectMarks() {
  // One static array is shared by all items, one byte per type and id. Render_Eff sets a byte, and
  // only SetEffUpdate(false) clears it.
  static std::array<u8, EntItem::kMarkedTypes * EntItem::kMarkedIds> marks{};
  return marks;
}

// Row-major index: type 2, id 5 maps to 2 × kMarkedIds + 5. Out-of-range kinds get null, so
// Render_Eff updates their effect on every call.
u8* MarkOf(u16 type, u16 id) {
  if (type >= EntItem::kMarkedTypes || id >= EntItem::kMarkedIds) return nullptr;
  return &EffectMarks()[static_cast<size_t>(type) * EntItem::kMarkedIds + id];
}

// With no frustum the point counts as outside, so no name is drawn.
bool InFrustum(const Vec3D& p) {
  ViewFrustum* frustum = Camera::GetInst()->GetVF();
  return frustum != nullptr && frustum->PointInFrustum(p);
}

}  // namespace

// Draws a square of side 2 × kGroundHalfSize facing the camera, using columns 0 and 1 of the view
// matrix as right and up. The corners go top-left, top-right, bottom-left, bottom-right to make a
// two-triangle strip. ClrFlag runs even without a device, so hover lasts exactly one frame.
void EntItem::Render(float elapsed) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device != nullptr) {
    Mat4x4 view;
    SvrPLine::GetInst()->GetTM(SvrPLine::kView, &view);
    Vec3D right = view.GetCol(0);
    Vec3D up = view.GetCol(1);
    right.Normalize();
    up.Normalize();
    right *= kGroundHalfSize;
    up *= kGroundHalfSize;
    const bool hover = GetFlag(kFlagMouseOver) != 0;
    const u32 colour = hover ? kHoverColour : kGroundColour;
    CVtx3D strip[4] = {
        CVtx3D(m_vPos - right + up, colour, Vec2D(0.0f, 0.0f)),
        CVtx3D(m_vPos + right + up, colour, Vec2D(1.0f, 0.0f)),
        CVtx3D(m_vPos - right - up, colour, Vec2D(0.0f, 1.0f)),
        CVtx3D(m_vPos + right - up, colour, Vec2D(1.0f, 1.0f)),
    };
    // The corners are world positions: whatever an earlier draw left in the
    // world transform must not move them.
    const Mat4x4 identity;
    SvrPLine::GetInst()->SetTM(SvrPLine::kWorld, &identity);
    // The name appears only while hovered and in view, kNameDrop lower on y than the item.
    if (hover && InFrustum(m_vPos)) {
      Font::GetInst()->RenderID(Vec3D(m_vPos.x, m_vPos.y - kNameDrop, m_vPos.z), kNameColour, m_strName.c_str(),
                                nullptr);
    }
    device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
    device->SetRenderState(plat::gfx::RenderState::kAlphaTestEnable, 1);
    device->SetVertexFormat(CVtx3D::kFVF);
    // Without a ground texture, the square is drawn untextured in its vertex colour.
    if (m_pDownTex != nullptr) {
      m_pDownTex->Update(0u, nullptr);
    } else {
      device->SetTexture(nullptr);
    }
    device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, strip, sizeof(CVtx3D));
    device->SetRenderState(plat::gfx::RenderState::kAlphaTestEnable, 0);
    device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
    // Bounding volumes are drawn only when the environment's show-BV switch is on.
    if (SvrEnv::GetInst()->m_bShowBV) {
      if (m_pMainBV != nullptr) m_pMainBV->Render(elapsed);
      if (m_pViewBV != nullptr) m_pViewBV->Render(elapsed);
    }
  }
  ClrFlag();
}

// The second key index is s + 2 × side, e.g. s=1 and side=1 look up LINK_t_3. The world matrix is
// the link matrix times the bone matrix. Without that link nothing is drawn, so an item appears
// only where it has links.
void EntItem::Render_Advance(unsigned short t, unsigned short s, Mat4x4* bone, unsigned int colour,
                             unsigned char side, float elapsed) {
  if (m_pCurMdl == nullptr || m_pCurCounter == nullptr || bone == nullptr) return;
  const auto found = m_Links.find(LinkKey(t, static_cast<unsigned>(s) + 2u * side));
  if (found == m_Links.end() || found->second == nullptr) return;
  m_mWorld = found->second->GetMatrix() * *bone;
  RcSkin* skin = m_pCurMdl->GetSkin();
  if (skin != nullptr) skin->SetColor(colour);
  const bool alpha = skin != nullptr && skin->IsAlpha();
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (alpha && device != nullptr) {
    device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
    device->SetRenderState(plat::gfx::RenderState::kAlphaTestEnable, 1);
    skin->SetAlpha(skin->GetAlpha());
  }
  // Alpha models take their frame count from the bone, others from the counter. A count of 0 draws
  // a static pose with no frame advance.
  const unsigned frames = alpha ? (m_pCurMdl->GetBone() != nullptr ? m_pCurMdl->GetBone()->GetAniFrame() : 0u)
                                : m_pCurCounter->GetTotalFrame();
  if (frames == 0) {
    m_pCurMdl->Update(&m_mWorld, 0);
  } else {
    AniDesc pose;
    pose.pWorld = &m_mWorld;
    pose.dwFrame = m_pCurCounter->UpdateFrame(elapsed);
    m_pCurMdl->Update(elapsed, &pose);
  }
  m_pCurMdl->Render(elapsed);
  // States are reset only on the path that set them.
  if (alpha && device != nullptr) {
    device->SetRenderState(plat::gfx::RenderState::kAlphaTestEnable, 0);
    device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
  }
}

// Uses m_mWorld from the last Render_Advance, so it must follow that call. While the kind's mark
// is set, the shared effect is not advanced again, yet each item still renders it at its own
// matrix.
void EntItem::Render_Eff(float elapsed) {
  if (m_strEffName.empty() || m_strEffName == "None") return;
  RcEffect* effect = item_rc::Fetch<RcEffect>(RcGroupName::kEffect, m_strEffName, RcType::kEffect);
  if (effect == nullptr) return;
  u8* mark = MarkOf(m_wItemType, m_wItemID);
  if (mark == nullptr || *mark == 0) {
    if (mark != nullptr) *mark = 1;
    effect->Update(elapsed, nullptr);
  }
  effect->SetTransform(&m_mWorld);
  effect->Render(elapsed);
}

void EntItem::SetEffUpdate(bool updated) {
  if (u8* mark = MarkOf(m_wItemType, m_wItemID)) *mark = updated ? 1 : 0;
}

// Out-of-range kinds report not updated.
bool EntItem::IsEffUpdated(u16 type, u16 id) {
  const u8* mark = MarkOf(type, id);
  return mark != nullptr && *mark != 0;
}
