// Matrices: row vectors on the left, left-handed view and projection, the
// affine inverse with its acceptance test, and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ByteCursor.h"
#include "Mat3x3.h"
#include "Mat4x4.h"
#include "MathTestSupport.h"

namespace {

TEST(Mat4x4, RotationsTurnRowVectorsTheLeftHandedWay) {
  struct Case {
    const char* name;
    void (Mat4x4::*set)(float);
    Vec3D point, expected;
  } cases[] = {
      {"y: +x to -z", &Mat4x4::SetRotY, {1, 0, 0}, {0, 0, -1}},
      {"y: +z to +x", &Mat4x4::SetRotY, {0, 0, 1}, {1, 0, 0}},
      {"x: +y to +z", &Mat4x4::SetRotX, {0, 1, 0}, {0, 0, 1}},
      {"z: +x to +y", &Mat4x4::SetRotZ, {1, 0, 0}, {0, 1, 0}},
  };
  // Row vectors multiply on the left, so a quarter turn about y sends +x to -z. Both operator
  // forms must agree.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mat4x4 m;
    (m.*c.set)(kHalfPi);
    EXPECT_TRUE(Near(m * c.point, c.expected));
    EXPECT_TRUE(Near(c.point * m, c.expected));  // the vector's own form
  }
}

TEST(Mat4x4, SetRotTurnsAboutXThenYThenZ) {
  Mat4x4 zero;
  zero.SetRot(0, 0, 0);
  EXPECT_TRUE(Near(zero, Mat4x4(), 0.0f));

  Mat4x4 rx, ry, rz, combined;
  rx.SetRotX(0.3f);
  ry.SetRotY(-1.1f);
  rz.SetRotZ(2.0f);
  combined.SetRot(Vec3D(0.3f, -1.1f, 2.0f));
  // With row vectors the left factor acts first, so SetRot must equal rx * ry * rz.
  EXPECT_TRUE(Near(combined, rx * ry * rz));
  // (0, 1, 0): about x to (0, 0, 1), then about y to (1, 0, 0).
  Mat4x4 turn;
  turn.SetRot(kHalfPi, kHalfPi, 0);
  EXPECT_TRUE(Near(turn * Vec3D(0, 1, 0), Vec3D(1, 0, 0)));
}

TEST(Mat4x4, TranslationLiesInTheLastRowAndPointsHaveNoDivide) {
  Mat4x4 t;
  t.SetTranslate(1, 2, 3);
  // AddTranslate adds to the stored translation: (1, 2, 3) + (1, 1, 1) = (2, 3, 4), so (1, 0, 0)
  // lands at (3, 3, 4).
  EXPECT_TRUE(SameBits(t * Vec3D(0, 0, 0), Vec3D(1, 2, 3)));
  t.AddTranslate(Vec3D(1, 1, 1));
  EXPECT_TRUE(SameBits(t * Vec3D(1, 0, 0), Vec3D(3, 3, 4)));

  Mat4x4 projective = t;
  projective.m[0][3] = 5;
  projective.m[3][3] = 7;
  // Column 3 is ignored when a point is transformed, so there is no w divide and the result is
  // unchanged.
  EXPECT_TRUE(SameBits(projective * Vec3D(1, 0, 0), Vec3D(3, 3, 4)));
}

TEST(Mat4x4, ProductAppliesTheLeftMatrixFirst) {
  Mat4x4 turn, move;
  turn.SetRotY(kHalfPi);
  move.SetTranslate(10, 0, 0);
  // With turn first, (1, 0, 0) turns to (0, 0, -1) and then moves to (10, 0, -1). With move first,
  // it moves to (11, 0, 0) and then turns to (0, 0, -11).
  EXPECT_TRUE(Near((turn * move) * Vec3D(1, 0, 0), Vec3D(10, 0, -1)));
  EXPECT_TRUE(Near((move * turn) * Vec3D(1, 0, 0), Vec3D(0, 0, -11)));
}

