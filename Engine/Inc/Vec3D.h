#pragma once
// A 3-D float vector: positions, directions, rotation triples (radians about
// x, y, z), sizes and normals of the left-handed, y-up world. Stored as three
// little-endian floats (12 bytes), so the layout is fixed.
#include <cstdio>

namespace Tolm {
class ByteCursor;
}
class Mat4x4;

class Vec3D {
 public:
  Vec3D() : x(0.0f), y(0.0f), z(0.0f) {}
  Vec3D(float fx, float fy, float fz) : x(fx), y(fy), z(fz) {}

  void Set(float fx, float fy, float fz) {
    x = fx;
    y = fy;
    z = fz;
  }

  // False (the vector unchanged) when the 12 bytes are not all there.
  bool Load(Tolm::ByteCursor& cursor);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Load(std::FILE* file);
  bool Save(std::FILE* file) const;

  float SqrMag() const { return x * x + y * y + z * z; }
  float Mag() const;
  // Exact: no tolerance, so -0.0 counts as zero and 1e-30 does not.
  bool IsZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
  // A zero vector stays zero.
  void Normalize();

  bool operator==(const Vec3D& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const Vec3D& v) const { return !(*this == v); }

  Vec3D operator+(const Vec3D& v) const { return Vec3D(x + v.x, y + v.y, z + v.z); }
  Vec3D operator-(const Vec3D& v) const { return Vec3D(x - v.x, y - v.y, z - v.z); }
  Vec3D& operator+=(const Vec3D& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  Vec3D& operator-=(const Vec3D& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  Vec3D operator*(float f) const { return Vec3D(x * f, y * f, z * f); }
  Vec3D operator/(float f) const { return Vec3D(x / f, y / f, z / f); }
  Vec3D& operator*=(float f) {
    x *= f;
    y *= f;
    z *= f;
    return *this;
  }
  // Division by 0 follows float rules: callers keep the divisor non-zero.
  Vec3D& operator/=(float f) {
    x /= f;
    y /= f;
    z /= f;
    return *this;
  }
  // Dot product.
  float operator*(const Vec3D& v) const { return x * v.x + y * v.y + z * v.z; }
  // Cross product this x v.
  Vec3D operator^(const Vec3D& v) const {
    return Vec3D(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  // Transformed as a point (row vector times matrix, no divide).
  Vec3D operator*(const Mat4x4& m) const;
  Vec3D& operator*=(const Mat4x4& m);

  void Move(float dx, float dy, float dz) {
    x += dx;
    y += dy;
    z += dz;
  }
  void Move(const Vec3D& d) { *this += d; }
  // About the centre: x first, then y, then z; a zero angle skips its step.
  void Rotate(const Vec3D& centre, float ax, float ay, float az);
  void Scale(const Vec3D& centre, float sx, float sy, float sz);

  // out = (r sin b cos a, r cos b, r sin b sin a): b from +y, a in the x-z
  // plane from +x towards +z.
  static void SphericalToDescartes(Vec3D* out, float r, float a, float b);
  // r = |v|, a = atan(v.y / v.x) (0 when v.x is 0), b = acos(v.z / r): b from
  // +z, so not the inverse of SphericalToDescartes. A zero v gives all zeros.
  static void DescartesToSpherical(Vec3D v, float& r, float& a, float& b);
  // out = a (1 - t) + b t, t not clamped.
  static void lerp(Vec3D* out, const Vec3D* a, const Vec3D* b, float t);
  // The square root of the dot product a . b, which callers use as it is:
  // it is not the distance between a and b.
  static float Dist(const Vec3D& a, const Vec3D& b);

  float x;
  float y;
  float z;
};

inline Vec3D operator-(const Vec3D& v) { return v * -1.0f; }

static_assert(sizeof(Vec3D) == 12, "Vec3D is stored as 12 bytes");
