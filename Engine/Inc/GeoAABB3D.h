#pragma once
// An axis-aligned box (type 1): box-against-box overlap and view tests. Its
// corners are relative to the position; the tests place the box at position
// + offset + corners (GetMin, GetMax).
//
// A stored box is its type word alone: its corners, name and offset are not
// part of the record, so only a box as loaded (a default one) can be saved.
#include "GeoBase3D.h"
#include "Vtx3D.h"

class GeoAABB3D : public GeoBase3D {
 public:
  GeoAABB3D();

  void Set(const Vec3D& min, const Vec3D& max) {
    m_vMin = min;
    m_vMax = max;
  }
  // Position + corner; the offset is not added.
  void Get(Vec3D* min, Vec3D* max) const;
  // Corner + offset + position on one axis (0 x, 1 y, 2 z).
  float GetMin(u16 axis) const;
  float GetMax(u16 axis) const;
  // Whether the footprint lies wholly outside the ground rectangle; touching
  // an edge is not out.
  bool IsOut(const Tolm::Rect& rect) const;
  bool IsIn(const Tolm::Rect& rect) const { return !IsOut(rect); }

  using GeoBase3D::Load;
  using GeoBase3D::Save;
  bool Load(Tolm::ByteCursor& cursor) override;
  // The type word alone; false (nothing written) for a box whose corners,
  // name or offset the record would lose.
  bool Save(Tolm::ByteCursor& cursor) override;

  // Copies the colour into the drawing vertices.
  bool Update(float elapsed, void* param) override;
  void SetColor(u32 color) override;

  // Boxes that only touch do not intersect; out is not written.
  bool IntersectAABB(GeoAABB3D* other, Vec3D* out) override;
  // A ray from the line's start. out: the entry point, or the start itself
  // when it lies inside the box.
  bool IntersectLine(GeoLine3D* line, Vec3D* out) override;
  void ProjectToXZPlane(Tolm::Rect* rect) override;

  // Debug drawing: the six faces, translucent in the shape's colour.
  void Render(float elapsed) override;

 private:
  Vec3D m_vMin{-1.0f, -1.0f, -1.0f};
  Vec3D m_vMax{1.0f, 1.0f, 1.0f};
  CVtx3D m_Quad[4];  // debug drawing, in the shape's colour
};
