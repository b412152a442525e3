/*
 * An oriented box defined by rest axes m_vAxis and half-extents m_fExt. It also keeps current axes
 * (m_vCurAxis, mirrored as the columns of m_matOrient), eight corners relative to the position,
 * and their x-z bounding rectangle. Every change to axes or extents goes through SetCurrentAxes
 * and then RebuildCorners, in that order, because the corners are built from the current axes.
 * SetRot turns the rest axes into new current axes without storing them, while AddRotX/Y/Z and
 * Load change the rest axes themselves. The sphere test returns a push vector from GetForce. The
 * line test is a yes/no separating-axis check when no output is wanted, and otherwise clips
 * against the slabs to find a point.
 */
#include "GeoOBB3D.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "d3d/DebugDraw.h"
#include "GeoLine3D.h"
#include "GeoSphere3D.h"

namespace {
// Far enough to stand for "no exit found" in the slab clipping.
constexpr float kFar = 1.0e38f;

// One slab plane of the clipping: narrows [t0, t1] or answers false when the
// line misses. Sets `changed` when either end moved.
bool ClipSlab(float denom, float numer, float& t0, float& t1, bool& changed) {
  // Keeps the t where denom*t >= numer. For denom > 0 that is a lower bound numer/denom; if it
  // lies past t1, the line misses.
  if (denom > 0.0f) {
    if (numer > denom * t1) return false;
    if (numer > denom * t0) {
      t0 = numer / denom;
      changed = true;
    }
    return true;
  }
  // For denom < 0 the bound is an upper one; if it falls below t0, the line misses.
  if (denom < 0.0f) {
    if (numer > denom * t0) return false;
    if (numer > denom * t1) {
      t1 = numer / denom;
      changed = true;
    }
    return true;
  }
  // When denom is 0 the line runs parallel to the slab plane and stays inside only if numer <= 0.
  return !(numer > 0.0f);
}

float AxisValue(const Vec3D& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
}  // namespace

// Unit half-extents make a 2×2×2 cube aligned with the world axes.
GeoOBB3D::GeoOBB3D()
    : m_vAxis{Vec3D(1.0f, 0.0f, 0.0f), Vec3D(0.0f, 1.0f, 0.0f), Vec3D(0.0f, 0.0f, 1.0f)},
      m_fExt{1.0f, 1.0f, 1.0f} {
  m_wType = kGeoOBB;
  GeoOBB3D::SetColor(0x7FFF0000);
  // The current axes must be set before RebuildCorners reads them.
  SetCurrentAxes(m_vAxis);
  RebuildCorners();
}

void GeoOBB3D::Set(float e0, float e1, float e2) {
  m_fExt[0] = e0;
  m_fExt[1] = e1;
  m_fExt[2] = e2;
  RebuildCorners();
}

void GeoOBB3D::Add(float d0, float d1, float d2) {
  const float delta[3] = {d0, d1, d2};
  for (int i = 0; i < 3; ++i) {
    // Each extent changes only if the result stays positive, and the others still change. Example:
    // extent 1 with delta -1.5 stays 1.
    if (m_fExt[i] + delta[i] > 0.0f) m_fExt[i] += delta[i];
  }
  RebuildCorners();
}

void GeoOBB3D::Get(Vec3D& a0, Vec3D& a1, Vec3D& a2, float& e0, float& e1, float& e2) const {
  a0 = m_vAxis[0];
  a1 = m_vAxis[1];
  a2 = m_vAxis[2];
  e0 = m_fExt[0];
  e1 = m_fExt[1];
  e2 = m_fExt[2];
}

// Corners are relative to the position and built from the current axes. Corners 0 to 3 lie on the
// +axis1 side and 4 to 7 on the -axis1 side, in the numbering kOrientedBoxFaces uses.
void GeoOBB3D::GetCornerVtx(Vec3D* corners) const {
  if (corners == nullptr) return;
  const Vec3D e0 = m_vCurAxis[0] * m_fExt[0];
  const Vec3D e1 = m_vCurAxis[1] * m_fExt[1];
  const Vec3D e2 = m_vCurAxis[2] * m_fExt[2];
  corners[0] = -e0 + e1 + e2;
  corners[1] = -e0 + e1 - e2;
  corners[2] = e0 + e1 + e2;
  corners[3] = e0 + e1 - e2;
  corners[4] = -e0 - e1 + e2;
  corners[5] = -e0 - e1 - e2;
  corners[6] = e0 - e1 - e2;
  corners[7] = e0 - e1 + e2;
}

// Expects eight corners. top takes the largest z and bottom the smallest.
Tolm::Rect GeoOBB3D::GetMaxRect(const Vec3D* corners) {
  Tolm::Rect rect(corners[0].x, corners[0].z, corners[0].x, corners[0].z);
  for (int i = 1; i < 8; ++i) {
    rect.left = std::min(rect.left, corners[i].x);
    rect.right = std::max(rect.right, corners[i].x);
    rect.top = std::max(rect.top, corners[i].z);
    rect.bottom = std::min(rect.bottom, corners[i].z);
  }
  return rect;
}

void GeoOBB3D::SetCurrentAxes(const Vec3D* axes) {
  for (unsigned i = 0; i < 3; ++i) {
    m_vCurAxis[i] = axes[i];
    m_matOrient.SetCol(i, axes[i]);
  }
}

void GeoOBB3D::RebuildCorners() {
  GetCornerVtx(m_vCorner);
  m_rcGround = GetMaxRect(m_vCorner);
}

// The rest axes are left as stored, so each call turns from them by absolute angles. The corners
// then carry the turned offset until the next RebuildCorners rebuilds them without it.
void GeoOBB3D::SetRot(float x, float y, float z) {
  Mat4x4 rot;
  rot.SetRot(x, y, z);
  const Vec3D turned[3] = {rot * m_vAxis[0], rot * m_vAxis[1], rot * m_vAxis[2]};
  m_vTurnedOffset = rot * m_vOffset;
  SetCurrentAxes(turned);
  RebuildCorners();
  for (Vec3D& corner : m_vCorner) corner += m_vTurnedOffset;
}

// Turns rest axes 1 and 2 about world x and makes the result current; axis 0 is left as stored.
void GeoOBB3D::AddRotX(float angle) {
  Mat4x4 rot;
  rot.SetRotX(angle);
  m_vAxis[1] = rot * m_vAxis[1];
  m_vAxis[2] = rot * m_vAxis[2];
  SetCurrentAxes(m_vAxis);
  RebuildCorners();
}

void GeoOBB3D::AddRotY(float angle) {
  Mat4x4 rot;
  rot.SetRotY(angle);
  m_vAxis[0] = rot * m_vAxis[0];
  m_vAxis[2] = rot * m_vAxis[2];
  SetCurrentAxes(m_vAxis);
  RebuildCorners();
}

void GeoOBB3D::AddRotZ(float angle) {
  Mat4x4 rot;
  rot.SetRotZ(angle);
  m_vAxis[0] = rot * m_vAxis[0];
  m_vAxis[1] = rot * m_vAxis[1];
  SetCurrentAxes(m_vAxis);
  RebuildCorners();
}

// Update only copies m_dwColor into the drawn quad's vertices.
bool GeoOBB3D::Update(float, void*) {
  for (CVtx3D& v : m_Quad) v.SetColor(m_dwColor);
  return true;
}

void GeoOBB3D::SetColor(u32 color) {
  m_dwColor = color;
  // Qualified so the constructor's call does not dispatch virtually.
  GeoOBB3D::Update(0.0f, nullptr);
}

bool GeoOBB3D::Load(Tolm::ByteCursor& cursor) {
  float body[12];
  if (!LoadRecord(cursor, body, 12)) return false;
  for (int i = 0; i < 3; ++i) {
    // The body holds nine axis components (axis 0, 1, 2) and then the three extents.
    m_vAxis[i].Set(body[3 * i], body[3 * i + 1], body[3 * i + 2]);
    m_fExt[i] = body[9 + i];
  }
  // Loaded axes become current, which replaces any turn set earlier by SetRot.
  SetCurrentAxes(m_vAxis);
  RebuildCorners();
  return true;
}

bool GeoOBB3D::Save(Tolm::ByteCursor& cursor) {
  float body[12];
  for (int i = 0; i < 3; ++i) {
    body[3 * i] = m_vAxis[i].x;
    body[3 * i + 1] = m_vAxis[i].y;
    body[3 * i + 2] = m_vAxis[i].z;
    body[9 + i] = m_fExt[i];
  }
  return SaveRecord(cursor, body, 12);
}

// local is the sphere centre relative to the box centre, along the current axes. The result points
// from that centre toward the box, and depth is how far along it. Example with outside centre:
// extents (1,1,1), local (3,0,0), radius 2.5 give outside (2,0,0), gap 2, direction -axis0 and
// depth 0.5.
bool GeoOBB3D::GetForce(const Vec3D& local, float radius, Vec3D* direction, float* depth) const {
  // The point of the box nearest the sphere's centre, in current-axis terms.
  Vec3D outside;
  for (int i = 0; i < 3; ++i) {
    float l = AxisValue(local, i);
    float nearest = std::clamp(l, -m_fExt[i], m_fExt[i]);
    (i == 0 ? outside.x : i == 1 ? outside.y : outside.z) = l - nearest;
  }
  const float gap = outside.Mag();
  Vec3D away;
  if (gap > 0.0f) {
    // Centre outside: back away from it along the line to the nearest point.
    if (gap >= radius) return false;
    away = -(m_vCurAxis[0] * outside.x + m_vCurAxis[1] * outside.y + m_vCurAxis[2] * outside.z);
    *depth = radius - gap;
  } else {
    // Centre inside: leave through the face nearest to it.
    int face = 0;
    // Example with inside centre: extents (1,1,1), local (0.8,0.1,0), radius 0.5 give room 0.2 on
    // axis 0, so the direction is -axis0 and depth 0.7.
    float room = m_fExt[0] - std::fabs(local.x);
    for (int i = 1; i < 3; ++i) {
      float r = m_fExt[i] - std::fabs(AxisValue(local, i));
      if (r < room) {
        room = r;
        face = i;
      }
    }
    away = AxisValue(local, face) >= 0.0f ? -m_vCurAxis[face] : m_vCurAxis[face];
    *depth = room + radius;
  }
  away.Normalize();
  *direction = away;
  return true;
}

bool GeoOBB3D::IntersectSphere(GeoSphere3D* sphere, Vec3D* out) {
  if (sphere == nullptr) return false;
  const Vec3D local = ToLocal(sphere->GetCentre() - GetCentre());
  // q accumulates the squared distance from the sphere centre to the box, counting only the axes
  // on which the centre is outside.
  float q = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float l = AxisValue(local, i);
    float e = m_fExt[i];
    if (l < -e) {
      q += (-e - l) * (-e - l);
    } else if (l > e) {
      q += (l - e) * (l - e);
    }
  }
  const float r = sphere->GetRad();
  // Written as !(q < r*r), so touching, and a NaN, count as a miss.
  if (!(q < r * r)) return false;
  if (out != nullptr) {
    Vec3D direction;
    float depth = 0.0f;
    *out = GetForce(local, r, &direction, &depth) ? direction * depth : Vec3D();
  }
  return true;
}

