// The character against the map objects it walks into: pushed out of a
// sphere or box volume a step at a time, and put back where its last step
// began when four pushes do not free it.
#include <cmath>

#include "EntChar.h"
#include "GeoOBB3D.h"
#include "GeoSphere3D.h"

namespace {

constexpr int kMaxPushes = 4;
constexpr u32 kCmdStandOn = 2;  // objects a character may stand on
constexpr float kBoxLift = 0.2f;

// The outward normal of the box face that a line from its centre along
// `away` leaves through: the axis on which `away` reaches furthest in units
// of the box's half extents.
Vec3D BoxFaceNormal(const GeoOBB3D& box, const Vec3D& away) {
  Vec3D corners[8];
  box.GetCornerVtx(corners);
  const Vec3D axes[3] = {corners[2] - corners[0], corners[0] - corners[4], corners[0] - corners[1]};
  Vec3D best;
  float reach = -1.0f;
  for (const Vec3D& axis : axes) {
    const float extent = axis.Mag() * 0.5f;
    if (!(extent > 0.0f)) continue;
    const Vec3D unit = axis * (1.0f / (2.0f * extent));
    const float along = away.x * unit.x + away.y * unit.y + away.z * unit.z;
    const float r = std::fabs(along) / extent;
    if (r > reach) {
      reach = r;
      best = along < 0.0f ? unit * -1.0f : unit;
    }
  }
  return best;
}

// Not every kind of volume can test against every other: ask both ways.
bool Touch(GeoBase3D* mine, GeoBase3D* shape) { return mine->Intersect(shape, nullptr) || shape->Intersect(mine, nullptr); }

}  // namespace

bool EntChar::PushAwayFrom(EntBase* other, GeoBase3D* shape) {
  const Vec3D mine = m_pMainBV->GetPos();
  Vec3D away = mine - shape->GetPos();
  if (shape->GetType() == kGeoSphere) {
    away.y = 0.0f;
    // Standing on the very centre: back the way the character came.
    if (!(away.Mag() > 0.0f)) away = m_Move.GetDir() * -1.0f;
    away.y = 0.0f;
    away.Normalize();
    AddPos(away.x, 0.0f, away.z);
    return true;
  }
  if (shape->GetType() == kGeoOBB) {
    if (other != nullptr && other->GetCmd() == kCmdStandOn && shape->GetName() == "Main0") return false;
    const auto* box = dynamic_cast<const GeoOBB3D*>(shape);
    if (box == nullptr) return false;
    const Vec3D n = BoxFaceNormal(*box, away);
    AddPos(n.x, n.y * kBoxLift, n.z);
    return true;
  }
  return false;
}

void EntChar::OnCollide(EntBase* other, GeoBase3D* shape, Vec3D*) {
  if (shape == nullptr || m_pMainBV == nullptr) return;
  m_pMainBV->SetPos(m_vPos);
  for (int push = 0; push < kMaxPushes; ++push) {
    if (!Touch(m_pMainBV, shape)) return;
    if (!PushAwayFrom(other, shape)) return;
  }
  if (Touch(m_pMainBV, shape)) SetPos(m_Move.GetCurrent());
}
