/*
 * Keeps player characters and NPCs in an entity list with one entry marked as the own character,
 * which the single-entity Remove refuses to take out. Update runs once a frame: it reads the
 * pointer, marks each live entity in or out of the camera's view and updates it. Entities whose
 * update fails, and which are neither players nor dead and in view, are gathered and removed after
 * the loop. Render and RenderOverlays draw only live entities that the last Update marked in view,
 * so Update must run first.
 */
#include "PlayerList.h"

#include <algorithm>
#include <vector>

#include "Camera.h"
#include "GeoSphere3D.h"
#include "PickPointer.h"
#include "ViewFrustum.h"
#include "character/EntChar.h"

namespace {

bool InView(EntBase* entity) { return entity->GetFlag(PlayerList::kFlagInView) != 0; }

// The line test of Pick: a sphere counts at twice its radius, for the
// duration of the test only.
bool PickHits(GeoBase3D* volume, const Vec3D& at, GeoLine3D* line) {
  // The volume is moved to the entity's position and stays there after the test.
  volume->SetPos(at);
  if (volume->GetType() != kGeoSphere) return volume->IntersectLine(line, nullptr);
  auto* sphere = static_cast<GeoSphere3D*>(volume);
  const float radius = sphere->GetRad();
  // Doubling and then restoring the radius makes characters easier to pick without changing the
  // sphere for other tests.
  sphere->SetRad(2.0f * radius);
  const bool hit = sphere->IntersectLine(line, nullptr);
  sphere->SetRad(radius);
  return hit;
}

}  // namespace

PlayerList::PlayerList() : EntList("PlayerList") {}

PlayerList::~PlayerList() = default;

bool PlayerList::Create(void*) {
  u8 owning = 1;
  return EntList::Create(&owning);
}

bool PlayerList::IsLive(const EntBase* entity) { return entity != nullptr && entity->GetFlag(kFlagLive) != 0; }

void PlayerList::SetMyChar(EntBase* own) {
  m_pMyChar = own;
  // The own character is also added to the list, so Update and Render walk it like any other
  // entity.
  Add(own);
}

void PlayerList::RemoveAll() {
  EntList::RemoveAll();
  m_pMyChar = nullptr;
}

bool PlayerList::Remove(EntBase* entity) {
  // The own character is kept here; only RemoveAll drops it.
  if (entity != nullptr && entity == m_pMyChar) return false;
  return EntList::Remove(entity);
}

bool PlayerList::Remove(unsigned int id) {
  EntBase* entity = Find(id);
  // False when no entity has the id or when it is the own character.
  return entity != nullptr && Remove(entity);
}

void PlayerList::RemoveAllButMine() {
  if (m_pMyChar == nullptr) return;
  const u32 mine = m_pMyChar->GetID();
  std::vector<u32> others;
  // The ids are gathered first, so removals do not change the list being walked.
  for (EntBase* entity : *GetList()) {
    if (entity->GetID() != mine) others.push_back(entity->GetID());
  }
  for (u32 id : others) {
    // Removal repeats until it fails, so duplicate entries with one id all go.
    while (Remove(id)) {
    }
  }
}

EntBase* PlayerList::FindLive(u32 id, bool excludeMine) const {
  // Id 0 never matches an entity.
  if (id == 0) return nullptr;
  EntBase* entity = Find(id);
  if (entity == nullptr || !IsLive(entity)) return nullptr;
  if (excludeMine && entity == m_pMyChar) return nullptr;
  return entity;
}

