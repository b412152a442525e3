/*
 * Two-float vector with storage and length helpers. Each Load reads into a local pair first, so a
 * failed read leaves the vector as it was.
 */
#include "Vec2D.h"

#include <cmath>

#include "kernel/FixedRecord.h"
#include "NumHelpers.h"

bool Vec2D::Load(Tolm::ByteCursor& cursor) {
  float v[2];
  if (!Tolm::LoadFloats(cursor, v, 2)) return false;
  Set(v[0], v[1]);
  return true;
}

bool Vec2D::Load(std::FILE* file) {
  float v[2];
  if (!Tolm::LoadFloats(file, v, 2)) return false;
  Set(v[0], v[1]);
  return true;
}

bool Vec2D::Save(Tolm::ByteCursor& cursor) const {
  const float v[2] = {x, y};
  return Tolm::SaveFloats(cursor, v, 2);
}

bool Vec2D::Save(std::FILE* file) const {
  const float v[2] = {x, y};
  return Tolm::SaveFloats(file, v, 2);
}

float Vec2D::Mag() const { return std::sqrt(SqrMag()); }

void Vec2D::Normalize() {
  float length = Mag();
  // A zero vector is left unchanged rather than divided by zero.
  if (length == 0.0f) return;
  x /= length;
  y /= length;
}

float Vec2D::Angle() const { return Tolm::Angle(x, y); }
