#pragma once
// The 3x3 transform of 2-D points (x, y, 1), in the conventions of Mat4x4:
// row vectors on the left, the translation in m[2][0] and m[2][1].
#include <cstdio>

#include "SquareMatrix.h"
#include "Vec2D.h"

namespace Tolm {
class ByteCursor;
}

class Mat3x3 : public Tolm::SquareMatrix<Mat3x3, 3> {
 public:
  using SquareMatrix::operator*;

  Mat3x3() { SetIdentity(); }

  // The nine floats in storage order (36 bytes); false (the matrix unchanged)
  // when they are not all there.
  bool Load(Tolm::ByteCursor& cursor);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Load(std::FILE* file);
  bool Save(std::FILE* file) const;

  void SetTranslate(float x, float y);
  void SetTranslate(const Vec2D& v) { SetTranslate(v.x, v.y); }
  void AddTranslate(float x, float y);
  void AddTranslate(const Vec2D& v) { AddTranslate(v.x, v.y); }
  // About the origin, from +x towards +y.
  void SetRotOrigin(float angle);
  // The same turn about the centre point.
  void SetRot(float cx, float cy, float angle);
  void SetRot(const Vec2D& centre, float angle) { SetRot(centre.x, centre.y, angle); }
  void SetScale(float s) { SetScale(s, s); }
  void SetScale(float sx, float sy);
  void SetScale(const Vec2D& v) { SetScale(v.x, v.y); }
  // Multiplies m[0][0] and m[1][1] only.
  void AddScale(float sx, float sy);

  // Writes only `out` (which may be this matrix). Affine matrices only
  // (last column (0, 0, 1) within 0.001). False, with out the identity,
  // for any other matrix and for a singular one.
  bool SetInverse(Mat3x3& out) const;

  // Index 0 to 2.
  Vec2D GetRow(unsigned i) const;
  Vec2D GetCol(unsigned i) const;
  void SetRow(unsigned i, const Vec2D& v);
  void SetCol(unsigned i, const Vec2D& v);

  // Transforms the point in place.
  void Multiply(float& x, float& y) const;
  Vec2D operator*(const Vec2D& p) const;

  float m[3][3];
};

static_assert(sizeof(Mat3x3) == 36, "Mat3x3 is stored as 36 bytes");
