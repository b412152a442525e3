/*
 * Builds 3D transforms on a 4x4 float grid with row vectors on the left, keeping the translation
 * in row 3. The builders cover translation, single-axis and combined rotation, scale, a look-at
 * view and a perspective projection. SetInverse handles affine matrices only and falls back to
 * identity otherwise. Load and Save move the sixteen cells in memory order.
 */
#include "Mat4x4.h"

#include <cassert>
#include <cmath>

#include "kernel/FixedRecord.h"
#include "math/AffineInverse.h"

bool Mat4x4::Load(Tolm::ByteCursor& cursor) { return Tolm::LoadFloats(cursor, &m[0][0], 16); }
bool Mat4x4::Load(std::FILE* file) { return Tolm::LoadFloats(file, &m[0][0], 16); }
bool Mat4x4::Save(Tolm::ByteCursor& cursor) const { return Tolm::SaveFloats(cursor, &m[0][0], 16); }
bool Mat4x4::Save(std::FILE* file) const { return Tolm::SaveFloats(file, &m[0][0], 16); }

void Mat4x4::SetTranslate(float x, float y, float z) {
  SetIdentity();
  m[3][0] = x;
  m[3][1] = y;
  m[3][2] = z;
}

void Mat4x4::AddTranslate(float x, float y, float z) {
  m[3][0] += x;
  m[3][1] += y;
  m[3][2] += z;
}

void Mat4x4::SetRotX(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  SetIdentity();
  m[1][1] = c;
  m[1][2] = s;
  m[2][1] = -s;
  m[2][2] = c;
}

void Mat4x4::SetRotY(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  SetIdentity();
  m[0][0] = c;
  m[0][2] = -s;
  m[2][0] = s;
  m[2][2] = c;
}

void Mat4x4::SetRotZ(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  SetIdentity();
  m[0][0] = c;
  m[0][1] = s;
  m[1][0] = -s;
  m[1][1] = c;
}

// With row vectors the product applies the X turn first, then Y, then Z.
void Mat4x4::SetRot(float x, float y, float z) {
  Mat4x4 rx, ry, rz;
  rx.SetRotX(x);
  ry.SetRotY(y);
  rz.SetRotZ(z);
  *this = rx * ry * rz;
}

void Mat4x4::SetScale(float x, float y, float z) {
  SetIdentity();
  m[0][0] = x;
  m[1][1] = y;
  m[2][2] = z;
}

bool Mat4x4::SetInverse(Mat4x4& out) const {
  Mat4x4 inv;
  if (!Tolm::HasAffineColumn(m) || !Tolm::InvertTopLeftBlock(m, inv.m)) {
    out.SetIdentity();
    return false;
  }
  inv.m[0][3] = inv.m[1][3] = inv.m[2][3] = 0.0f;
  inv.m[3][3] = 1.0f;
  // For p' = p*A + t the inverse is p = p'*A⁻¹ - t*A⁻¹, so row 3 becomes -t*A⁻¹. A pure
  // translation by (2, 0, 0) inverts to (-2, 0, 0).
  for (int j = 0; j < 3; ++j)
    inv.m[3][j] = -(m[3][0] * inv.m[0][j] + m[3][1] * inv.m[1][j] + m[3][2] * inv.m[2][j]);
  out = inv;
  return true;
}

void Mat4x4::SetView(const Vec3D& eye, const Vec3D& target) {
  Vec3D zAxis = target - eye;
  zAxis.Normalize();
  // World up is (0, 1, 0). When the line of sight is parallel to it, the cross product is zero,
  // Normalize leaves it zero, and the view loses its x and y axes.
  Vec3D xAxis = Vec3D(0.0f, 1.0f, 0.0f) ^ zAxis;
  xAxis.Normalize();
  Vec3D yAxis = zAxis ^ xAxis;
  m[0][0] = xAxis.x, m[0][1] = yAxis.x, m[0][2] = zAxis.x, m[0][3] = 0.0f;
  m[1][0] = xAxis.y, m[1][1] = yAxis.y, m[1][2] = zAxis.y, m[1][3] = 0.0f;
  m[2][0] = xAxis.z, m[2][1] = yAxis.z, m[2][2] = zAxis.z, m[2][3] = 0.0f;
  // The camera axes go in as columns, and row 3 holds their products with eye negated, so eye maps
  // to the origin.
  m[3][0] = -(xAxis * eye), m[3][1] = -(yAxis * eye), m[3][2] = -(zAxis * eye), m[3][3] = 1.0f;
}

void Mat4x4::SetProjection(float fNear, float fFar, float fovHorizontal, float fovVertical) {
  // This is the cotangent of the half angle: a field of pi/2 gives 1.
  float w = 1.0f / std::tan(fovHorizontal * 0.5f);
  float h = 1.0f / std::tan(fovVertical * 0.5f);
  // The result is z' = q*z - q*near and w' = z (through m[2][3]), so depth divides to 0 at near
  // and to 1 at far. With near 1 and far 101, q = 1.01 and z = 101 yields 101/101. Equal near and
  // far divide by zero.
  float q = fFar / (fFar - fNear);
  SetZero();
  m[0][0] = w;
  m[1][1] = h;
  m[2][2] = q;
  m[2][3] = 1.0f;
  m[3][2] = -q * fNear;
}

Vec3D Mat4x4::GetRow(unsigned i) const {
  assert(i < 4);
  return Vec3D(m[i][0], m[i][1], m[i][2]);
}

Vec3D Mat4x4::GetCol(unsigned i) const {
  assert(i < 4);
  return Vec3D(m[0][i], m[1][i], m[2][i]);
}

void Mat4x4::SetRow(unsigned i, const Vec3D& v) {
  assert(i < 4);
  m[i][0] = v.x, m[i][1] = v.y, m[i][2] = v.z;
}

void Mat4x4::SetCol(unsigned i, const Vec3D& v) {
  assert(i < 4);
  m[0][i] = v.x, m[1][i] = v.y, m[2][i] = v.z;
}
