#pragma once
// A local coordinate frame (type number 100): three axes and an origin, drawn
// as three coloured axis lines and an optional ground grid; the gizmo of
// particle force fields.
#include <vector>

#include "GeoBase3D.h"
#include "Mat4x4.h"
#include "Vtx3D.h"

class GeoAxis3D : public GeoBase3D {
 public:
  // Unit axes at the origin; grid spacing 2, grid number 50.
  GeoAxis3D();
  // Grid spacing 1, grid number 100.
  GeoAxis3D(const Vec3D& xAxis, const Vec3D& yAxis, const Vec3D& zAxis, const Vec3D& origin);

  // Hides the grid and rebuilds frame matrix and grid.
  void Set(const Vec3D& xAxis, const Vec3D& yAxis, const Vec3D& zAxis, const Vec3D& origin);
  void SetGrid(bool shown) { m_bGrid = shown; }
  void SetGridLength(float spacing);
  void SetGridNumber(u32 number);
  void SetAxisLong(float length) { m_fAxisLength = length; }

  // World point to frame coordinates (the frame matrix).
  void World2Local(Vec3D& p) const;
  // Frame coordinates to the world point (the frame matrix's inverse).
  void Local2World(Vec3D& p) const;

  // Frees the grid.
  void Destroy() override;
  // Debug drawing: the grid when shown, then the x, y and z axes in red,
  // blue and green, each the axis length from the origin. The shape's colour
  // is the z axis's green afterwards.
  void Render(float elapsed) override;

  const Mat4x4& GetFrame() const { return m_matFrame; }
  // 8 n + 4 white vertices for grid number n: 4 n + 2 lines, paired.
  const std::vector<CVtx3D>& GetGridVtx() const { return m_GridVtx; }
  bool IsGridShown() const { return m_bGrid; }
  float GetAxisLong() const { return m_fAxisLength; }

 private:
  // The shape's colour and both axis-line vertices' colour (used by drawing).
  void SetColor(u32 color) override;
  void Rebuild();
  void BuildGrid();

  Vec3D m_vAxis[3];
  Vec3D m_vOrigin;
  std::vector<CVtx3D> m_GridVtx;
  CVtx3D m_LineVtx[2];  // origin and axis tip
  Mat4x4 m_matFrame;    // world to frame, built like a view matrix
  bool m_bGrid = false;
  float m_fAxisLength = 500.0f;
  float m_fGridSpacing;
  u32 m_dwGridNumber;
};
