#pragma once
// Comparisons and byte helpers shared by the math and shape tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeoSphere3D.h"
#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vec2D.h"
#include "Vec3D.h"

using Bytes = std::vector<u8>;

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
// Rounding allowance for results that go through sin, cos or sqrt.
constexpr float kNear = 1e-5f;

::testing::AssertionResult Near(const Vec3D& actual, const Vec3D& expected, float tolerance = kNear);
::testing::AssertionResult Near(const Vec2D& actual, const Vec2D& expected, float tolerance = kNear);
::testing::AssertionResult Near(const Mat4x4& actual, const Mat4x4& expected, float tolerance = kNear);
// Exactly the same bits in every component.
::testing::AssertionResult SameBits(const Vec3D& actual, const Vec3D& expected);

// Little-endian bytes of stored fields.
void PutF32(Bytes& out, float value);
void PutU16(Bytes& out, u16 value);
void PutU32(Bytes& out, u32 value);
void PutName(Bytes& out, const std::string& name);  // a 20-byte zero-padded field

// An unrotated sphere.
GeoSphere3D SphereAt(const Vec3D& pos, float radius);

// A matrix from its sixteen elements, row by row.
Mat4x4 MatrixOf(std::initializer_list<float> elements);