bool GeoOBB3D::IntersectLine(GeoLine3D* line, Vec3D* out) {
  if (line == nullptr) return false;
  const Vec3D start = line->GetPos();
  const Vec3D dir = line->GetDir();
  const Vec3D p = start - GetCentre();
  const Vec3D* axis = m_vCurAxis;

  if (out == nullptr) {
    // Separating axes of a ray and the box.
    float w[3];
    for (int i = 0; i < 3; ++i) {
      w[i] = dir * axis[i];
      float pi = p * axis[i];
      // The line misses if the start is outside a slab and the direction does not point back
      // toward it; this makes the test one-sided from the start.
      if (std::fabs(pi) > m_fExt[i] && pi * w[i] >= 0.0f) return false;
    }
    const Vec3D x = dir ^ p;
    const float* e = m_fExt;
    // These three tests use the axes dir × axis_i; x = dir × p projected on axis_i is compared
    // with the box's projected radius on that axis.
    if (std::fabs(x * axis[0]) > e[1] * std::fabs(w[2]) + e[2] * std::fabs(w[1])) return false;
    if (std::fabs(x * axis[1]) > e[0] * std::fabs(w[2]) + e[2] * std::fabs(w[0])) return false;
    if (std::fabs(x * axis[2]) > e[0] * std::fabs(w[1]) + e[1] * std::fabs(w[0])) return false;
    return true;
  }

  // Slab clipping for the entry (or exit) point.
  float t0 = 0.0f, t1 = kFar;
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    const float o = p * axis[i];
    const float v = dir * axis[i];
    if (!ClipSlab(v, -o - m_fExt[i], t0, t1, changed)) return false;
    if (!ClipSlab(-v, o - m_fExt[i], t0, t1, changed)) return false;
  }
  // With any nonzero component along an axis, one of the two calls clips t1, so this rejects only
  // a direction with no component along any axis.
  if (!changed) return false;
  // t0 > 0 means the start is outside, so the entry point is stored; otherwise the start is inside
  // and the exit point is used.
  if (t0 > 0.0f) {
    *out = start + dir * t0;
  } else if (t1 < kFar) {
    *out = start + dir * t1;
  }
  return true;
}

