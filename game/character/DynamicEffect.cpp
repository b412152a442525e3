/*
 * Loads a particle effect from section EntDynamicEffect_<type>_<subtype>, key SFX0, of a
 * description and draws it each frame at the position and direction last given to SetPos. Create
 * replaces the effect and clears the loaded flag first, so after a failed Create, Render draws
 * nothing.
 */
#include "DynamicEffect.h"

#include "Mat4x4.h"
#include "PsrIni.h"
#include "StrHelpers.h"
#include "catalogue/EffectSet.h"

DynamicEffect::DynamicEffect() = default;
DynamicEffect::~DynamicEffect() = default;

bool DynamicEffect::Create(u32 type, u32 subType, PsrIni* desc) {
  m_pEffect = std::make_unique<CharSfx>();
  m_bLoaded = false;
  std::string file;
  const std::string section = Tolm::MakeFS("EntDynamicEffect_%u_%u", type, subType);
  if (desc == nullptr || !desc->GetValueString(file, section, "SFX0") || file.empty()) return false;
  m_bLoaded = m_pEffect->Load(file);
  return m_bLoaded;
}

void DynamicEffect::SetPos(const Vec3D& position, const Vec3D& direction) {
  m_vPos = position;
  m_vDir = direction;
}

void DynamicEffect::Render(float elapsed) {
  if (!m_bLoaded) return;
  const Mat4x4 identity;
  m_pEffect->Update(elapsed, &identity, m_vDir, m_vPos, 2);
  m_pEffect->Render(elapsed);
}
