/*
 * An axis-aligned box: a local minimum and maximum, moved by m_vPos, and for the per-axis tests
 * and the line test also by m_vOffset. It tests overlap with rectangles, other boxes and lines,
 * projects onto the XZ plane, and draws its faces through m_Quad. Changing the colour recolours
 * m_Quad through Update. Load reads nothing, so Save writes only the type and refuses any box that
 * a load could not rebuild.
 */
#include "GeoAABB3D.h"

#include <iterator>

#include "d3d/DebugDraw.h"
#include "kernel/FixedRecord.h"
#include "GeoLine3D.h"

namespace {
// 0 is x, 1 is y, and any other value is z.
float Axis(const Vec3D& v, u16 axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

GeoAABB3D::GeoAABB3D() {
  m_wType = kGeoAABB;
  // The qualified call runs this class's SetColor, which also fills m_Quad through Update.
  GeoAABB3D::SetColor(0x7FFF0000);
}

void GeoAABB3D::Get(Vec3D* min, Vec3D* max) const {
  if (min != nullptr) *min = m_vPos + m_vMin;
  if (max != nullptr) *max = m_vPos + m_vMax;
}

float GeoAABB3D::GetMin(u16 axis) const { return Axis(m_vMin, axis) + Axis(m_vOffset, axis) + Axis(m_vPos, axis); }

float GeoAABB3D::GetMax(u16 axis) const { return Axis(m_vMax, axis) + Axis(m_vOffset, axis) + Axis(m_vPos, axis); }

bool GeoAABB3D::IsOut(const Tolm::Rect& rect) const {
  // The rectangle's top is its larger z. A box that only touches an edge is not out.
  return GetMin(0) > rect.right || GetMax(0) < rect.left || GetMax(2) < rect.bottom || GetMin(2) > rect.top;
}

bool GeoAABB3D::Load(Tolm::ByteCursor&) { return true; }

bool GeoAABB3D::Save(Tolm::ByteCursor& cursor) {
  // Load reads nothing, so a box whose bounds, name or offset differ from a default-built one
  // would not survive a round trip; Save then returns false and writes nothing.
  const GeoAABB3D asLoaded;
  if (m_vMin != asLoaded.m_vMin || m_vMax != asLoaded.m_vMax || !m_strName.empty() || !m_vOffset.IsZero())
    return false;
  Tolm::RecordWriter record;
  record.U16(m_wType);
  return record.WriteTo(cursor);
}

bool GeoAABB3D::Update(float, void*) {
  for (CVtx3D& v : m_Quad) v.SetColor(m_dwColor);
  return true;
}

void GeoAABB3D::SetColor(u32 color) {
  m_dwColor = color;
  GeoAABB3D::Update(0.0f, nullptr);
}

bool GeoAABB3D::IntersectAABB(GeoAABB3D* other, Vec3D*) {
  if (other == nullptr) return false;
  for (u16 i = 0; i < 3; ++i) {
    // Strict comparisons, so boxes that only touch do not intersect; the contact point is never
    // filled.
    if (!(other->GetMax(i) > GetMin(i) && other->GetMin(i) < GetMax(i))) return false;
  }
  return true;
}

// Treats the line as a ray from its position along its direction, and gives the first point where
// the ray meets the box.
bool GeoAABB3D::IntersectLine(GeoLine3D* line, Vec3D* out) {
  if (line == nullptr) return false;
  const Vec3D startV = line->GetPos();
  const Vec3D dirV = line->GetDir();
  // The same sums, in the same order, as GetMin and GetMax.
  const Vec3D loV = m_vMin + m_vOffset + m_vPos, hiV = m_vMax + m_vOffset + m_vPos;
  const float origin[3] = {startV.x, startV.y, startV.z};
  const float dir[3] = {dirV.x, dirV.y, dirV.z};
  const float lo[3] = {loV.x, loV.y, loV.z};
  const float hi[3] = {hiV.x, hiV.y, hiV.z};
  float candidate[3];
  bool middle[3];
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    middle[i] = false;
    // On each axis the candidate plane is the face that the origin lies beyond; within the slab
    // the axis is marked middle.
    if (origin[i] < lo[i]) {
      candidate[i] = lo[i];
    } else if (origin[i] > hi[i]) {
      candidate[i] = hi[i];
    } else {
      candidate[i] = origin[i];
      middle[i] = true;
      continue;
    }
    inside = false;
  }
  if (inside) {
    // An origin inside the box is its own hit point.
    if (out != nullptr) *out = startV;
    return true;
  }
  float t[3];
  for (int i = 0; i < 3; ++i)
    t[i] = middle[i] || dir[i] == 0.0f ? -1.0f : (candidate[i] - origin[i]) / dir[i];
  int w = 0;
  for (int i = 1; i < 3; ++i)
    if (t[i] > t[w]) w = i;
  // The largest t is the plane entered last; if it is negative, the box lies behind the ray.
  if (t[w] < 0.0f) return false;
  float hit[3];
  for (int j = 0; j < 3; ++j) {
    if (j == w) {
      hit[j] = candidate[j];
      continue;
    }
    hit[j] = origin[j] + t[w] * dir[j];
    // The hit must fall within the other two slabs, or the ray passes the box by; in the example
    // above it gives (0, 0.5, 0.5).
    if (hit[j] < lo[j] || hit[j] > hi[j]) return false;
  }
  if (out != nullptr) out->Set(hit[0], hit[1], hit[2]);
  return true;
}

void GeoAABB3D::ProjectToXZPlane(Tolm::Rect* rect) {
  if (rect == nullptr) return;
  // Minimum z is the bottom and maximum z is the top, matching Rect's top-above-bottom rule.
  rect->Set(GetMin(0), GetMax(2), GetMax(0), GetMin(2));
}

namespace {
// Corner n of the box: x from the maximum when bit 0 is set, y bit 1, z bit 2.
constexpr Tolm::DebugDraw::Face kBoxFaces[] = {
    {6, 2, 4, 0},  // -x
    {3, 7, 1, 5},  // +x
    {5, 4, 1, 0},  // -y
    {6, 7, 2, 3},  // +y
    {2, 3, 0, 1},  // -z
    {7, 6, 5, 4},  // +z
};
}  // namespace

void GeoAABB3D::Render(float) {
  plat::gfx::Device* device = Tolm::DebugDraw::Device();
  if (device == nullptr) return;
  Vec3D lo, hi;
  Get(&lo, &hi);
  Vec3D corners[8];
  // Corner bits pick the ends: n = 5 takes hi.x, lo.y and hi.z. The corners come from Get, which
  // adds m_vPos but not m_vOffset.
  for (int n = 0; n < 8; ++n) corners[n].Set(n & 1 ? hi.x : lo.x, n & 2 ? hi.y : lo.y, n & 4 ? hi.z : lo.z);
  Tolm::DebugDraw::FaceStrips(*device, m_Quad, corners, kBoxFaces, std::size(kBoxFaces));
}
