/*
 * Implements two effect entities that read the same description keys: Name, UpdateSpeed and an SFX
 * series. EntStaticEffect loads and owns one RcEffect per SFX name. It gives itself a fixed cube
 * as its only volume, for picking and for the quadtree outline. EntDynamicEffect borrows effects
 * from a resource group and has no volume. In both, the first SFX entry must be usable; the others
 * may fail, and ChgShape picks among them by series number.
 */
#include "EntEffect.h"

#include "world/DescKeys.h"
#include "MgrRc.h"
#include "RcEffect.h"
#include "SvrEnv.h"

namespace {

// Type, SubType, Name and UpdateSpeed of the record's section; the SFX names.
bool ReadEffectDesc(EntBase* entity, const _EntDesc* desc, std::string* section, std::string* name, float* speed,
                    std::vector<std::string>* effects) {
  if (desc == nullptr) return false;
  *section = entity->GetRcCgName(static_cast<unsigned short>(desc->Type), static_cast<unsigned short>(desc->SubType));
  if (desc->pDesc == nullptr) return world_desc::Refuse(*section, "no description file");
  // Name and UpdateSpeed are optional: their results are ignored, and the outputs keep whatever
  // they held before.
  desc->pDesc->GetValueString(*name, *section, "Name");
  desc->pDesc->GetValueFloat(*speed, *section, "UpdateSpeed");
  *effects = world_desc::ReadSeries(desc->pDesc, *section, "SFX");
  // ReadSeries stops at the first missing number, so an empty series means SFX0 is absent even if
  // SFX1 exists.
  if (effects->empty()) return world_desc::Refuse(*section, "no SFX0");
  return true;
}

}  // namespace

EntStaticEffect::EntStaticEffect() { m_dwStyle = kStyleStaticEffect; }

EntStaticEffect::~EntStaticEffect() { Destroy(); }

std::string EntStaticEffect::GetRcCgName(unsigned short type, unsigned short subType) {
  return Tolm::MakeFS("EntStaticEffect_%d_%d", type, subType);
}

bool EntStaticEffect::Create(void* param) {
  const _EntDesc* desc = static_cast<const _EntDesc*>(param);
  if (desc == nullptr) return false;
  Destroy();
  m_dwType = desc->Type;
  m_dwSubType = desc->SubType;
  // The box is a cube of kBoxExtent on each axis. It is the main volume, so picking and ground
  // projection use it rather than the effect's shape.
  m_pBox = std::make_unique<GeoOBB3D>();
  m_pBox->Set(kBoxExtent, kBoxExtent, kBoxExtent);
  m_pMainBV = m_pBox.get();
  std::string section;
  std::vector<std::string> names;
  if (!ReadEffectDesc(this, desc, &section, &m_strName, &m_fUpdateSpeed, &names)) return false;
  for (const std::string& name : names) {
    auto effect = std::make_unique<RcEffect>();
    // An effect that fails to load is still stored, so that index i still matches SFXi for
    // ChgShape.
    if (!effect->Load(name)) {
      Kernel::WarningError(Tolm::MakeFS("[%s] effect %s cannot be read", section.c_str(), name.c_str()).c_str());
    }
    m_Effects.push_back(std::move(effect));
  }
  // The series is never empty here, because ReadEffectDesc refused an empty one.
  if (!m_Effects.front()->HasObject()) return world_desc::Refuse(section, "its first effect shows nothing");
  m_pCurEffect = m_Effects.front().get();
  return true;
}

void EntStaticEffect::Destroy() {
  m_pMainBV = nullptr;
  m_pBox.reset();
  m_pCurEffect = nullptr;
  m_Effects.clear();
}

bool EntStaticEffect::Update(float, void*) {
  // Update only moves the current effect and the box to m_vPos. Time advances in Render, which
  // passes elapsed to the effect.
  if (m_pCurEffect != nullptr) m_pCurEffect->SetPosOffset(&m_vPos);
  if (m_pBox != nullptr) m_pBox->SetPos(m_vPos);
  return true;
}

void EntStaticEffect::Render(float elapsed) {
  if (m_pCurEffect == nullptr) return;
  m_pCurEffect->Update(elapsed, nullptr);
  m_pCurEffect->Render(elapsed);
  // The box is drawn only when the environment asks for bounding volumes to be shown.
  if (SvrEnv::GetInst()->m_bShowBV && m_pBox != nullptr) m_pBox->Render(elapsed);
}

