#pragma once
// A triangle with its plane equation (type 11): normal . x + d = 0. The
// terrain reads heights from it; the game builds planes from box faces for
// its collision probes.
#include "GeoBase3D.h"
#include "Vtx3D.h"

class GeoPlane3D : public GeoBase3D {
 public:
  GeoPlane3D();
  GeoPlane3D(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2);
  GeoPlane3D(const Vec3D& normal, float d);

  // Corners p0, p1, p2; normal = normalised ((p2 - p1) x (p0 - p1)),
  // d = -(normal . p0).
  void Set(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2);
  // Stores both as given; the triangle's corners stay as they were.
  void Set(const Vec3D& normal, float d);

  float a() const { return m_vNormal.x; }
  float b() const { return m_vNormal.y; }
  float c() const { return m_vNormal.z; }
  float d() const { return m_fD; }
  Vec3D GetNormal() const { return m_vNormal; }
  // a, b, c, d in that order.
  void GetCoeffList(float* coeffs) const;
  Vec3D GetCorner(unsigned i) const { return m_Corner[i].m_vPos; }
  // Signed distance, positive on the normal's side (for a unit normal).
  float GetDist(const Vec3D& p) const { return m_vNormal * p + m_fD; }
  // Solves the plane equation for p's coordinate on `axis` (0 x, 1 y, 2 z);
  // false when the plane runs along that axis or for another axis.
  bool Solve(Vec3D* p, u16 axis) const;

  // Copies the colour into the corner vertices.
  bool Update(float elapsed, void* param) override;
  void SetColor(u32 color) override;

  // The line against the triangle, from the front only. out: the hit point,
  // which may lie behind the line's start.
  bool IntersectLine(GeoLine3D* line, Vec3D* out) override;

  // Debug drawing: the triangle, translucent in the shape's colour.
  void Render(float elapsed) override;

 private:
  CVtx3D m_Corner[3];  // start white; take the shape's colour on SetColor
  Vec3D m_vNormal;
  float m_fD = 0.0f;
};