void GeoOBB3D::ProjectToXZPlane(Tolm::Rect* rect) {
  if (rect == nullptr) return;
  const Vec3D c = GetCentre();
  // m_rcGround is relative to the centre, so adding the centre's x and z gives the world
  // footprint.
  rect->Set(c.x + m_rcGround.left, c.z + m_rcGround.top, c.x + m_rcGround.right, c.z + m_rcGround.bottom);
}

namespace {
// Corner numbers in the order of GetCornerVtx.
constexpr Tolm::DebugDraw::Face kOrientedBoxFaces[] = {
    {0, 1, 4, 5}, {3, 2, 6, 7}, {5, 6, 4, 7}, {0, 2, 1, 3}, {1, 3, 5, 6}, {2, 0, 7, 4},
};
}  // namespace

// m_vCorner is relative to m_vPos, and m_Quad supplies the colour set by Update.
void GeoOBB3D::Render(float) {
  plat::gfx::Device* device = Tolm::DebugDraw::Device();
  if (device == nullptr) return;
  Vec3D corners[8];
  for (int n = 0; n < 8; ++n) corners[n] = m_vPos + m_vCorner[n];
  Tolm::DebugDraw::FaceStrips(*device, m_Quad, corners, kOrientedBoxFaces, std::size(kOrientedBoxFaces));
}
