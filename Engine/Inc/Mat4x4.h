#pragma once
// The 4x4 transform of the 3-D world, in the device's conventions so that it
// can be handed over unchanged: stored row by row, points are row vectors
// multiplied on the left (p' = p M), the translation is the last row, view and
// projection are left-handed. A product A * B applies A first.
#include <cstdio>

#include "SquareMatrix.h"
#include "Vec3D.h"

namespace Tolm {
class ByteCursor;
}

class Mat4x4 : public Tolm::SquareMatrix<Mat4x4, 4> {
 public:
  using SquareMatrix::operator*;

  Mat4x4() { SetIdentity(); }

  // The sixteen floats in storage order (64 bytes); false (the matrix
  // unchanged) when they are not all there.
  bool Load(Tolm::ByteCursor& cursor);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Load(std::FILE* file);
  bool Save(std::FILE* file) const;

  // Identity with the last row (x, y, z, 1).
  void SetTranslate(float x, float y, float z);
  void SetTranslate(const Vec3D& v) { SetTranslate(v.x, v.y, v.z); }
  // Adds to m[3][0..2] only.
  void AddTranslate(float x, float y, float z);
  void AddTranslate(const Vec3D& v) { AddTranslate(v.x, v.y, v.z); }
  void SetRotX(float angle);
  void SetRotY(float angle);
  void SetRotZ(float angle);
  // RotX(x) * RotY(y) * RotZ(z): about x first, then y, then z.
  void SetRot(float x, float y, float z);
  void SetRot(const Vec3D& v) { SetRot(v.x, v.y, v.z); }
  void SetScale(float s) { SetScale(s, s, s); }
  void SetScale(float x, float y, float z);
  void SetScale(const Vec3D& v) { SetScale(v.x, v.y, v.z); }

  // Writes only `out` (which may be this matrix). Affine matrices only
  // (fourth column (0, 0, 0, 1) within 0.001). False, with out the identity,
  // for any other matrix and for a singular one.
  bool SetInverse(Mat4x4& out) const;

  // Left-handed look-at with up (0, 1, 0). Looking straight up or down gives
  // zero x and y axes.
  void SetView(const Vec3D& eye, const Vec3D& target);
  // Left-handed perspective; the angles are full opening angles in radians.
  // Depth runs from 0 at near to 1 at far after the divide.
  void SetProjection(float fNear, float fFar, float fovHorizontal, float fovVertical);

  // Index 0 to 3.
  Vec3D GetRow(unsigned i) const;
  Vec3D GetCol(unsigned i) const;
  void SetRow(unsigned i, const Vec3D& v);
  void SetCol(unsigned i, const Vec3D& v);

  // The point transform; the fourth column is ignored (no perspective divide).
  Vec3D operator*(const Vec3D& p) const {
    return Vec3D(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                 p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                 p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
  }

  float m[4][4];
};

static_assert(sizeof(Mat4x4) == 64, "Mat4x4 is stored as 64 bytes");
