/*
 * A segment kept as its start, end and unit direction, plus two coloured vertices drawn as one
 * line. Solve finds the point on the infinite line that has a given coordinate on one axis.
 */
#include "GeoLine3D.h"

#include "d3d/DebugDraw.h"

namespace {
constexpr u32 kLineColor = 0xFF00FF00;  // opaque green

float& AxisRef(Vec3D& v, u16 axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

GeoLine3D::GeoLine3D() {
  m_wType = kGeoLine;
  m_Vtx[0].m_vTex = Vec2D(0.0f, 0.0f);
  m_Vtx[1].m_vTex = Vec2D(1.0f, 1.0f);
  // The qualified call runs this class's SetColor without virtual dispatch during construction.
  GeoLine3D::SetColor(kLineColor);
}

GeoLine3D::GeoLine3D(const Vec3D& start, const Vec3D& end) : GeoLine3D() { Set(start, end); }

void GeoLine3D::Set(const Vec3D& start, const Vec3D& end) {
  m_vPos = start;
  m_vEnd = end;
  m_vDir = end - start;
  m_vDir.Normalize();
  m_Vtx[0].m_vPos = start;
  m_Vtx[1].m_vPos = end;
}

void GeoLine3D::SetColor(u32 color) {
  m_dwColor = color;
  for (CVtx3D& v : m_Vtx) v.SetColor(color);
}

bool GeoLine3D::Solve(Vec3D* p, u16 axis) const {
  if (p == nullptr || axis > 2) return false;
  Vec3D start = m_vPos, dir = m_vDir;
  float along = AxisRef(dir, axis);
  if (along == 0.0f) return false;
  *p = start + dir * ((AxisRef(*p, axis) - AxisRef(start, axis)) / along);
  return true;
}

void GeoLine3D::Render(float) {
  if (plat::gfx::Device* device = Tolm::DebugDraw::Device())
    Tolm::DebugDraw::Colored(*device, plat::gfx::PrimitiveType::kLineList, 1, m_Vtx);
}