void EntStaticEffect::SetRot(float x, float y, float z) {
  // The transform is rebuilt from a fresh matrix and takes the position at the time of the call. A
  // later SetPos does not update its translation.
  m_mTransform = Mat4x4();
  m_mTransform.SetRot(x, y, z);
  m_mTransform.SetTranslate(m_vPos);
}

bool EntStaticEffect::ProjectToXZPlane(Tolm::Rect* rect) {
  if (m_pBox == nullptr || rect == nullptr) return false;
  m_pBox->ProjectToXZPlane(rect);
  return true;
}

bool EntStaticEffect::RayIntersect(GeoLine3D* line, Vec3D* point) {
  return m_pBox != nullptr && line != nullptr && m_pBox->IntersectLine(line, point);
}

void EntStaticEffect::ImplicitCacheLoad() {
  for (auto& effect : m_Effects) effect->Used(true);
}

RcEffect* EntStaticEffect::ChgShape(unsigned short i) {
  // An index out of range returns null and keeps the current effect.
  if (i >= m_Effects.size()) return nullptr;
  m_pCurEffect = m_Effects[i].get();
  return m_pCurEffect;
}

// The type set here is replaced by the description's type as soon as Create succeeds.
EntDynamicEffect::EntDynamicEffect() { m_dwType = kPresetType; }

EntDynamicEffect::~EntDynamicEffect() { Destroy(); }

std::string EntDynamicEffect::GetRcCgName(unsigned short type, unsigned short subType) {
  return Tolm::MakeFS("EntDynamicEffect_%d_%d", type, subType);
}

bool EntDynamicEffect::Create(void* param) {
  const _EntDesc* desc = static_cast<const _EntDesc*>(param);
  if (desc == nullptr) return false;
  Destroy();
  m_dwType = desc->Type;
  m_dwSubType = desc->SubType;
  std::string section;
  std::vector<std::string> names;
  if (!ReadEffectDesc(this, desc, &section, &m_strName, &m_fUpdateSpeed, &names)) return false;
  // An effect file has no stand-in: one that cannot be read is absent, never fatal.
  RcGroup* group = MgrRc::GetInst()->AddGp(desc->strGroup);
  for (const std::string& name : names) {
    RcEffect* effect = group != nullptr ? dynamic_cast<RcEffect*>(group->Get(name, RcType::kEffect)) : nullptr;
    // Null entries are kept so that index i still matches SFXi. ChgShape refuses them.
    m_Effects.push_back(effect);
  }
  if (m_Effects.front() == nullptr) {
    m_Effects.clear();
    return world_desc::Refuse(section, "its first effect cannot be loaded");
  }
  m_pCurEffect = m_Effects.front();
  return true;
}

void EntDynamicEffect::Destroy() {
  // The effects belong to the resource group, so Destroy only forgets the pointers.
  m_Effects.clear();
  m_pCurEffect = nullptr;
}

bool EntDynamicEffect::Update(float elapsed, void* param) {
  return m_pCurEffect != nullptr && m_pCurEffect->Update(elapsed, param);
}

void EntDynamicEffect::Render(float elapsed) {
  // Render advances the effect itself, while RenderForQueue draws it without advancing it.
  Update(elapsed, nullptr);
  if (m_pCurEffect != nullptr) m_pCurEffect->Render(elapsed);
}

bool EntDynamicEffect::RenderForQueue(float elapsed) {
  if (m_pCurEffect != nullptr) m_pCurEffect->Render(elapsed);
  return true;
}

void EntDynamicEffect::SetPos(float x, float y, float z, const Vec3D& dir) { SetPos(Vec3D(x, y, z), dir); }

void EntDynamicEffect::SetPos(const Vec3D& pos, const Vec3D& dir) {
  // The position and direction are pushed into the current effect at once, with zero elapsed time.
  // Without a current effect, the call is dropped.
  if (m_pCurEffect != nullptr) m_pCurEffect->Update(0.0f, nullptr, dir, pos, 1);
}

void EntDynamicEffect::ImplicitCacheLoad() {
  for (RcEffect* effect : m_Effects) {
    if (effect != nullptr) effect->Used(true);
  }
}

RcEffect* EntDynamicEffect::ChgShape(unsigned short i) {
  if (i >= m_Effects.size() || m_Effects[i] == nullptr) return nullptr;
  m_pCurEffect = m_Effects[i];
  return m_pCurEffect;
}
