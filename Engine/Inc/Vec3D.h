#pragma once
// A 3-D float vector. Stored as three little-endian floats (12 bytes), so the
// layout is fixed.

class Vec3D {
 public:
  Vec3D() : x(0.0f), y(0.0f), z(0.0f) {}
  Vec3D(float fx, float fy, float fz) : x(fx), y(fy), z(fz) {}

  float x;
  float y;
  float z;
};

static_assert(sizeof(Vec3D) == 12, "Vec3D is stored as 12 bytes");
