#pragma once
// Base of the collision shapes: a name, a type number, a placement (position,
// offset, rotation), the colour of its debug drawing, pairwise intersection
// tests and a footprint on the ground plane.
//
// In every intersection test the second argument is an optional output (null
// when the caller wants only the answer); each shape says what it receives.
// Shapes are used on the main thread only.
#include <cstdio>
#include <memory>
#include <string>

#include "IEntity.h"
#include "Rect.h"
#include "TolmTypes.h"
#include "Vec3D.h"

namespace Tolm {
class ByteCursor;
}
class GeoSphere3D;
class GeoAABB3D;
class GeoOBB3D;
class GeoLine3D;
class GeoPlane3D;

// Shape type numbers; stored in shape groups, so the values are fixed.
enum GeoType : u16 {
  kGeoSphere = 0,
  kGeoAABB = 1,
  kGeoOBB = 2,
  kGeoCylinder = 3,
  kGeoLine = 10,
  kGeoPlane = 11,
  kGeoBase = 100,  // also axis frames and groups
};

class GeoBase3D : public IEntity {
 public:
  GeoBase3D() = default;
  GeoBase3D(const GeoBase3D&) = default;
  GeoBase3D& operator=(const GeoBase3D&) = default;

  void SetName(const std::string& name) override { m_strName = name; }
  std::string GetName() const override { return m_strName; }
  bool CheckName(const std::string& name) const override { return m_strName == name; }
  virtual ~GeoBase3D();

  // The shape's record after its type word. The base stores nothing.
  virtual bool Load(Tolm::ByteCursor& cursor);
  // The whole record, type word first, written through Save(ByteCursor&); a
  // save that fails part-way leaves what was written before the failure.
  virtual bool Save(std::FILE* file);
  // The whole record, type word first; all of it or, on false, nothing.
  // Shapes without a stored form (lines, planes, axis frames) answer false,
  // so that a group holding one is not saved as a broken record list.
  virtual bool Save(Tolm::ByteCursor& cursor);

  // Each const Vec3D& form does what its three-float twin does.
  virtual void SetPos(float x, float y, float z) { m_vPos.Set(x, y, z); }
  virtual void SetPos(const Vec3D& v) { SetPos(v.x, v.y, v.z); }
  virtual void AddPos(float x, float y, float z) { m_vPos.Move(x, y, z); }
  virtual void AddPos(const Vec3D& v) { AddPos(v.x, v.y, v.z); }
  virtual Vec3D GetPos() const { return m_vPos; }
  virtual void SetOffset(float x, float y, float z) { m_vOffset.Set(x, y, z); }
  virtual void SetOffset(const Vec3D& v) { SetOffset(v.x, v.y, v.z); }
  virtual void AddOffset(float x, float y, float z) { m_vOffset.Move(x, y, z); }
  virtual void AddOffset(const Vec3D& v) { AddOffset(v.x, v.y, v.z); }
  virtual Vec3D GetOffset() const { return m_vOffset; }
  virtual void SetRot(float x, float y, float z) { m_vRot.Set(x, y, z); }
  virtual void SetRot(const Vec3D& v) { SetRot(v.x, v.y, v.z); }
  virtual void AddRot(float x, float y, float z) { m_vRot.Move(x, y, z); }
  virtual void AddRot(const Vec3D& v) { AddRot(v.x, v.y, v.z); }
  virtual Vec3D GetRot() const { return m_vRot; }
  virtual void SetColor(u32 color) { m_dwColor = color; }
  virtual u32 GetColor() const { return m_dwColor; }

  // The base answers false to every pair.
  virtual bool IntersectSphere(GeoSphere3D* other, Vec3D* out);
  virtual bool IntersectAABB(GeoAABB3D* other, Vec3D* out);
  virtual bool IntersectOBB(GeoOBB3D* other, Vec3D* out);
  virtual bool IntersectLine(GeoLine3D* line, Vec3D* out);
  virtual bool IntersectPlane(GeoPlane3D* plane, Vec3D* out);
  // The footprint: left = smallest x, top = largest z, right = largest x,
  // bottom = smallest z. The base leaves the rectangle unchanged.
  virtual void ProjectToXZPlane(Tolm::Rect* rect);

  u16 GetType() const { return m_wType; }
  void SetType(u16 type) { m_wType = type; }
  // Runs this shape's test for the other shape's type (sphere, box, oriented
  // box, line, plane); false for any other type. One-sided: a sphere asked
  // about an oriented box answers false, the box asked about the sphere runs
  // its sphere test.
  bool Intersect(GeoBase3D* other, Vec3D* out);
  // A default shape of type 0 to 3; null for every other number.
  static std::unique_ptr<GeoBase3D> NewGeo(u16 type);

 protected:
  // Shape records after the type word: a 20-byte name field, the offset, then
  // `bodyCount` floats. Load changes nothing unless the whole record is there.
  bool LoadRecord(Tolm::ByteCursor& cursor, float* body, size_t bodyCount);
  // False (nothing written) when the name does not fit its field.
  bool SaveRecord(Tolm::ByteCursor& cursor, const float* body, size_t bodyCount) const;

  std::string m_strName;
  u16 m_wType = kGeoBase;
  Vec3D m_vPos;
  Vec3D m_vRot;
  u32 m_dwColor = 0x7FFF0000;  // half-transparent red
  Vec3D m_vOffset;              // the centre relative to the position, unturned
};
