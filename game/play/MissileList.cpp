/*
 * Keeps the missiles in flight as a vector of owned effects. Add looks up both characters, loads
 * the effect file named in the dynamic-effect table, pre-runs it and records both ends' ids and
 * types. Update advances each missile one step along the current line between caster and target,
 * and erases it once it has taken all its steps or either end is gone. Render draws whatever
 * remains. Create must hand over the table before Add, or every effect is loaded with an empty
 * file name.
 */
#include "play/MissileList.h"

#include <string>

#include "EntBase.h"
#include "Mat4x4.h"
#include "PsrIni.h"
#include "StrHelpers.h"
#include "catalogue/EffectSet.h"
#include "play/PlayerList.h"

namespace {

// Effects face along the flight.
constexpr unsigned char kAlongDirection = 2;

// A missing list counts as no live character, so Add refuses and Update drops the missile.
EntBase* Live(PlayerList* list, u32 id) { return list != nullptr ? list->FindLive(id, false) : nullptr; }

}  // namespace

Missile::Missile() = default;
Missile::~Missile() = default;
Missile::Missile(Missile&&) noexcept = default;
Missile& Missile::operator=(Missile&&) noexcept = default;

MissileList::MissileList() = default;

// The qualified call runs this class's Clear, not an override.
MissileList::~MissileList() { MissileList::Clear(); }

bool MissileList::Create(PsrIni* desc) {
  m_pDynEffIni = desc;
  return true;
}

bool MissileList::Add(u32 effectId, u32 casterId, u32 targetId, PlayerList* casterList, PlayerList* targetList,
                      u16 frames) {
  EntBase* caster = Live(casterList, casterId);
  EntBase* target = Live(targetList, targetId);
  if (caster == nullptr || target == nullptr) return false;

  Missile missile;
  missile.pEffect = std::make_unique<CharSfx>();
  std::string file;
  // Only sub index 0 and key SFX0 of the effect's section are read; a missing key leaves the file
  // name empty.
  if (m_pDynEffIni != nullptr) m_pDynEffIni->GetValueString(file, Tolm::MakeFS("EntDynamicEffect_%u_%u", effectId, 0u), "SFX0");
  // An effect that does not load still flies its steps, showing nothing.
  missile.pEffect->Load(file);
  for (int i = 0; i < kWarmUpdates; ++i) missile.pEffect->Update(1.0f, nullptr);
  // The update time is one frame at the given rate: frames 20 gives 0.05, and frames 0 falls back
  // to 30 a second.
  missile.pEffect->SetUpdateTime(1.0f / static_cast<float>(frames != 0 ? frames : kDefaultFrames));

  const Vec3D from = caster->GetPos();
  const Vec3D to = target->GetPos();
  missile.dwCasterId = casterId;
  missile.dwTargetId = targetId;
  // The types are kept so that Update can later find each end in the player or the NPC list.
  missile.dwCasterType = caster->GetType();
  missile.dwTargetType = target->GetType();
  missile.dwEffectId = effectId;
  missile.wFrames = frames;
  // The step count is fixed at launch from the distance: 20 units or less gives 2 steps, more
  // gives 4.
  missile.bySteps = (to - from).Mag() <= kNearDistance ? kNearSteps : kFarSteps;
  missile.vPos = from;
  m_vMissiles.push_back(std::move(missile));
  return true;
}

void MissileList::Update(float elapsed, PlayerList* players, PlayerList* npcs) {
  const Mat4x4 identity;
  auto listOf = [&](u32 type) { return type == 0 ? players : npcs; };
  // The index advances only when a missile stays, since erase shifts the next one into slot i.
  for (size_t i = 0; i < m_vMissiles.size();) {
    Missile& missile = m_vMissiles[i];
    EntBase* caster = Live(listOf(missile.dwCasterType), missile.dwCasterId);
    EntBase* target = Live(listOf(missile.dwTargetType), missile.dwTargetId);
    // The step is raised before the check, so a 2-step missile is shown at steps 1 and 2 and
    // erased on the third update.
    ++missile.byStep;
    if (caster == nullptr || target == nullptr || missile.byStep > missile.bySteps) {
      m_vMissiles.erase(m_vMissiles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const Vec3D from = caster->GetPos();
    const Vec3D to = target->GetPos();
    Vec3D dir = to - from;
    dir.Normalize();
    // Positions are fractions of the current caster-target line: step 1 of 4 sits a quarter of the
    // way along, and the last step lands exactly on the target.
    missile.vPos = missile.byStep == missile.bySteps
                       ? to
                       : from + (to - from) * (static_cast<float>(missile.byStep) / static_cast<float>(missile.bySteps));
    missile.pEffect->Update(elapsed, &identity, dir, missile.vPos, kAlongDirection);
    ++i;
  }
}

void MissileList::Render(float elapsed) {
  for (Missile& missile : m_vMissiles) missile.pEffect->Render(elapsed);
}

void MissileList::Clear() { m_vMissiles.clear(); }
