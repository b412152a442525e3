/*
 * Three-float vector that stores like Vec2D, reading into locals and assigning only on success. It
 * adds transforms about a centre point, spherical conversions and interpolation. Every product
 * with a Mat4x4 goes through the matrix's own operator.
 */
#include "Vec3D.h"

#include <algorithm>
#include <cmath>

#include "kernel/FixedRecord.h"
#include "Mat4x4.h"

bool Vec3D::Load(Tolm::ByteCursor& cursor) {
  float v[3];
  if (!Tolm::LoadFloats(cursor, v, 3)) return false;
  Set(v[0], v[1], v[2]);
  return true;
}

bool Vec3D::Load(std::FILE* file) {
  float v[3];
  if (!Tolm::LoadFloats(file, v, 3)) return false;
  Set(v[0], v[1], v[2]);
  return true;
}

bool Vec3D::Save(Tolm::ByteCursor& cursor) const {
  const float v[3] = {x, y, z};
  return Tolm::SaveFloats(cursor, v, 3);
}

bool Vec3D::Save(std::FILE* file) const {
  const float v[3] = {x, y, z};
  return Tolm::SaveFloats(file, v, 3);
}

float Vec3D::Mag() const { return std::sqrt(SqrMag()); }

void Vec3D::Normalize() {
  float length = Mag();
  if (length == 0.0f) return;
  x /= length;
  y /= length;
  z /= length;
}

Vec3D Vec3D::operator*(const Mat4x4& m) const { return m * *this; }

Vec3D& Vec3D::operator*=(const Mat4x4& m) {
  *this = m * *this;
  return *this;
}

// The steps run in the order x, y, z, each using the coordinates the previous step left. A zero
// angle skips its step entirely.
void Vec3D::Rotate(const Vec3D& centre, float ax, float ay, float az) {
  // Negated angles: this turns the opposite way to SetRotX/Y/Z of the same angle.
  if (ax != 0.0f) {
    float s = std::sin(-ax), c = std::cos(-ax);
    float dy = y - centre.y, dz = z - centre.z;
    y = dy * c - dz * s + centre.y;
    z = dy * s + dz * c + centre.z;
  }
  if (ay != 0.0f) {
    float s = std::sin(-ay), c = std::cos(-ay);
    float dx = x - centre.x, dz = z - centre.z;
    x = dx * c + dz * s + centre.x;
    z = dz * c - dx * s + centre.z;
  }
  if (az != 0.0f) {
    float s = std::sin(-az), c = std::cos(-az);
    float dx = x - centre.x, dy = y - centre.y;
    x = dx * c - dy * s + centre.x;
    y = dx * s + dy * c + centre.y;
  }
}

void Vec3D::Scale(const Vec3D& centre, float sx, float sy, float sz) {
  x = (x - centre.x) * sx + centre.x;
  y = (y - centre.y) * sy + centre.y;
  z = (z - centre.z) * sz + centre.z;
}

// The polar angle b is measured from +y, and the azimuth a turns in the x-z plane: r = 1, a = 0, b
// = pi/2 gives (1, 0, 0). A null out does nothing.
void Vec3D::SphericalToDescartes(Vec3D* out, float r, float a, float b) {
  if (out == nullptr) return;
  float sinB = std::sin(b);
  out->Set(r * sinB * std::cos(a), r * std::cos(b), r * sinB * std::sin(a));
}

void Vec3D::DescartesToSpherical(Vec3D v, float& r, float& a, float& b) {
  r = v.Mag();
  // atan yields only values in (-pi/2, pi/2), and x = 0 gives a = 0 whatever y is.
  a = v.x == 0.0f ? 0.0f : std::atan(v.y / v.x);
  // The polar angle of a zero vector has no value; 0 keeps NaN out.
  b = r == 0.0f ? 0.0f : std::acos(std::clamp(v.z / r, -1.0f, 1.0f));
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate. Any null
// pointer makes this a no-op.
void Vec3D::lerp(Vec3D* out, const Vec3D* a, const Vec3D* b, float t) {
  if (out == nullptr || a == nullptr || b == nullptr) return;
  *out = *a * (1.0f - t) + *b * t;
}

float Vec3D::Dist(const Vec3D& a, const Vec3D& b) { return std::sqrt(a * b); }
