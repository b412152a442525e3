/*
 * Provides shared helpers for the math tests: comparisons that return gtest assertion results,
 * writers that build stored byte images, and small builders for matrices and spheres. Near turns
 * each vector or matrix into a float array and hands it to NearAll, which fails at the first
 * element outside the tolerance. On failure, both values are printed through Text. SameBits
 * compares raw bytes instead of values. PutF32 and PutName emit stored fields in little-endian
 * order through PutU32 and raw bytes.
 */
#include "MathTestSupport.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace {
std::string Text(const float* values, int count) {
  std::ostringstream out;
  // Nine significant digits are enough to tell any two distinct floats apart, so values that print
  // alike in a failure message are equal.
  out.precision(9);
  out << "(";
  for (int i = 0; i < count; ++i) out << (i ? ", " : "") << values[i];
  out << ")";
  return out.str();
}

::testing::AssertionResult NearAll(const float* actual, const float* expected, int count, float tolerance) {
  for (int i = 0; i < count; ++i) {
    // The comparison is negated rather than written as >, so a NaN in either array fails.
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      return ::testing::AssertionFailure() << Text(actual, count) << " is not within " << tolerance << " of "
                                           << Text(expected, count) << " (element " << i << ")";
    }
  }
  return ::testing::AssertionSuccess();
}
}  // namespace

::testing::AssertionResult Near(const Vec3D& actual, const Vec3D& expected, float tolerance) {
  const float a[] = {actual.x, actual.y, actual.z}, e[] = {expected.x, expected.y, expected.z};
  return NearAll(a, e, 3, tolerance);
}

::testing::AssertionResult Near(const Vec2D& actual, const Vec2D& expected, float tolerance) {
  const float a[] = {actual.x, actual.y}, e[] = {expected.x, expected.y};
  return NearAll(a, e, 2, tolerance);
}

::testing::AssertionResult Near(const Mat4x4& actual, const Mat4x4& expected, float tolerance) {
  // The matrix is read as 16 contiguous floats, row by row.
  return NearAll(&actual.m[0][0], &expected.m[0][0], 16, tolerance);
}

::testing::AssertionResult SameBits(const Vec3D& actual, const Vec3D& expected) {
  // Byte comparison tells -0 from +0, unlike ==, and lets two identical NaNs match.
  if (std::memcmp(&actual, &expected, sizeof actual) == 0) return ::testing::AssertionSuccess();
  const float a[] = {actual.x, actual.y, actual.z}, e[] = {expected.x, expected.y, expected.z};
  return ::testing::AssertionFailure() << Text(a, 3) << " differs in its bits from " << Text(e, 3);
}

void PutF32(Bytes& out, float value) {
  u32 raw;
  // memcpy moves the float's bits into an integer without a cast through a pointer, and PutU32
  // then writes them low byte first.
  std::memcpy(&raw, &value, 4);
  PutU32(out, raw);
}

void PutU16(Bytes& out, u16 value) {
  out.push_back(static_cast<u8>(value));
  out.push_back(static_cast<u8>(value >> 8));
}

void PutU32(Bytes& out, u32 value) {
  // The low byte is written first: 0x11223344 becomes 44 33 22 11.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(value >> (8 * i)));
}

void PutName(Bytes& out, const std::string& name) {
  std::string field = name;
  // Longer names are cut to 20 bytes and shorter ones are padded with zeros. A name of exactly 20
  // characters therefore gets no terminator.
  field.resize(20, '\0');
  out.insert(out.end(), field.begin(), field.end());
}

Mat4x4 MatrixOf(std::initializer_list<float> elements) {
  Mat4x4 m;
  float* e = &m.m[0][0];
  // Elements fill row by row from m[0][0]. With fewer than sixteen values, the rest keep their
  // default-constructed contents.
  for (float v : elements) *e++ = v;
  return m;
}

GeoSphere3D SphereAt(const Vec3D& pos, float radius) {
  GeoSphere3D s;
  s.SetRad(radius);
  s.SetPos(pos);
  s.SetRot(0, 0, 0);
  return s;
}