TEST(Mat4x4, InverseOfARigidTransformUndoesIt) {
  Mat4x4 rot, move, m;
  rot.SetRot(0.4f, -0.7f, 1.3f);
  move.SetTranslate(5, -2, 8);
  m = rot * move;
  const Mat4x4 before = m;
  Mat4x4 inverse;
  ASSERT_TRUE(m.SetInverse(inverse));
  EXPECT_TRUE(Near(m * inverse, Mat4x4()));
  EXPECT_TRUE(Near(inverse * m, Mat4x4()));
  EXPECT_TRUE(Near(m, before, 0.0f));  // the source is untouched

  Mat4x4 scaled;
  scaled.SetScale(2, 4, 0.5f);
  ASSERT_TRUE(scaled.SetInverse(inverse));
  // The scale inverse is (1/2, 1/4, 2), so the scaled point returns to (1, 1, 1).
  EXPECT_TRUE(Near(inverse * Vec3D(2, 4, 0.5f), Vec3D(1, 1, 1)));
}

TEST(Mat4x4, InverseRejectsAnythingButAnAffineInvertibleMatrix) {
  struct Case {
    const char* name;
    int row, col;
    float value;
    bool accepted;
  } cases[] = {
      {"m33 1.0009 is within the tolerance", 3, 3, 1.0009f, true},
      {"m33 1.002", 3, 3, 1.002f, false},
      {"m03 0.01", 0, 3, 0.01f, false},
      {"m23 -0.0011", 2, 3, -0.0011f, false},
      {"a zero row makes it singular", 1, 1, 0.0f, false},
  };
  // Column 3 must stay (0, 0, 0, 1) within about 0.001: an error of 0.0009 passes, while 0.0011
  // and above fail. A rejected inverse leaves out as the identity, not the 9s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mat4x4 m;
    m.SetTranslate(1, 2, 3);
    m.m[c.row][c.col] = c.value;
    Mat4x4 out = MatrixOf({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(m.SetInverse(out), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(Near(out * Vec3D(1, 2, 3), Vec3D(0, 0, 0)));
    } else {
      EXPECT_TRUE(Near(out, Mat4x4(), 0.0f));
    }
  }
}

TEST(Mat4x4, TransposeAndInverseMayWriteOverTheirOwnMatrix) {
  Mat4x4 m;
  m.SetTranslate(1, 2, 3);
  Mat4x4 copy = m;
  Mat4x4 transposed;
  m.SetTranspose(transposed);
  EXPECT_TRUE(Near(m, copy, 0.0f));
  EXPECT_EQ(transposed.m[0][3], 1.0f);
  EXPECT_EQ(transposed.m[2][3], 3.0f);

  // The source and destination may be the same matrix, so the inverse must read every element it
  // needs before writing.
  ASSERT_TRUE(m.SetInverse(m));
  EXPECT_TRUE(SameBits(m * Vec3D(1, 2, 3), Vec3D(0, 0, 0)));
}

TEST(Mat4x4, ProjectionIsLeftHandedWithDepthFromZeroToOne) {
  Mat4x4 p;
  // A field of view of π/2 gives a cotangent of π/4 = 1 on the diagonal. From near 1 and far 1001:
  // 1001/1000 = 1.001, and -1 × 1001/1000 = -1.001.
  p.SetProjection(1, 1001, kPi / 2, kPi / 2);
  EXPECT_NEAR(p.m[0][0], 1.0f, kNear);
  EXPECT_NEAR(p.m[1][1], 1.0f, kNear);
  EXPECT_FLOAT_EQ(p.m[2][2], 1.001f);
  EXPECT_FLOAT_EQ(p.m[3][2], -1.001f);
  EXPECT_EQ(p.m[2][3], 1.0f);
  EXPECT_EQ(p.m[3][3], 0.0f);
  EXPECT_EQ(p.m[0][1], 0.0f);
  // A point on the near plane lands at depth 0, on the far plane at depth 1.
  auto depth = [&](float z) { return (z * p.m[2][2] + p.m[3][2]) / (z * p.m[2][3]); };
  EXPECT_NEAR(depth(1), 0.0f, kNear);
  EXPECT_NEAR(depth(1001), 1.0f, kNear);
}

TEST(Mat4x4, ViewLooksAlongPlusZFromTheEye) {
  Mat4x4 v;
  v.SetView(Vec3D(0, 0, -10), Vec3D(0, 0, 0));
  Mat4x4 expected;
  // The eye on -z looking at the origin needs no turn, only a shift of +10 along z.
  expected.SetTranslate(0, 0, 10);
  EXPECT_TRUE(Near(v, expected, 0.0f));

  // From +x looking at the origin: the target lies straight ahead, +z to the right.
  v.SetView(Vec3D(10, 0, 0), Vec3D(0, 0, 0));
  EXPECT_TRUE(Near(v * Vec3D(0, 0, 0), Vec3D(0, 0, 10)));
  EXPECT_TRUE(Near(v * Vec3D(0, 1, 0), Vec3D(0, 1, 10)));
  EXPECT_TRUE(Near(v * Vec3D(0, 0, 1), Vec3D(1, 0, 10)));

  // Straight down: no sideways axis, and no NaN either.
  v.SetView(Vec3D(0, 10, 0), Vec3D(0, 0, 0));
  // The up direction is parallel to the view direction, so the sideways cross product is zero and
  // columns 0 and 1 stay zero. Column 2 holds the look direction.
  EXPECT_TRUE(Near(v.GetCol(0), Vec3D(0, 0, 0), 0.0f));
  EXPECT_TRUE(Near(v.GetCol(1), Vec3D(0, 0, 0), 0.0f));
  EXPECT_TRUE(Near(v.GetCol(2), Vec3D(0, -1, 0)));
}

TEST(Mat4x4, RowsAndColumnsTouchOnlyTheirThreeElements) {
  Mat4x4 m = MatrixOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  EXPECT_TRUE(SameBits(m.GetRow(1), Vec3D(4, 5, 6)));
  // Columns read only rows 0 to 2, so column 3 gives (3, 7, 11) without 15.
  EXPECT_TRUE(SameBits(m.GetCol(3), Vec3D(3, 7, 11)));
  m.SetRow(3, Vec3D(-1, -2, -3));
  m.SetCol(0, Vec3D(-4, -5, -6));
  // SetCol writes rows 0 to 2 only, so m[3][0] keeps the -1 from SetRow and m[3][3] keeps 15.
  EXPECT_TRUE(Near(m, MatrixOf({-4, 1, 2, 3, -5, 5, 6, 7, -6, 9, 10, 11, -1, -2, -3, 15}), 0.0f));
}

TEST(Mat3x3, TurnsScalesAndMovesTwoDimensionalPoints) {
  Mat3x3 m;
  // The turn is about (1, 1): (2, 1) is offset (1, 0), which turns to (0, 1) and then lands at (1,
  // 2).
  m.SetRot(1, 1, kHalfPi);
  float x = 2, y = 1;
  m.Multiply(x, y);
  EXPECT_NEAR(x, 1.0f, kNear);
  EXPECT_NEAR(y, 2.0f, kNear);
  EXPECT_TRUE(Near(m * Vec2D(2, 1), Vec2D(1, 2)));

  m.SetScale(2, 3);
  m.AddTranslate(1, -1);
  m.AddScale(2, 1);
  // The expected (5, 2) is (1, 1) scaled by (2, 1), then by (2, 3), then moved by (1, -1): (2, 1),
  // (4, 3), (5, 2).
  EXPECT_TRUE(Near(m * Vec2D(1, 1), Vec2D(5, 2), 0.0f));
}

TEST(Mat3x3, InverseTable) {
  Mat3x3 m;
  m.SetZero();
  m.m[0][0] = 2, m.m[1][1] = 4, m.m[2][0] = 6, m.m[2][1] = 8, m.m[2][2] = 1;
  Mat3x3 inv;
  ASSERT_TRUE(m.SetInverse(inv));
  // The inverse scales by (1/2, 1/4), and its translation is -(6/2, 8/4) = (-3, -2).
  const float expected[3][3] = {{0.5f, 0, 0}, {0, 0.25f, 0}, {-3, -2, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(inv.m[r][c], expected[r][c]) << r << "," << c;

  Mat3x3 quarter, back;
  quarter.SetRotOrigin(kHalfPi);
  ASSERT_TRUE(quarter.SetInverse(inv));
  back.SetRotOrigin(-kHalfPi);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(inv.m[r][c], back.m[r][c], kNear) << r << "," << c;
  EXPECT_NEAR(inv.m[0][1], -1.0f, kNear);
  EXPECT_NEAR(inv.m[1][0], 1.0f, kNear);
}

TEST(Mat3x3, InverseRejectsProjectiveAndSingularMatrices) {
  Mat3x3 projective;
  projective.m[2][2] = 1.002f;
  Mat3x3 singular;
  singular.SetScale(0, 1);
  for (const Mat3x3* m : {&projective, &singular}) {
    Mat3x3 out;
    out.SetZero();
    EXPECT_FALSE(m->SetInverse(out));
    // A rejected inverse overwrites the zeroed output with the identity.
    EXPECT_EQ(out.m[0][0], 1.0f);
    EXPECT_EQ(out.m[1][0], 0.0f);
    EXPECT_EQ(out.m[2][2], 1.0f);
  }
}

TEST(StoredMatrices, AreTheirElementsInStorageOrder) {
  Mat4x4 m4 = MatrixOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  Mat3x3 m3;
  m3.SetTranslate(-1.5f, 2.5f);
  Bytes expected;
  for (int i = 0; i < 16; ++i) PutF32(expected, static_cast<float>(i));
  // The 3×3 matrix is stored row by row, with its translation in row 2.
  for (float f : {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, -1.5f, 2.5f, 1.0f}) PutF32(expected, f);

  Bytes stored;
  Tolm::ByteCursor out(stored);
  ASSERT_TRUE(m4.Save(out));
  ASSERT_TRUE(m3.Save(out));
  EXPECT_EQ(stored, expected);

  Tolm::ByteCursor in(stored.data(), stored.size());
  Mat4x4 r4;
  Mat3x3 r3;
  ASSERT_TRUE(r4.Load(in));
  ASSERT_TRUE(r3.Load(in));
  EXPECT_TRUE(Near(r4, m4, 0.0f));
  EXPECT_EQ(r3.m[2][0], -1.5f);
  EXPECT_EQ(in.Remaining(), 0u);

  // One byte short: refused, nothing changed.
  Tolm::ByteCursor short_in(stored.data(), 63);
  Mat4x4 untouched;
  // A 63-byte cursor is one float short of 64, and the failed load leaves the identity in place.
  EXPECT_FALSE(untouched.Load(short_in));
  EXPECT_TRUE(Near(untouched, Mat4x4(), 0.0f));
}

TEST(StoredMatrices, FileFormRoundTripsAndDetectsAShortFile) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  Mat4x4 m;
  m.SetRot(0.1f, 0.2f, 0.3f);
  ASSERT_TRUE(m.Save(file));
  EXPECT_EQ(std::ftell(file), 64);
  std::rewind(file);
  Mat4x4 read;
  ASSERT_TRUE(read.Load(file));
  EXPECT_TRUE(Near(read, m, 0.0f));
  Mat3x3 past_end;
  // The 64-byte matrix used the whole file, so a 3×3 load at its end must fail.
  EXPECT_FALSE(past_end.Load(file));
  std::fclose(file);
}

}  // namespace
