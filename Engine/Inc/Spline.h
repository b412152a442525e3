#pragma once
// A piecewise cubic curve of four-point segments, sampled into points with
// unit tangents: the camera's travel path and its debug drawing.
#include <vector>

#include "IEntity.h"
#include "TolmTypes.h"
#include "Vec3D.h"
#include "Vtx3D.h"

class Spline : public IEntity {
 public:
  // Build kinds.
  static constexpr u8 kBSpline = 0;     // uniform cubic B-spline
  static constexpr u8 kCatmullRom = 1;  // passes through P1 and P2
  static constexpr u32 kDefaultSubdiv = 100;

  struct Segment {
    Vec3D p[4];
  };
  struct Point {
    Vec3D pos;
    Vec3D tangent;  // unit length, or zero where the curve stands still
  };

  Spline() = default;
  virtual ~Spline();
  using IEntity::Render;
  // The control polygon in red and black, then the curve as a line strip.
  virtual void Render(unsigned unused);

  void Input(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2, const Vec3D& p3);
  // Points per segment for the next Build; 0 leaves no points.
  void SetSubdiv(unsigned subdiv) { m_dwSubdiv = subdiv; }
  // Samples every segment; an unknown kind leaves every point at zero.
  void Build(u8 kind);
  void BuildVertex();
  u32 GetCurveTotal() const { return m_dwPointCount; }
  // Null past the last point.
  const Point* GetPoint(u32 i) const { return i < m_Points.size() ? &m_Points[i] : nullptr; }
  const std::vector<CVtx3D>& GetVertices() const { return m_Vertices; }
  u32 GetSegmentCount() const { return m_dwSegmentCount; }
  void Clear();

 private:
  u32 m_dwSegmentCount = 0;
  std::vector<Segment> m_Segments;
  u32 m_dwSubdiv = kDefaultSubdiv;
  u32 m_dwPointCount = 0;
  std::vector<Point> m_Points;
  std::vector<CVtx3D> m_Vertices;
};
