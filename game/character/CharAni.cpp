/*
 * Tracks one character's animation. The skin key and bone key pick a skin and a skeleton from the
 * description. PlayMotion switches the skeleton's motion and resets the frame counter and timer,
 * and RenderSkin advances the counter and draws skeleton and skin in the owner's colour. Skin and
 * bone pointers belong to the description, and a lookup that fails keeps the current ones. Lookups
 * find nothing until Create has supplied the description.
 */
#include "CharAni.h"

#include <algorithm>

#include "AniDesc.h"
#include "ChBone.h"
#include "ChSkin.h"
#include "CharHost.h"
#include "NumHelpers.h"
#include "PsrCd.h"
#include "RcBone.h"
#include "RcSkin.h"
#include "SvrD3D.h"
#include "platform/sys/clock.h"

void CharAni::Create(PsrCd* desc) {
  m_pDesc = desc;
  GetSkin(0);
  PlayMotion("Stand", "Stand", 0);
}

ChBone* CharAni::PlayMotion(const std::string& state, const std::string& motion, u16 index) {
  ChBone* bone = m_pDesc != nullptr ? m_pDesc->GetChBone(m_wBoneKey, motion, index) : nullptr;
  // A motion the bone key does not have leaves state, motion, counter and timer untouched.
  if (bone == nullptr) return m_pBone;
  m_strState = state;
  m_strMotion = motion;
  m_pBone = bone;
  // Counted to the frame before the last; a one-frame motion still gets one
  // frame, or it would never reach its end.
  const unsigned total = bone->GetTotalFrameNum();
  // A 10-frame motion counts to 9; a 1-frame motion counts to 1.
  m_Counter.Reset(std::max(total, 2u) - 1, bone->GetFrameSpeed());
  RestartTimer();
  return m_pBone;
}

void CharAni::RestartTimer() { m_dwStartTick = plat::sys::TickCount(); }

void CharAni::ComputeBoneKey(u8 gender) {
  // Without an owner, the gender stands in for the first value and the class is 0.
  const u8 first = m_pOwner != nullptr ? m_pOwner->GetFirstValue() : gender;
  const u8 cls = m_pOwner != nullptr ? m_pOwner->GetClass() : 0;
  if (first == 2) {
    m_wBoneKey = static_cast<u16>(kBoneKeyNpcSet + m_wBoneChoice);
  } else {
    // Gender 1, choice 3 and class 2 give 1 + 2 * (3 + 12) = 31.
    m_wBoneKey = static_cast<u16>(gender + 2 * (m_wBoneChoice + 6 * cls));
  }
}

void CharAni::SetGender(u8 gender) {
  // Gender 1 with skin choice 4 gives key 9.
  m_wSkinKey = static_cast<u16>(gender + 2 * m_wSkinChoice);
  ComputeBoneKey(gender);
  GetSkin(0);
  // The current motion is replayed so the skeleton follows the new bone key. If the new set lacks
  // that motion, the old skeleton stays.
  PlayMotion(m_strState, m_strMotion, 0);
}

void CharAni::SetSkinChoice(u16 choice) {
  m_wSkinChoice = choice;
  // Without an owner the gender is taken as 0.
  const u8 gender = m_pOwner != nullptr ? m_pOwner->GetGender() : 0;
  m_wSkinKey = static_cast<u16>(gender + 2 * m_wSkinChoice);
  GetSkin(0);
}

void CharAni::SetBoneChoice(u16 choice) {
  m_wBoneChoice = choice;
  ComputeBoneKey(m_pOwner != nullptr ? m_pOwner->GetGender() : 0);
  PlayMotion(m_strState, m_strMotion, 0);
}

ChSkin* CharAni::GetSkin(u16 index) {
  ChSkin* skin = m_pDesc != nullptr ? m_pDesc->GetChSkin(m_wSkinKey, index) : nullptr;
  if (skin != nullptr) m_pSkin = skin;
  return m_pSkin;
}

