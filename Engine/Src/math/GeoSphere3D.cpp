/*
 * A sphere with radius m_fRadius around GetCentre, saved as a record whose body is the single
 * radius float. It pushes out of another sphere, intersects lines, gives its x-z footprint and
 * draws itself as a wire mesh.
 */
#include "GeoSphere3D.h"

#include <cmath>

#include "d3d/DebugDraw.h"
#include "GeoLine3D.h"
#include "Mat4x4.h"

GeoSphere3D::GeoSphere3D() { m_wType = kGeoSphere; }

bool GeoSphere3D::Load(Tolm::ByteCursor& cursor) { return LoadRecord(cursor, &m_fRadius, 1); }

bool GeoSphere3D::Save(Tolm::ByteCursor& cursor) { return SaveRecord(cursor, &m_fRadius, 1); }

void GeoSphere3D::SetRot(float x, float y, float z) {
  // Zero angles skip building a matrix; the turned offset is just the offset.
  if (x == 0.0f && y == 0.0f && z == 0.0f) {
    m_vTurnedOffset = m_vOffset;
    return;
  }
  Mat4x4 rot;
  rot.SetRot(x, y, z);
  m_vTurnedOffset = rot * m_vOffset;
}

bool GeoSphere3D::IntersectSphere(GeoSphere3D* other, Vec3D* out) {
  if (other == nullptr) return false;
  Vec3D v = GetCentre() - other->GetCentre();
  float dist = v.Mag();
  float reach = m_fRadius + other->m_fRadius;
  // Touching spheres count as a hit. The output points from the other centre toward this one with
  // the overlap as its length. Example: radii 1 and 2 at distance 2 give length 1.
  if (reach < dist) return false;
  if (out != nullptr) {
    v.Normalize();
    *out = v * (reach - dist);
  }
  return true;
}

bool GeoSphere3D::IntersectLine(GeoLine3D* line, Vec3D* out) {
  if (line == nullptr) return false;
  Vec3D start = line->GetPos();
  Vec3D dir = line->GetDir();
  Vec3D toCentre = GetCentre() - start;
  float tca = toCentre * dir;
  float l2 = toCentre * toCentre;
  float r2 = m_fRadius * m_fRadius;
  // A start outside the sphere with the centre behind it cannot hit.
  if (tca < 0.0f && l2 > r2) return false;
  float d2 = l2 - tca * tca;
  if (d2 > r2) return false;
  if (out != nullptr) {
    float thc = std::sqrt(r2 - d2);
    // From outside, the near entry tca - thc is taken, and from inside, the exit tca + thc.
    // Example: start (0,0,0), direction (1,0,0), centre (5,0,0), radius 1 give t = 4 and the point
    // (4,0,0).
    float t = l2 > r2 ? tca - thc : tca + thc;
    *out = start + dir * t;
  }
  return true;
}

void GeoSphere3D::ProjectToXZPlane(Tolm::Rect* rect) {
  if (rect == nullptr) return;
  Vec3D c = GetCentre();
  // top is the larger z, as in the OBB footprint.
  rect->Set(c.x - m_fRadius, c.z + m_fRadius, c.x + m_fRadius, c.z - m_fRadius);
}

void GeoSphere3D::Render(float) {
  plat::gfx::Device* device = Tolm::DebugDraw::Device();
  plat::gfxutil::Mesh mesh;
  if (device == nullptr || !plat::gfxutil::CreateSphere(m_fRadius, 10, 10, &mesh)) return;
  Mat4x4 world;
  world.SetTranslate(GetCentre());
  Tolm::DebugDraw::WireMesh(*device, mesh, world);
}
