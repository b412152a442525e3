#include "GeoCylinder3D.h"

#include <cmath>

#include "d3d/DebugDraw.h"
#include "GeoLine3D.h"
#include "Mat4x4.h"

namespace {
// The test runs in double so that its limits mean what they say.
struct D3 {
  double x, y, z;
};
D3 ToD3(const Vec3D& v) { return {v.x, v.y, v.z}; }
Vec3D ToVec3D(const D3& v) {
  return Vec3D(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}
double Dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 Cross(const D3& a, const D3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
D3 Sub(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 Normalised(const D3& v) {
  double length = std::sqrt(Dot(v, v));
  return length == 0.0 ? v : D3{v.x / length, v.y / length, v.z / length};
}

constexpr double kAlongAxis = 0.999999999999;
constexpr double kAcrossAxis = 1e-12;

// An orthonormal frame (u, v, w) with w along the axis and u x v = w (a
// turn, never a mirror): the cylinder's own coordinates, in which the line
// test runs and the mesh is drawn.
struct AxisFrame {
  D3 u, v, w;
};
AxisFrame FrameAlong(const Vec3D& axis) {
  AxisFrame f;
  f.w = Normalised(ToD3(axis));
  const D3& w = f.w;
  f.u = Normalised(std::fabs(w.y) > std::fabs(w.x) || std::fabs(w.z) > std::fabs(w.x) ? D3{0.0, w.z, -w.y}
                                                                                      : D3{-w.y, w.x, 0.0});
  f.v = Cross(w, f.u);
  return f;
}

// Whether the local point p + t l lies within the radius of the axis.
bool WithinRadius(const D3& p, const D3& l, double t, double r2) {
  double x = p.x + t * l.x, y = p.y + t * l.y;
  return x * x + y * y <= r2;
}
}  // namespace

GeoCylinder3D::GeoCylinder3D() { m_wType = kGeoCylinder; }

void GeoCylinder3D::AddRotX(float angle) {
  Mat4x4 rot;
  rot.SetRotX(angle);
  m_vDir = rot * m_vDir;
}

void GeoCylinder3D::AddRotY(float angle) {
  Mat4x4 rot;
  rot.SetRotY(angle);
  m_vDir = rot * m_vDir;
}

void GeoCylinder3D::AddRotZ(float angle) {
  Mat4x4 rot;
  rot.SetRotZ(angle);
  m_vDir = rot * m_vDir;
}

bool GeoCylinder3D::Load(Tolm::ByteCursor& cursor) {
  float body[5];
  if (!LoadRecord(cursor, body, 5)) return false;
  m_fRadius = body[0];
  m_fHeight = body[1];
  m_vDir.Set(body[2], body[3], body[4]);
  return true;
}

bool GeoCylinder3D::Save(Tolm::ByteCursor& cursor) {
  const float body[5] = {m_fRadius, m_fHeight, m_vDir.x, m_vDir.y, m_vDir.z};
  return SaveRecord(cursor, body, 5);
}

bool GeoCylinder3D::IntersectLine(GeoLine3D* line, Vec3D*) {
  if (line == nullptr) return false;
  const AxisFrame frame = FrameAlong(m_vDir);
  const D3 &u = frame.u, &v = frame.v, &w = frame.w;

  const D3 dir = ToD3(line->GetDir());
  const D3 rel = Sub(ToD3(line->GetPos()), ToD3(m_vPos + m_vOffset));
  const D3 l{Dot(dir, u), Dot(dir, v), Dot(dir, w)};
  const D3 p{Dot(rel, u), Dot(rel, v), Dot(rel, w)};
  const double h = m_fHeight * 0.5;
  const double r2 = static_cast<double>(m_fRadius) * m_fRadius;

  if (std::fabs(l.z) >= kAlongAxis) return p.x * p.x + p.y * p.y <= r2;

  const double a = l.x * l.x + l.y * l.y;
  const double b = l.x * p.x + l.y * p.y;
  const double c = p.x * p.x + p.y * p.y - r2;
  if (std::fabs(l.z) <= kAcrossAxis) {
    if (std::fabs(p.z) > h) return false;
    // A line without direction is a point: inside or not.
    if (a == 0.0) return c <= 0.0;
    return b * b - a * c >= 0.0;
  }

  const double t1 = (h - p.z) / l.z;
  const double t2 = (-h - p.z) / l.z;
  if (WithinRadius(p, l, t1, r2) || WithinRadius(p, l, t2, r2)) return true;
  const double disc = b * b - a * c;
  if (disc < 0.0 || a == 0.0) return false;
  const double lo = std::fmin(t1, t2), hi = std::fmax(t1, t2);
  const double root = std::sqrt(disc);
  for (double t : {(-b - root) / a, (-b + root) / a}) {
    if (t >= lo && t <= hi) return true;
  }
  return false;
}

void GeoCylinder3D::Render(float) {
  plat::gfx::Device* device = Tolm::DebugDraw::Device();
  plat::gfxutil::Mesh mesh;
  if (device == nullptr || !plat::gfxutil::CreateCylinder(m_fRadius, m_fRadius, m_fHeight, 10, 10, &mesh)) return;
  // The mesh runs along z; the frame's rows turn z onto the direction, so
  // every direction is drawn as it is tested.
  const Vec3D axis = m_vDir.SqrMag() > 0.0f ? m_vDir : Vec3D(0.0f, 1.0f, 0.0f);
  const AxisFrame frame = FrameAlong(axis);
  Mat4x4 world;
  world.SetRow(0, ToVec3D(frame.u));
  world.SetRow(1, ToVec3D(frame.v));
  world.SetRow(2, ToVec3D(frame.w));
  world.SetRow(3, m_vPos + m_vOffset);
  Tolm::DebugDraw::WireMesh(*device, mesh, world);
}
