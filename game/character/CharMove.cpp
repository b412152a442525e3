/*
 * Moves the owning character toward a target on each Update, at the speed of its move mode, and
 * stands it on arrival. Players on terrain and NPCs follow the ground height, while a player on a
 * map object moves only in x and z. Arrive stores where the last step began as the target, sends
 * the own character's stop report outside the chase modes, and runs a pending drop or pick-up.
 * PushOut moves another character out of this one's collision volume by giving it a fast-chase
 * move order.
 */
#include "CharMove.h"

#include <algorithm>
#include <cmath>

#include "CharAni.h"
#include "CharHost.h"
#include "GeoOBB3D.h"
#include "GeoSphere3D.h"
#include "Rect.h"
#include "SvrLand.h"

namespace {

// On a map object, the character has arrived when both x and z are within this distance of the
// target.
constexpr float kOnObjectArrival = 0.05f;
constexpr float kEdgeLookAhead = 2.0f;
constexpr u8 kLandEventKind = 1;

// Ground height under a point; KeepOnLand treats a negative answer as no land.
float Ground(float x, float z) { return SvrLand::GetInst()->Get_NV(x, z, CharMove::kStepHeight); }

}  // namespace

// A kPlace target puts the owner there at once, facing -z, and leaves the mode unchanged. Other
// modes take effect on the next Update.
void CharMove::SetTarget(const Vec3D& target, u16 mode) {
  m_byMoveOrdered = 1;
  if (mode == kPlace) {
    m_vStart = m_vTarget = target;
    m_vDir = Vec3D(0.0f, 0.0f, -1.0f);
    UpdateLastPos();
    m_pOwner->SetPosition(m_vTarget);
    return;
  }
  m_vStart = m_pOwner->GetPosition();
  m_vTarget = target;
  m_vDir = target - m_vStart;
  m_wMode = mode;
  UpdateLastPos();
}

void CharMove::SetSpeeds(float walk, float run, float chase) {
  m_fWalkSpeed = walk;
  m_fRunSpeed = run;
  m_fChaseSpeed = chase;
}

float CharMove::SpeedOf(u16 mode) const {
  switch (mode) {
    case kWalk: return m_fWalkSpeed;
    case kRun: return m_fRunSpeed;
    case kChase: return m_fChaseSpeed;
    // Fast chase is three times the chase speed for players. For NPCs it is 0, so Update does not
    // move them.
    case kFastChase: return m_pOwner->IsPlayer() ? m_fChaseSpeed * 3.0f : 0.0f;
    default: return 0.0f;
  }
}

void CharMove::Stand() {
  // Only a standing character is snapped: start, target and current all become its position.
  if (m_wMode != kStanding) return;
  m_vStart = m_vTarget = m_vCurrent = m_pOwner->GetPosition();
}

bool CharMove::Update(float elapsed) {
  m_vCurrent = m_pOwner->GetPosition();
  // Returns true while still moving; a mode with no speed returns false without moving.
  if (m_wMode == kPlace) return Place();
  const float speed = SpeedOf(m_wMode);
  if (speed <= 0.0f) return false;
  return m_pOwner->IsPlayer() ? UpdatePlayer(speed, elapsed) : UpdateNpc(speed, elapsed);
}

bool CharMove::Place() {
  m_pOwner->SetPosition(m_vTarget);
  m_vCurrent = m_vTarget;
  // Clearing is refused while a drop is pending, so a queued drop still runs below.
  SetPendingAction(kPendingNone, 0, 0, 0, 0.0f, 0.0f);
  UpdateLastPos();
  DoPendingAction();
  m_wMode = kStanding;
  return false;
}

void CharMove::FillGround(float x, float z) {
  m_Ground = _Elf_Output();
  m_Ground.step = kStepHeight;
  // Where the land has no data, the height stays at the current height.
  if (!SvrLand::GetInst()->Get_Data(x, z, &m_Ground)) m_Ground.height = m_vCurrent.y;
}

