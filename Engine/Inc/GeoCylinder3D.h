#pragma once
// A capped cylinder volume (type 3). Its centre is position + offset (the
// rotation field does not move it); the caps lie half the height either side
// of the centre along the direction, which need not be of unit length.
#include "GeoBase3D.h"

class GeoCylinder3D : public GeoBase3D {
 public:
  GeoCylinder3D();

  void SetRad(float radius) { m_fRadius = radius; }
  void AddRad(float delta) { m_fRadius += delta; }
  float GetRad() const { return m_fRadius; }
  void SetHeight(float height) { m_fHeight = height; }
  void AddHeight(float delta) { m_fHeight += delta; }
  float GetHeight() const { return m_fHeight; }
  void SetDir(Vec3D dir) { m_vDir = dir; }
  Vec3D GetDir() const { return m_vDir; }
  // Turn the direction about one axis (not normalised afterwards).
  void AddRotX(float angle);
  void AddRotY(float angle);
  void AddRotZ(float angle);

  using GeoBase3D::Load;
  using GeoBase3D::Save;
  // Name, offset, radius, height, direction (54 bytes with the type word).
  bool Load(Tolm::ByteCursor& cursor) override;
  bool Save(Tolm::ByteCursor& cursor) override;

  // The line as infinite both ways; out is never written.
  bool IntersectLine(GeoLine3D* line, Vec3D* out) override;

  // Debug drawing: a wireframe cylinder of the radius and height around the
  // centre, along the direction ((0, 1, 0) for a zero direction).
  void Render(float elapsed) override;

 private:
  float m_fRadius = 10.0f;
  float m_fHeight = 10.0f;
  Vec3D m_vDir{0.0f, 1.0f, 0.0f};
};
