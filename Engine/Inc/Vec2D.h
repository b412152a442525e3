#pragma once
// A 2-D float vector: texture coordinates, screen and ground-plane points,
// 2-D directions. Stored as two little-endian floats (8 bytes), x then y.
#include <cstdio>

namespace Tolm {
class ByteCursor;
}

class Vec2D {
 public:
  Vec2D() : x(0.0f), y(0.0f) {}
  Vec2D(float fx, float fy) : x(fx), y(fy) {}

  void Set(float fx, float fy) {
    x = fx;
    y = fy;
  }

  // False (the vector unchanged) when the 8 bytes are not all there.
  bool Load(Tolm::ByteCursor& cursor);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Load(std::FILE* file);
  bool Save(std::FILE* file) const;

  float SqrMag() const { return x * x + y * y; }
  float Mag() const;
  // Exact: no tolerance.
  bool IsZero() const { return x == 0.0f && y == 0.0f; }
  // A zero vector stays zero.
  void Normalize();
  // From +x towards +y, in [0, 2pi).
  float Angle() const;

  // Exact comparison.
  bool operator==(const Vec2D& v) const { return x == v.x && y == v.y; }

  Vec2D operator+(const Vec2D& v) const { return Vec2D(x + v.x, y + v.y); }
  Vec2D operator-(const Vec2D& v) const { return Vec2D(x - v.x, y - v.y); }
  Vec2D& operator+=(const Vec2D& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  Vec2D& operator-=(const Vec2D& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  Vec2D operator*(float f) const { return Vec2D(x * f, y * f); }
  Vec2D operator/(float f) const { return Vec2D(x / f, y / f); }
  Vec2D& operator*=(float f) {
    x *= f;
    y *= f;
    return *this;
  }
  Vec2D& operator/=(float f) {
    x /= f;
    y /= f;
    return *this;
  }
  // Dot product.
  float operator*(const Vec2D& v) const { return x * v.x + y * v.y; }

  float x;
  float y;
};

static_assert(sizeof(Vec2D) == 8, "Vec2D is stored as 8 bytes");