void CharAni::SetAlpha(u8 alpha) {
  m_byAlpha = alpha;
  if (m_pSkin != nullptr && m_pSkin->GetSkin() != nullptr) m_pSkin->GetSkin()->SetAlpha(alpha);
}

// True when more than ms has passed since the last motion start or RestartTimer.
bool CharAni::IsElapsed(u32 ms) const { return plat::sys::TickCount() - m_dwStartTick > ms; }

bool CharAni::IsMotionDone() const {
  // Looping motions are never done. Other motions are done on their last counted frame, or once
  // the counter has looped.
  if (m_pBone == nullptr || m_pBone->GetAniMode() == ChBone::kLoop) return false;
  return m_Counter.IsLastFrame() || m_Counter.GetLoopCount() != 0;
}

bool CharAni::IsValidMotion(const std::string& state, const std::string& motion, u16 index) const {
  return m_pDesc != nullptr && m_pDesc->IsValidMotion(m_wBoneKey, state, motion, index);
}

u16 CharAni::GetRandomIndex(const std::string& motion) const {
  const u32 n = m_pDesc != nullptr ? m_pDesc->GetMotionNum(m_wBoneKey, motion) : 0;
  // One variant or none gives 0 without drawing a number.
  if (n <= 1) return 0;
  return static_cast<u16>(Tolm::GetRandom(0, static_cast<int>(n) - 1));
}

u16 CharAni::GetBlocked() const { return m_pBone != nullptr ? m_pBone->GetBlocked() : 0; }

GeoBase3D* CharAni::GetMainBV() const {
  return m_pBone != nullptr && m_pBone->GetBone() != nullptr ? m_pBone->GetBone()->FindBV("Main") : nullptr;
}

GeoBase3D* CharAni::GetPickBV() const {
  return m_pBone != nullptr && m_pBone->GetBone() != nullptr ? m_pBone->GetBone()->FindBV("Pick") : nullptr;
}

GeoBase3D* CharAni::GetBV(u16 index) const {
  return m_pBone != nullptr && m_pBone->GetBone() != nullptr ? m_pBone->GetBone()->FindBV(index) : nullptr;
}

unsigned CharAni::AdvanceFrame(float elapsed) { return m_Counter.UpdateFrame(elapsed); }

void CharAni::RenderSkin(float elapsed, const Vec3D& position, const Vec3D& rotation) {
  RcTex* texture = nullptr;
  bool highlighted = false;
  if (m_pOwner != nullptr) {
    if (m_pOwner->IsPlayer()) texture = m_pOwner->GetCompositeTex();
    highlighted = m_pOwner->IsHighlighted();
  }
  RcSkin* mesh = m_pSkin != nullptr ? m_pSkin->GetSkin() : nullptr;
  if (highlighted) {
    if (mesh != nullptr) mesh->SetColor(kHighlight);
  } else {
    // The alpha replaces the colour's top byte, so alpha 128 with white gives 0x80FFFFFF. The
    // highlight uses its own alpha and leaves the stored colour as it was.
    m_dwColour = (static_cast<u32>(m_byAlpha) << 24) | (m_dwColour & 0xFFFFFF);
    if (mesh != nullptr) mesh->SetColor(m_dwColour);
  }
  AniDesc desc;
  desc.vPos = position;
  desc.vRot = rotation;
  // The frame advances even when no skeleton or skin is set, so the counter keeps time.
  desc.dwFrame = AdvanceFrame(elapsed);
  if (m_pBone == nullptr || m_pSkin == nullptr) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  // Alpha blending is on only for this draw and is turned off afterwards.
  if (device != nullptr) device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
  // The skeleton is posed for this frame before the skin is drawn from it.
  m_pBone->Update(elapsed, &desc);
  m_pSkin->Render(m_pBone, texture, m_SkinCopy);
  m_pBone->Render(elapsed);
  if (device != nullptr) device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
}
