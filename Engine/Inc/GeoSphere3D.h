#pragma once
// A sphere volume (type 0): view volumes, force-field gizmos, the game's own
// probes. Its centre is the position plus the turned offset, which only
// SetRot computes: until the owner places it, a loaded sphere's centre is its
// position.
#include "GeoBase3D.h"

class GeoSphere3D : public GeoBase3D {
 public:
  GeoSphere3D();

  void SetRad(float radius) { m_fRadius = radius; }
  void AddRad(float delta) { m_fRadius += delta; }
  float GetRad() const { return m_fRadius; }
  // The centre the tests use.
  Vec3D GetCentre() const { return m_vPos + m_vTurnedOffset; }

  using GeoBase3D::Load;
  using GeoBase3D::Save;
  using GeoBase3D::SetRot;
  // Name, offset, radius (38 bytes with the type word).
  bool Load(Tolm::ByteCursor& cursor) override;
  bool Save(Tolm::ByteCursor& cursor) override;

  // Turns the offset by the rotation (x, then y, then z); the rotation field
  // itself is not changed.
  void SetRot(float x, float y, float z) override;

  // Touching spheres intersect. out: from the other's centre towards this
  // one, as long as the overlap, so that moving this sphere by it separates them.
  bool IntersectSphere(GeoSphere3D* other, Vec3D* out) override;
  // A ray from the line's start. out: the entry point, or the exit point when
  // the start is inside or on the surface.
  bool IntersectLine(GeoLine3D* line, Vec3D* out) override;
  void ProjectToXZPlane(Tolm::Rect* rect) override;

  // Debug drawing: a wireframe sphere of the radius around the centre.
  void Render(float elapsed) override;

 private:
  float m_fRadius = 10.0f;
  Vec3D m_vTurnedOffset;
};