bool CharMove::UpdatePlayer(float speed, float elapsed) {
  Vec3D p = m_vCurrent;
  m_vDir = m_vTarget - m_vCurrent;
  const float dist = m_vDir.Mag();
  m_vDir.Normalize();
  // Example: speed 5 and elapsed 0.1 give a step of 0.5; with 0.3 left to go, the character
  // arrives instead of overshooting.
  const float step = speed * elapsed;
  if (m_pOwner->IsOnObject()) {
    const Vec3D flat = m_vTarget - m_vCurrent;
    if (std::fabs(flat.x) < kOnObjectArrival && std::fabs(flat.z) < kOnObjectArrival) {
      Arrive(Vec3D(m_vTarget.x, p.y, m_vTarget.z), p, true);
      return false;
    }
    // On an object, y is left alone; the ground is read only for its land event.
    p.x += m_vDir.x * step;
    p.z += m_vDir.z * step;
    FillGround(p.x, p.z);
    m_pOwner->SetPosition(p);
    CheckLandEvent(m_Ground);
    return true;
  }
  if (step < dist) {
    p += m_vDir * step;
    FillGround(p.x, p.z);
    p.y = m_Ground.height;
    m_pOwner->SetPosition(p);
    CheckLandEvent(m_Ground);
    return true;
  }
  Arrive(m_vTarget, p, true);
  return false;
}

bool CharMove::UpdateNpc(float speed, float elapsed) {
  Vec3D p = m_vCurrent;
  m_vDir = m_vTarget - m_vCurrent;
  const float dist = m_vDir.Mag();
  m_vDir.Normalize();
  float step = speed * elapsed;
  // NPCs in the Battle state move three times as far per step, and they send no land events or
  // stop report.
  if (m_pOwner->GetAni().IsState("Battle")) step *= 3.0f;
  if (step < dist) {
    p += m_vDir * step;
    FillGround(p.x, p.z);
    p.y = m_Ground.height;
    m_pOwner->SetPosition(p);
    return true;
  }
  Arrive(m_vTarget, p, false);
  return false;
}

// The character stands on the point it reached; the target and the own
// character's stop report keep where the last step began.
void CharMove::Arrive(const Vec3D& reached, const Vec3D& lastStepFrom, bool reportStop) {
  m_pOwner->SetPosition(reached);
  m_vTarget = lastStepFrom;
  if (reportStop && m_pOwner->IsOwnChar()) {
    UpdateLastPos();
    // The chase modes end without a stop report.
    if (m_wMode != kChase && m_wMode != kFastChase) m_pOwner->SendMove(lastStepFrom, 0);
  }
  DoPendingAction();
  m_wMode = kStanding;
}

void CharMove::SetPendingAction(u8 kind, u32 param, u8 bag, u8 slot, float x, float z) {
  // A clear never overwrites a pending drop, but a new kind does.
  if (kind == kPendingNone && m_byPendingKind == kPendingDrop) return;
  m_byPendingKind = kind;
  m_dwPendingParam = param;
  m_byPendingBag = bag;
  m_byPendingSlot = slot;
  m_fPendingX = x;
  m_fPendingZ = z;
}

void CharMove::DoPendingAction() {
  if (m_pOwner->IsOwnChar()) {
    const Vec3D p = m_pOwner->GetPosition();
    // A drop with a non-zero parameter drops that much money. With zero it drops the item at the
    // stored bag and slot, and a bag 0 drop also asks for status.
    if (m_byPendingKind == kPendingDrop && m_dwPendingParam != 0) {
      m_pOwner->SendDropMoney(static_cast<u16>(m_dwPendingParam), p.x, p.z);
    } else if (m_byPendingKind == kPendingDrop) {
      m_pOwner->SendDropItem(m_byPendingBag, m_byPendingSlot, p.x, p.z);
      if (m_byPendingBag == 0) m_pOwner->SendStatusRequest();
    } else if (m_byPendingKind == kPendingPickUp) {
      // The pick-up uses the stored point, not where the character stands.
      m_pOwner->SendPickUp(m_dwPendingParam, m_fPendingX, m_fPendingZ);
    }
  }
  // The pending action is cleared for every character, whether it is the own character or not.
  m_byPendingKind = kPendingNone;
}

void CharMove::CheckLandEvent(const _Elf_Output& ground) {
  // Only kind 1 events of the own character are reported, and not while the Stop motion plays;
  // event3 is the parameter sent.
  if (ground.event1 != kLandEventKind || !m_pOwner->IsOwnChar()) return;
  if (m_pOwner->GetAni().IsMotion("Stop")) return;
  m_pOwner->SendLandEvent(ground.event3);
}

void CharMove::KeepOnLand() {
  if (m_wMode == kStanding) return;
  const Vec3D p = m_pOwner->GetPosition();
  // If the ground two units ahead along the move direction is below zero, the owner goes back to
  // where the last Update found it.
  if (Ground(p.x + kEdgeLookAhead * m_vDir.x, p.z + kEdgeLookAhead * m_vDir.z) < 0.0f) m_pOwner->SetPosition(m_vCurrent);
}