bool PlayerList::Update(float elapsed, void*) {
  PickPointer pointer;
  pointer.Read(m_pWindows);
  const ViewFrustum* frustum = Camera::GetInst()->GetVF();
  bool hoverGiven = false;
  std::vector<u32> released;
  const u32 x = static_cast<u32>(pointer.x), y = static_cast<u32>(pointer.y);

  for (EntBase* entity : *GetList()) {
    EntChar* character = AsChar(entity);
    // Markers are cleared for every entity, live or not, before anything else.
    character->SetMarker(0);
    if (!IsLive(entity)) continue;
    character->GetEquip().SetEffUpdate(false);
    if (frustum != nullptr && frustum->PointInFrustum(entity->GetPos())) {
      entity->SetFlag(kFlagInView);
    } else {
      entity->ClrFlag(kFlagInView);
    }
    if (!entity->Update(elapsed, nullptr)) {
      // A failed update keeps players, and NPCs lying dead in view; any other entity is released
      // after the loop.
      const bool keep = entity->GetType() == EntChar::kTypePlayer ||
                        (character->GetAni().IsState("Dead") && InView(entity));
      if (!keep) released.push_back(entity->GetID());
      continue;
    }
    // Characters not standing on an object are held to the land surface.
    if (!character->IsOnObject()) character->KeepOnLand();
    GeoBase3D* pick = character->GetPickBV();
    if (pick == nullptr) continue;
    pick->SetPos(entity->GetPos());
    pick->SetRot(entity->GetRot());
    // The own character gets its pick volume placed, but never hover or click events.
    if (entity == m_pMyChar) continue;
    // Only the first entity under the line gets the hover and later ones get nothing, while a
    // click reaches every entity the line hits.
    if (!pick->IntersectLine(&pointer.line, nullptr)) {
      entity->OnCurserOver(false, x, y);
    } else if (pointer.clicked) {
      entity->OnClicked(pointer.kind, 0, x, y);
    } else if (!hoverGiven) {
      entity->OnCurserOver(true, x, y);
      hoverGiven = true;
    }
  }
  for (u32 id : released) {
    // The own character is skipped when released entities are removed.
    if (m_pMyChar == nullptr || id != m_pMyChar->GetID()) Remove(id);
  }
  return true;
}

void PlayerList::Render(float elapsed) {
  for (EntBase* entity : *GetList()) {
    if (IsLive(entity) && InView(entity)) entity->Render(elapsed);
  }
}

void PlayerList::RenderOverlays(float elapsed) {
  for (EntBase* entity : *GetList()) {
    if (!IsLive(entity) || !InView(entity)) continue;
    EntChar* character = AsChar(entity);
    character->RenderShadow();
    character->RenderMoveEffect(elapsed);
    character->RenderDeadEffect(elapsed);
    character->RenderEffects(elapsed);
    character->RenderName();
    character->RenderStatusIcons();
  }
}

EntBase* PlayerList::Pick(GeoLine3D* line) {
  for (EntBase* entity : *GetList()) {
    if (!IsLive(entity)) continue;
    GeoBase3D* volume = AsChar(entity)->GetPickBV();
    if (volume != nullptr && PickHits(volume, entity->GetPos(), line)) return entity;
  }
  return nullptr;
}

void PlayerList::PushApart() {
  if (m_pMyChar == nullptr) return;
  GeoSphere3D a, b;
  // Both test spheres share the push radius and a raised centre.
  for (GeoSphere3D* sphere : {&a, &b}) {
    sphere->SetRad(kPushRadius);
    sphere->SetOffset(0.0f, kPushHeight, 0.0f);
  }
  for (EntBase* attacker : *GetList()) {
    a.SetPos(attacker->GetPos());
    // Only live characters in the Battle state push others; the sphere is placed before the check
    // either way.
    if (!IsLive(attacker) || !AsChar(attacker)->GetAni().IsState("Battle")) continue;
    for (EntBase* other : *GetList()) {
      // The own character is never pushed; every other entity, live or not, can be.
      if (other == attacker || other == m_pMyChar) continue;
      b.SetPos(other->GetPos());
      // Each step moves the other entity one unit straight away from the attacker on the ground
      // plane, up to kMaxPushSteps times, stopping once the spheres no longer overlap.
      for (int step = 0; step < kMaxPushSteps && b.IntersectSphere(&a, nullptr); ++step) {
        Vec3D d = other->GetPos() - attacker->GetPos();
        d.y = 0.0f;
        const float length = d.Mag();
        // Two characters at the same ground point give no direction to push along, so they stay
        // where they are.
        if (length <= 0.0f) break;
        d = d / length;
        other->AddPos(d.x, 0.0f, d.z);
        b.SetPos(other->GetPos());
      }
    }
  }
}
