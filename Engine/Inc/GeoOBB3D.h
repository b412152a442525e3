#pragma once
// An oriented box (type 2): main volumes of trees and buildings, the camera's
// visibility shape, the faces the game turns into wall planes. It keeps two
// sets of axes: the base axes as loaded (turned further by AddRotX/Y/Z) and
// the current axes, the base axes turned by the owner's last SetRot.
#include "GeoBase3D.h"
#include "Mat4x4.h"
#include "Vtx3D.h"

class GeoOBB3D : public GeoBase3D {
 public:
  GeoOBB3D();

  // The half sizes along the axes; rebuilds corners and footprint.
  void Set(float e0, float e1, float e2);
  // Each extent grows by its delta only where the sum stays above 0.
  void Add(float d0, float d1, float d2);
  // The base axes and the extents.
  void Get(Vec3D& a0, Vec3D& a1, Vec3D& a2, float& e0, float& e1, float& e2) const;
  Vec3D Axis(u16 i) const { return m_vAxis[i]; }
  float Ext(u16 i) const { return m_fExt[i]; }
  // The eight corners from the current axes and the extents, relative to the
  // centre, in the order the view test and the wall planes rely on:
  // -E0+E1+E2, -E0+E1-E2, E0+E1+E2, E0+E1-E2, -E0-E1+E2, -E0-E1-E2, E0-E1-E2, E0-E1+E2.
  void GetCornerVtx(Vec3D* corners) const;
  // The stored corners: those of GetCornerVtx, moved by the turned offset
  // once SetRot has placed the box.
  const Vec3D* GetCorners() const { return m_vCorner; }
  // e1 + offset.y + position.y: the top of an upright box.
  float GetHeight() const { return m_fExt[1] + m_vOffset.y + m_vPos.y; }
  Vec3D GetCentre() const { return m_vPos + m_vTurnedOffset; }

  using GeoBase3D::AddRot;
  using GeoBase3D::Load;
  using GeoBase3D::Save;
  using GeoBase3D::SetRot;
  // Turns the base axes and the offset into the current ones; the rotation
  // field itself is not changed.
  void SetRot(float x, float y, float z) override;
  // Does nothing: a box turns by SetRot or AddRotX/Y/Z.
  void AddRot(float, float, float) override {}
  // Turn the base axes for good; the current axes follow.
  void AddRotX(float angle);
  void AddRotY(float angle);
  void AddRotZ(float angle);

  // Copies the colour into the drawing vertices.
  bool Update(float elapsed, void* param) override;
  void SetColor(u32 color) override;

  // Name, offset, base axes, extents (82 bytes with the type word).
  bool Load(Tolm::ByteCursor& cursor) override;
  bool Save(Tolm::ByteCursor& cursor) override;

  // Strict: a sphere that only touches the box does not hit. out: the vector
  // that moves this box clear of the sphere (as the sphere-sphere test does).
  bool IntersectSphere(GeoSphere3D* sphere, Vec3D* out) override;
  // A ray from the line's start against the box in its current orientation.
  // out: the entry point, or the exit point when the start is inside.
  bool IntersectLine(GeoLine3D* line, Vec3D* out) override;
  void ProjectToXZPlane(Tolm::Rect* rect) override;

  // Debug drawing: the six faces at position + stored corners, translucent
  // in the shape's colour.
  void Render(float elapsed) override;

 protected:
  // v's components along the current axes (v times the orientation matrix).
  Vec3D ToLocal(const Vec3D& v) const { return m_matOrient * v; }
  // The footprint of eight corners.
  static Tolm::Rect GetMaxRect(const Vec3D* corners);
  // The contact of a sphere whose centre lies at `local` (current-axis
  // coordinates from the box's centre) with radius `radius`: the world unit
  // direction that moves the box away and how far. False when they do not overlap.
  bool GetForce(const Vec3D& local, float radius, Vec3D* direction, float* depth) const;

 private:
  void SetCurrentAxes(const Vec3D* axes);
  void RebuildCorners();

  Vec3D m_vAxis[3];      // base axes
  float m_fExt[3];       // half sizes
  Mat4x4 m_matOrient;    // columns 0-2: the current axes
  Vec3D m_vCorner[8];
  Tolm::Rect m_rcGround;  // the corners' footprint, centre-relative
  CVtx3D m_Quad[4];       // debug drawing, in the shape's colour
  Vec3D m_vTurnedOffset;
  Vec3D m_vCurAxis[3];  // current axes
};
