/*
 * A motion entry that holds two skeleton resources and forwards updates, rendering and frame
 * counts to whichever one FlipLR selected. The descriptor also carries the state name, play mode,
 * speed, blocking and the names of the follow-up motions.
 */
#include "ChBone.h"

#include "RcBone.h"

ChBone::~ChBone() = default;

bool ChBone::Create(void* param) {
  if (param != nullptr) {
    const auto* desc = static_cast<const _ChBoneDesc*>(param);
    m_strState = desc->strState;
    m_bLeft = desc->bLeft;
    m_pFirst = desc->pFirst;
    m_pSecond = desc->pSecond;
    m_wAniMode = desc->wAniMode;
    m_fFrameSpeed = desc->fFrameSpeed;
    m_wBlocked = desc->wBlocked;
    m_strNext1 = desc->strNext1;
    m_strNext2 = desc->strNext2;
  }
  // FlipLR replaces this straight away: left selects the first skeleton, otherwise the second.
  m_pCurrent = m_pFirst;
  FlipLR(m_bLeft);
  return true;
}

void ChBone::FlipLR(bool left) { m_pCurrent = left ? m_pFirst : m_pSecond; }

bool ChBone::Update(float elapsed, void* param) {
  return m_pCurrent != nullptr && m_pCurrent->Update(elapsed, param);
}

void ChBone::Render(float elapsed) {
  if (m_pCurrent != nullptr) m_pCurrent->Render(elapsed);
}

unsigned ChBone::GetTotalFrameNum() const { return m_pCurrent != nullptr ? m_pCurrent->GetAniFrame() : 0; }

// The match is case-sensitive, and any other word, the empty string included, gives kOther.
u16 ChBone::GetTypeIndex(const std::string& word) {
  if (word == "LOOP") return kLoop;
  if (word == "ONE") return kOnce;
  return kOther;
}
