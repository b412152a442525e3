/*
 * Base of the collision shapes. Its virtuals report no hit, load trivially and refuse to save, so
 * each shape class overrides only the tests and formats it supports. Intersect dispatches on the
 * other shape's type number to the matching typed test. NewGeo builds an empty shape for a stored
 * type number. LoadRecord and SaveRecord carry the common record, which holds a fixed name field,
 * the offset and a shape-specific run of floats. Save(FILE*) serialises through the cursor
 * overload into a byte buffer and writes that buffer out.
 */
#include "GeoBase3D.h"

#include <cstring>
#include <vector>

#include "ByteCursor.h"
#include "kernel/FixedRecord.h"
#include "GeoAABB3D.h"
#include "GeoCylinder3D.h"
#include "GeoLine3D.h"
#include "GeoOBB3D.h"
#include "GeoPlane3D.h"
#include "GeoSphere3D.h"

namespace {
// The name travels NUL-terminated inside this field.
constexpr size_t kNameField = 20;
// The offset is stored as three 4-byte floats.
constexpr size_t kOffsetSize = 12;
}  // namespace

GeoBase3D::~GeoBase3D() = default;

bool GeoBase3D::Load(Tolm::ByteCursor&) { return true; }

bool GeoBase3D::Save(std::FILE* file) {
  std::vector<u8> bytes;
  Tolm::ByteCursor cursor(bytes);
  bool saved = Save(cursor);
  // The buffer is written even when serialising failed; the result is true only if both steps
  // succeed.
  return Tolm::WriteAllBytes(file, bytes.data(), bytes.size()) && saved;
}

bool GeoBase3D::Save(Tolm::ByteCursor&) { return false; }

bool GeoBase3D::IntersectSphere(GeoSphere3D*, Vec3D*) { return false; }
bool GeoBase3D::IntersectAABB(GeoAABB3D*, Vec3D*) { return false; }
bool GeoBase3D::IntersectOBB(GeoOBB3D*, Vec3D*) { return false; }
bool GeoBase3D::IntersectLine(GeoLine3D*, Vec3D*) { return false; }
bool GeoBase3D::IntersectPlane(GeoPlane3D*, Vec3D*) { return false; }
void GeoBase3D::ProjectToXZPlane(Tolm::Rect*) {}

bool GeoBase3D::Intersect(GeoBase3D* other, Vec3D* out) {
  if (other == nullptr) return false;
  // The type number picks the test; the cast guards against a number that
  // was set on a shape of another class.
  switch (other->GetType()) {
    case kGeoSphere:
      if (auto* sphere = dynamic_cast<GeoSphere3D*>(other)) return IntersectSphere(sphere, out);
      return false;
    case kGeoAABB:
      if (auto* box = dynamic_cast<GeoAABB3D*>(other)) return IntersectAABB(box, out);
      return false;
    case kGeoOBB:
      if (auto* box = dynamic_cast<GeoOBB3D*>(other)) return IntersectOBB(box, out);
      return false;
    case kGeoLine:
      if (auto* line = dynamic_cast<GeoLine3D*>(other)) return IntersectLine(line, out);
      return false;
    case kGeoPlane:
      if (auto* plane = dynamic_cast<GeoPlane3D*>(other)) return IntersectPlane(plane, out);
      return false;
    default:
      return false;
  }
}

// Only sphere, AABB, OBB and cylinder can be made here; any other number, line and plane included,
// yields nullptr.
std::unique_ptr<GeoBase3D> GeoBase3D::NewGeo(u16 type) {
  switch (type) {
    case kGeoSphere:
      return std::make_unique<GeoSphere3D>();
    case kGeoAABB:
      return std::make_unique<GeoAABB3D>();
    case kGeoOBB:
      return std::make_unique<GeoOBB3D>();
    case kGeoCylinder:
      return std::make_unique<GeoCylinder3D>();
    default:
      return nullptr;
  }
}

bool GeoBase3D::LoadRecord(Tolm::ByteCursor& cursor, float* body, size_t bodyCount) {
  // Record length: 20 name bytes, 12 offset bytes, then bodyCount floats.
  Tolm::RecordReader record(cursor, kNameField + kOffsetSize + bodyCount * sizeof(r32));
  if (!record.Ok()) return false;
  char field[kNameField];
  record.Bytes(field, sizeof field);
  // At most 19 characters: the last byte of the field is the terminator's.
  m_strName.assign(field, strnlen(field, kNameField - 1));
  // x and y are read into locals so the three reads happen in a fixed order; the evaluation order
  // of function arguments is unspecified.
  float x = record.R32();
  float y = record.R32();
  m_vOffset.Set(x, y, record.R32());
  for (size_t i = 0; i < bodyCount; ++i) body[i] = record.R32();
  return true;
}

bool GeoBase3D::SaveRecord(Tolm::ByteCursor& cursor, const float* body, size_t bodyCount) const {
  // Rejecting names of 20 or more characters, or names with an embedded NUL, keeps a terminator in
  // the field, so a load gives back the same string.
  if (m_strName.size() >= kNameField || m_strName.find('\0') != std::string::npos) return false;
  char field[kNameField] = {};
  std::memcpy(field, m_strName.data(), m_strName.size());
  Tolm::RecordWriter record;
  // The type goes first. GeoGroup3D::Load reads it to choose the class before the shape's Load
  // calls LoadRecord for the rest.
  record.U16(m_wType).Bytes(field, sizeof field).R32(m_vOffset.x).R32(m_vOffset.y).R32(m_vOffset.z);
  for (size_t i = 0; i < bodyCount; ++i) record.R32(body[i]);
  return record.WriteTo(cursor);
}
