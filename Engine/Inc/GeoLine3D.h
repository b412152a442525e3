#pragma once
// A line segment (type 10): the probe of every picking and collision query.
// The start is the position; the tests use the start and the unit direction
// and never limit a hit to the segment's length. Lines are not stored.
#include "GeoBase3D.h"
#include "Vtx3D.h"

class GeoLine3D : public GeoBase3D {
 public:
  GeoLine3D();
  GeoLine3D(const Vec3D& start, const Vec3D& end);

  // A zero-length segment has the zero direction.
  void Set(const Vec3D& start, const Vec3D& end);
  Vec3D GetEndPos() const { return m_vEnd; }
  Vec3D GetDir() const { return m_vDir; }

  // A line is placed only by Set.
  using GeoBase3D::AddPos;
  using GeoBase3D::SetPos;
  void SetPos(float, float, float) override {}
  void AddPos(float, float, float) override {}

  void SetColor(u32 color) override;

  // Moves p along the infinite line to where its coordinate on `axis` (0 x,
  // 1 y, 2 z) equals p's; false when the line runs across that axis.
  bool Solve(Vec3D* p, u16 axis) const;

  // Debug drawing: the segment in the shape's colour.
  void Render(float elapsed) override;

 private:
  CVtx3D m_Vtx[2];  // debug drawing: start and end
  Vec3D m_vEnd;
  Vec3D m_vDir;
};
