/*
 * Builds and applies 2D affine transforms on a 3x3 float grid with row vectors on the left. A
 * point (x, y) becomes (x*m00 + y*m10 + m20, x*m01 + y*m11 + m21), so the translation lives in row
 * 2. Load and Save move all nine cells in memory order through the shared float helpers. The Set
 * builders overwrite the matrix, while the Add forms adjust cells of the existing one.
 */
#include "Mat3x3.h"

#include <cassert>
#include <cmath>

#include "kernel/FixedRecord.h"
#include "math/AffineInverse.h"

bool Mat3x3::Load(Tolm::ByteCursor& cursor) { return Tolm::LoadFloats(cursor, &m[0][0], 9); }
bool Mat3x3::Load(std::FILE* file) { return Tolm::LoadFloats(file, &m[0][0], 9); }
bool Mat3x3::Save(Tolm::ByteCursor& cursor) const { return Tolm::SaveFloats(cursor, &m[0][0], 9); }
bool Mat3x3::Save(std::FILE* file) const { return Tolm::SaveFloats(file, &m[0][0], 9); }

void Mat3x3::SetTranslate(float x, float y) {
  SetIdentity();
  m[2][0] = x;
  m[2][1] = y;
}

void Mat3x3::AddTranslate(float x, float y) {
  m[2][0] += x;
  m[2][1] += y;
}

void Mat3x3::SetRotOrigin(float angle) { SetRot(0.0f, 0.0f, angle); }

// The translation row is the centre minus the rotated centre, so (cx, cy) stays fixed. For
// example, cx = 1, cy = 0 and a quarter turn (c = 0, s = 1) give the row (1, -1), and (1, 0) then
// maps back to (1, 0).
void Mat3x3::SetRot(float cx, float cy, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  m[0][0] = c, m[0][1] = s, m[0][2] = 0.0f;
  m[1][0] = -s, m[1][1] = c, m[1][2] = 0.0f;
  m[2][0] = cx - c * cx + s * cy, m[2][1] = cy - s * cx - c * cy, m[2][2] = 1.0f;
}

void Mat3x3::SetScale(float sx, float sy) {
  SetIdentity();
  m[0][0] = sx;
  m[1][1] = sy;
}

void Mat3x3::AddScale(float sx, float sy) {
  m[0][0] *= sx;
  m[1][1] *= sy;
}

bool Mat3x3::SetInverse(Mat3x3& out) const {
  Mat3x3 inv;
  // On refusal out is set to identity as well, so a caller that ignores the result still holds a
  // usable matrix.
  if (!Tolm::HasAffineColumn(m) || !Tolm::InvertTopLeftBlock(m, inv.m)) {
    out.SetIdentity();
    return false;
  }
  // The whole matrix is the block: its last column stays exactly (0, 0, 1).
  inv.m[0][2] = inv.m[1][2] = 0.0f;
  inv.m[2][2] = 1.0f;
  out = inv;
  return true;
}

Vec2D Mat3x3::GetRow(unsigned i) const {
  assert(i < 3);
  return Vec2D(m[i][0], m[i][1]);
}

Vec2D Mat3x3::GetCol(unsigned i) const {
  assert(i < 3);
  return Vec2D(m[0][i], m[1][i]);
}

void Mat3x3::SetRow(unsigned i, const Vec2D& v) {
  assert(i < 3);
  m[i][0] = v.x, m[i][1] = v.y;
}

void Mat3x3::SetCol(unsigned i, const Vec2D& v) {
  assert(i < 3);
  m[0][i] = v.x, m[1][i] = v.y;
}

void Mat3x3::Multiply(float& x, float& y) const {
  // The inputs are copied first because x is overwritten before y is computed from it.
  float px = x, py = y;
  x = px * m[0][0] + py * m[1][0] + m[2][0];
  y = px * m[0][1] + py * m[1][1] + m[2][1];
}

Vec2D Mat3x3::operator*(const Vec2D& p) const {
  Vec2D r = p;
  Multiply(r.x, r.y);
  return r;
}
