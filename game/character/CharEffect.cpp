/*
 * Gives a character its effects. Catalogue entries are translated through the effect catalogue
 * into records of the character's effect set. Two dynamic effects, one for moving and one for
 * dying, are drawn only while the owner is in the matching state. The set exists from
 * construction, but the catalogue arrives only with Create, so adds made before it return false.
 */
#include "CharEffect.h"

#include "CharAni.h"
#include "CharHost.h"
#include "DynamicEffect.h"
#include "catalogue/EffectDic.h"
#include "catalogue/EffectSet.h"

namespace {

constexpr u16 kModeRun = 1;
constexpr u16 kModeFastChase = 255;

}  // namespace

CharEffect::CharEffect(CharHost* owner, EffectHost* effectHost)
    : m_pOwner(owner), m_pEffectHost(effectHost), m_pSet(std::make_unique<EffectSet>()) {}

// The dynamic effects go first, then the set.
CharEffect::~CharEffect() {
  m_pMoveEffect.reset();
  m_pDeadEffect.reset();
  m_pSet.reset();
}

bool CharEffect::Create(PsrIni* dynEffDesc, EffectDic* dic) {
  m_pDic = dic;
  m_pSet->Create(dynEffDesc);
  m_pMoveEffect = std::make_unique<DynamicEffect>();
  m_pMoveEffect->Create(kMoveEffectType, 0, dynEffDesc);
  m_pDeadEffect = std::make_unique<DynamicEffect>();
  m_pDeadEffect->Create(kDeadEffectType, 0, dynEffDesc);
  return true;
}

bool CharEffect::AddLinked(u32 entry) {
  const EffectLink* link = m_pDic != nullptr ? m_pDic->Get(entry) : nullptr;
  if (link == nullptr) return false;
  // The set keeps a pointer to the catalogue's offset matrix, not a copy, so the catalogue must
  // outlive these records.
  return m_pSet->AddLinked(link->dwNumber, link->wRate, link->wBone, link->pOffset.get());
}

bool CharEffect::AddAt(u32 entry, u16 life) {
  const EffectLink* link = m_pDic != nullptr ? m_pDic->Get(entry) : nullptr;
  if (link == nullptr || m_pOwner == nullptr) return false;
  // The effect stands at the owner's position at the moment it is added and does not follow later
  // moves.
  return m_pSet->AddAt(link->dwNumber, link->wRate, life, m_pOwner->GetPosition());
}

void CharEffect::Remove(u32 entry) {
  const EffectLink* link = m_pDic != nullptr ? m_pDic->Get(entry) : nullptr;
  if (link != nullptr) m_pSet->Remove(link->dwNumber, link->wBone);
}

bool CharEffect::Has(u32 entry) const {
  const EffectLink* link = m_pDic != nullptr ? m_pDic->Get(entry) : nullptr;
  // Matches by effect number only, so another entry with the same number also answers true.
  return link != nullptr && m_pSet->Has(link->dwNumber);
}

void CharEffect::Update(float elapsed) {
  if (m_pOwner == nullptr) return;
  // The effect host is passed as the character. Without one, the set treats its records as a world
  // set's and counts down their life.
  m_pSet->Update(elapsed, m_pOwner->GetPosition(), m_pOwner->GetMoveDir(), m_pEffectHost);
}

void CharEffect::Render(float elapsed) { m_pSet->Render(elapsed); }

bool CharEffect::ShowsMove() const {
  if (m_pOwner == nullptr) return false;
  const u16 mode = m_pOwner->GetMoveMode();
  // Mode 255 always shows the move effect; mode 1 shows it only while the state is "Move".
  return mode == kModeFastChase || (mode == kModeRun && m_pOwner->GetAni().IsState("Move"));
}

bool CharEffect::ShowsDead() const { return m_pOwner != nullptr && m_pOwner->GetAni().IsState("Dead"); }

void CharEffect::RenderMove(float elapsed) {
  if (m_pMoveEffect == nullptr || !ShowsMove()) return;
  m_pMoveEffect->SetPos(m_pOwner->GetPosition(), m_pOwner->GetMoveDir());
  m_pMoveEffect->Render(elapsed);
}

void CharEffect::RenderDead(float elapsed) {
  if (m_pDeadEffect == nullptr || !ShowsDead()) return;
  // The dead effect always faces along -Z and ignores the move direction.
  m_pDeadEffect->SetPos(m_pOwner->GetPosition(), Vec3D(0.0f, 0.0f, -1.0f));
  m_pDeadEffect->Render(elapsed);
}