Vec3D CharMove::ClampTarget(const Vec3D& point) const {
  // Example: a run speed of 6 limits a target to 0.6 away in Battle and 3 otherwise. Farther
  // points are pulled in to that distance along the same line.
  const float limit = m_fRunSpeed * (m_pOwner->GetAni().IsState("Battle") ? 0.1f : 0.5f);
  const Vec3D p = m_pOwner->GetPosition();
  Vec3D d = point - p;
  const float dist = d.Mag();
  if (dist < limit) return point;
  d.Normalize();
  return p + d * limit;
}

Vec3D CharMove::GetApproachPos(const Vec3D& point) const {
  // The result lies (range - kApproachMargin) / 2 from m_vTarget toward point, however far point
  // is, at ground height.
  const float range = m_pOwner->GetWeaponRange();
  const Vec3D d = point - m_vTarget;
  const float dist = d.Mag();
  // A point on the target itself: stand where we are.
  Vec3D result = dist > 0.0f ? m_vTarget + d * ((range - kApproachMargin) / dist) / 2.0f : m_vTarget;
  result.y = Ground(result.x, result.z);
  return result;
}

bool CharMove::IsOutsideLastPos(const Vec3D& point) const {
  // The point is outside when either x or z differs from the last position by more than
  // kReportDistance.
  return std::fabs(point.x - m_vLastPos.x) > kReportDistance || std::fabs(point.z - m_vLastPos.z) > kReportDistance;
}

void CharMove::UpdateLastPos() {
  if (!m_pOwner->IsOwnChar()) return;
  const Vec3D p = m_pOwner->GetPosition();
  // Small moves keep the old anchor, which moves only once the character leaves that square.
  if (IsOutsideLastPos(p)) m_vLastPos = p;
}

bool CharMove::PushOut(CharHost& other) {
  GeoBase3D* mine = m_pOwner->GetMainVolume();
  // A character already in fast chase, as a pushed one is, is left alone.
  if (mine == nullptr || other.GetMoveMode() == kFastChase) return false;
  auto* otherSphere = dynamic_cast<GeoSphere3D*>(other.GetMainVolume());
  const float otherRadius = otherSphere != nullptr ? otherSphere->GetRad() : 0.0f;
  const Vec3D origin = m_pOwner->GetPosition();
  Vec3D at = other.GetPosition();
  GeoSphere3D probe;
  // The probe is a sphere of the other's radius at its position; without overlap with this volume
  // there is no push.
  probe.SetRad(otherRadius);
  probe.SetPos(at);
  Vec3D hit;

  // Unit steps along the line from this character to the other; standing on
  // the same spot, the other steps out along +x.
  Vec3D dir(at.x - origin.x, 0.0f, at.z - origin.z);
  dir.Normalize();
  if (dir.IsZero()) dir = Vec3D(1.0f, 0.0f, 0.0f);

  float reach = 0.0f;
  Tolm::Rect rect;
  if (auto* box = dynamic_cast<GeoOBB3D*>(mine)) {
    if (!box->IntersectSphere(&probe, &hit)) return false;
    box->ProjectToXZPlane(&rect);
  } else if (auto* sphere = dynamic_cast<GeoSphere3D*>(mine)) {
    if (!sphere->IntersectSphere(&probe, &hit)) return false;
    // A sphere pushes out to the sum of both radii, tested as a circle; the square only bounds the
    // number of steps.
    reach = sphere->GetRad() + otherRadius;
    const Vec3D c = sphere->GetCentre();
    rect = Tolm::Rect(c.x - reach, c.z + reach, c.x + reach, c.z - reach);
  } else {
    return false;
  }
  auto inside = [&](const Vec3D& p) {
    if (reach > 0.0f) {
      // reach is set only in the sphere branch, where mine is that sphere.
      const Vec3D c = static_cast<GeoSphere3D*>(mine)->GetCentre();
      const float dx = p.x - c.x, dz = p.z - c.z;
      return dx * dx + dz * dz <= reach * reach;
    }
    return p.x >= rect.left && p.x <= rect.right && p.z >= rect.bottom && p.z <= rect.top;
  };
  // The rectangle's diagonal bounds the way out.
  const int limit = static_cast<int>(std::ceil(rect.Width() + rect.Height())) + 2;
  for (int i = 0; i < limit && inside(at); ++i) at += dir;
  at.y = Ground(at.x, at.z);
  // The own character reports the new spot with run value 255; every pushed character then moves
  // there in fast chase.
  if (other.IsOwnChar()) other.SendMove(at, 255);
  other.OnMoveOrder(at, kFastChase);
  return true;
}
