/*
 * A triangle of three coloured corners together with its plane, held as a unit normal and d so
 * that n·p + d = 0 on it. Setting from a normal and d changes the plane only and leaves the
 * corners where they were, while the line test uses the corners. Solve fills in one coordinate of
 * a point so that it lies on the plane. Render draws the triangle with blending.
 */
#include "GeoPlane3D.h"

#include "d3d/DebugDraw.h"
#include "GeoLine3D.h"

namespace {
// Below this the line runs along the triangle's plane.
constexpr float kParallelLimit = 0.00001f;
}  // namespace

GeoPlane3D::GeoPlane3D() {
  m_wType = kGeoPlane;
  m_Corner[0].m_vTex = Vec2D(0.5f, 0.0f);
  m_Corner[1].m_vTex = Vec2D(1.0f, 1.0f);
  m_Corner[2].m_vTex = Vec2D(0.0f, 1.0f);
}

GeoPlane3D::GeoPlane3D(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2) : GeoPlane3D() { Set(p0, p1, p2); }

GeoPlane3D::GeoPlane3D(const Vec3D& normal, float d) : GeoPlane3D() { Set(normal, d); }

void GeoPlane3D::Set(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2) {
  m_Corner[0].m_vPos = p0;
  m_Corner[1].m_vPos = p1;
  m_Corner[2].m_vPos = p2;
  // Example: p0 (0,0,1), p1 (0,0,0) and p2 (1,0,0) give the normal (0,-1,0) and d = 0.
  m_vNormal = (p2 - p1) ^ (p0 - p1);
  m_vNormal.Normalize();
  m_fD = -(m_vNormal * p0);
}

void GeoPlane3D::Set(const Vec3D& normal, float d) {
  // Neither normalised nor reflected in the corners.
  m_vNormal = normal;
  m_fD = d;
}

void GeoPlane3D::GetCoeffList(float* coeffs) const {
  if (coeffs == nullptr) return;
  coeffs[0] = a();
  coeffs[1] = b();
  coeffs[2] = c();
  coeffs[3] = d();
}

bool GeoPlane3D::Solve(Vec3D* p, u16 axis) const {
  if (p == nullptr) return false;
  // Solves the plane equation for the chosen coordinate. Example: a=0, b=1, c=0, d=-2 and axis 1
  // give y = 2. A zero coefficient on that axis means no unique answer.
  switch (axis) {
    case 0:
      if (a() == 0.0f) return false;
      p->x = -(b() * p->y + c() * p->z + d()) / a();
      return true;
    case 1:
      if (b() == 0.0f) return false;
      p->y = -(a() * p->x + c() * p->z + d()) / b();
      return true;
    case 2:
      if (c() == 0.0f) return false;
      p->z = -(a() * p->x + b() * p->y + d()) / c();
      return true;
    default:
      return false;
  }
}

bool GeoPlane3D::Update(float, void*) {
  for (CVtx3D& v : m_Corner) v.SetColor(m_dwColor);
  return true;
}

void GeoPlane3D::SetColor(u32 color) {
  m_dwColor = color;
  GeoPlane3D::Update(0.0f, nullptr);
}

bool GeoPlane3D::IntersectLine(GeoLine3D* line, Vec3D* out) {
  if (line == nullptr) return false;
  // Moller-Trumbore, front faces only.
  const Vec3D dir = line->GetDir();
  const Vec3D start = line->GetPos();
  // Rejects a direction that points the same way as the normal (a back face); a direction parallel
  // to the plane passes on to the det check.
  if (-dir * m_vNormal < 0.0f) return false;
  const Vec3D& p0 = m_Corner[0].m_vPos;
  Vec3D e1 = m_Corner[1].m_vPos - p0;
  Vec3D e2 = m_Corner[2].m_vPos - p0;
  Vec3D q = dir ^ e2;
  float det = e1 * q;
  // A determinant near zero means the line runs along the triangle's plane.
  if (det >= -kParallelLimit && det <= kParallelLimit) return false;
  float f = 1.0f / det;
  Vec3D s = start - p0;
  float u = (s * q) * f;
  // u and v weight the edges e1 and e2; a hit needs u >= 0, v >= 0 and u + v <= 1.
  if (u < 0.0f || u > 1.0f) return false;
  Vec3D r = s ^ e1;
  float v = (dir * r) * f;
  if (v < 0.0f || u + v > 1.0f) return false;
  if (out != nullptr) {
    // t is not checked, so a point behind the start is reported as well.
    float t = (e2 * r) * f;
    *out = start + dir * t;
  }
  return true;
}

void GeoPlane3D::Render(float) {
  plat::gfx::Device* device = Tolm::DebugDraw::Device();
  if (device == nullptr) return;
  // blended lives until the end of Render, so the draw happens under its state.
  Tolm::DebugDraw::Blended blended(*device);
  Tolm::DebugDraw::Colored(*device, plat::gfx::PrimitiveType::kTriangleList, 1, m_Corner);
}
