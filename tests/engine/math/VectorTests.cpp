// Vectors: the exact float conventions callers rely on, and their stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ByteCursor.h"
#include "MathTestSupport.h"
#include "NumHelpers.h"
#include "Vec2D.h"
#include "Vec3D.h"

namespace {

// A zero-length vector is left as it is rather than divided; (0, 3, 4) has length 5 and becomes
// (0, 0.6, 0.8).
TEST(Vec3D, NormalizeLeavesTheZeroVectorAndScalesOthersToUnitLength) {
  Vec3D zero;
  zero.Normalize();
  EXPECT_TRUE(SameBits(zero, Vec3D(0, 0, 0)));

  Vec3D v(0, 3, 4);
  v.Normalize();
  EXPECT_TRUE(Near(v, Vec3D(0, 0.6f, 0.8f)));
}

// There is no tolerance: -0 compares equal to 0 and so counts as zero, 1e-30 does not, and a
// difference of a few float steps in z makes two vectors unequal.
TEST(Vec3D, IsZeroAndEqualityAreExact) {
  EXPECT_TRUE(Vec3D(-0.0f, 0, 0).IsZero());
  EXPECT_FALSE(Vec3D(1e-30f, 0, 0).IsZero());
  EXPECT_TRUE(Vec3D(1, 2, 3) == Vec3D(1, 2, 3));
  EXPECT_TRUE(Vec3D(1, 2, 3) != Vec3D(1, 2, 3.0000005f));
}

// ^ is the cross product and * the dot product; traced: (1,2,3)^(4,5,6) = (2*6-3*5, 3*4-1*6,
// 1*5-2*4) = (-3, 6, -3), and (1,2,3)*(4,5,6) = 4+10+18 = 32.
TEST(Vec3D, ProductsFollowTheLeftHandedFormulas) {
  const Vec3D x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  EXPECT_TRUE(SameBits(x ^ y, z));
  EXPECT_TRUE(SameBits(y ^ z, x));
  EXPECT_TRUE(SameBits(Vec3D(1, 2, 3) ^ Vec3D(4, 5, 6), Vec3D(-3, 6, -3)));
  EXPECT_EQ(Vec3D(1, 2, 3) * Vec3D(4, 5, 6), 32.0f);
  // Negation flips the sign of zero too, which SameBits tells apart from +0.
  EXPECT_TRUE(SameBits(-Vec3D(1, -2, 0), Vec3D(-1, 2, -0.0f)));
  EXPECT_TRUE(SameBits(Vec3D(1, 2, 3) - Vec3D(3, 2, 1), Vec3D(-2, 0, 2)));
}

// Dist is the square root of the dot product, not the distance: callers use it so.
TEST(Vec3D, DistIsTheRootOfTheDotProduct) {
  // (3,4,0) dotted with itself is 25, giving 5; two perpendicular unit vectors give 0 although
  // they lie about 1.41 apart.
  EXPECT_EQ(Vec3D::Dist(Vec3D(3, 4, 0), Vec3D(3, 4, 0)), 5.0f);
  EXPECT_EQ(Vec3D::Dist(Vec3D(1, 0, 0), Vec3D(0, 1, 0)), 0.0f);
}

// Angles are in radians and are applied about the centre in the order x, y, z; at half-pi turns,
// +x goes to +z about y, +y goes to -z about x, and +x goes to -y about z.
TEST(Vec3D, RotateTurnsAboutTheCentreXThenYThenZ) {
  struct Case {
    const char* name;
    Vec3D point, centre, angles, expected;
  } cases[] = {
      {"about y", {1, 0, 0}, {0, 0, 0}, {0, kHalfPi, 0}, {0, 0, 1}},
      {"about x", {0, 1, 0}, {0, 0, 0}, {kHalfPi, 0, 0}, {0, 0, -1}},
      {"about z", {1, 0, 0}, {0, 0, 0}, {0, 0, kHalfPi}, {0, -1, 0}},
      {"about an off-origin centre", {2, 0, 5}, {1, 0, 5}, {0, kHalfPi, 0}, {1, 0, 6}},
      // x first: (0, 1, 0) -> (0, 0, -1); then y: -> (1, 0, 0).
      {"x then y", {0, 1, 0}, {0, 0, 0}, {kHalfPi, kHalfPi, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Off-origin case: (2, 0, 5) lies (1, 0, 0) from its centre (1, 0, 5), turns to (0, 0, 1) and
    // lands at (1, 0, 6).
    Vec3D p = c.point;
    p.Rotate(c.centre, c.angles.x, c.angles.y, c.angles.z);
    EXPECT_TRUE(Near(p, c.expected));
  }
}

// Zero angles must leave the point bit for bit, even with the centre away from the origin and a
// tiny z.
TEST(Vec3D, RotateByZeroAnglesLeavesThePointBitForBit) {
  Vec3D p(0.1f, -7.3f, 1e-20f);
  p.Rotate(Vec3D(3, 3, 3), 0, 0, 0);
  EXPECT_TRUE(SameBits(p, Vec3D(0.1f, -7.3f, 1e-20f)));
}

// Each component becomes centre + (p - centre) * factor: x = 1 + 2*2 = 5, y = 1 + 4*0.5 = 3, z = 1
// + (-2)*3 = -5.
TEST(Vec3D, ScaleMovesEachComponentAboutTheCentre) {
  Vec3D p(3, 5, -1);
  p.Scale(Vec3D(1, 1, 1), 2, 0.5f, 3);
  EXPECT_TRUE(SameBits(p, Vec3D(5, 3, -5)));
}

// The two conversions do not share axes: DescartesToSpherical gives (0, 5, 0) a third value of
// half pi, yet SphericalToDescartes with both angles at zero yields +y.
TEST(Vec3D, SphericalConversionsUseTheirOwnAxes) {
  float r = -1, a = -1, b = -1;
  Vec3D::DescartesToSpherical(Vec3D(0, 5, 0), r, a, b);
  EXPECT_EQ(r, 5.0f);
  EXPECT_EQ(a, 0.0f);
  EXPECT_NEAR(b, kHalfPi, kNear);

  // No quadrant correction of the azimuth.
  Vec3D::DescartesToSpherical(Vec3D(-1, -1, 0), r, a, b);
  // (-1, -1) gives pi/4, the same as (1, 1) would.
  EXPECT_NEAR(a, kPi / 4, kNear);

  // The polar angle of a zero vector is reported as 0, never NaN.
  Vec3D::DescartesToSpherical(Vec3D(), r, a, b);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(b, 0.0f);

  // Polar angle from +y, azimuth from +x towards +z.
  Vec3D out;
  Vec3D::SphericalToDescartes(&out, 2, 0, 0);
  EXPECT_TRUE(Near(out, Vec3D(0, 2, 0)));
  Vec3D::SphericalToDescartes(&out, 2, kHalfPi, kHalfPi);
  EXPECT_TRUE(Near(out, Vec3D(0, 0, 2)));
}

TEST(Vec3D, LerpDoesNotClamp) {
  const Vec3D a(0, 0, 0), b(10, -10, 2);
  Vec3D out;
  // The result is a + (b - a) * t; at t = 0.25, x = 10 * 0.25 = 2.5, and t = 2 extrapolates to
  // twice b.
  Vec3D::lerp(&out, &a, &b, 0.25f);
  EXPECT_TRUE(Near(out, Vec3D(2.5f, -2.5f, 0.5f)));
  Vec3D::lerp(&out, &a, &b, 2.0f);
  EXPECT_TRUE(Near(out, Vec3D(20, -20, 4)));
}

TEST(Vec2D, AngleCoversEveryQuadrantInZeroToTwoPi) {
  struct Case {
    float x, y, angle;
  } cases[] = {
      {1, 0, 0.0f},   {-1, 0, 3.1415927f},  {0, 1, 1.5707964f},       {0, -1, 4.712389f},
      {0, 0, 0.0f},   {1, -1, 5.497787f},   {1, 1, 0.7853982f},       {-1, 1, 2.3561945f},
      {-1, -1, 3.926991f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_NEAR(Vec2D(c.x, c.y).Angle(), c.angle, kNear);
    EXPECT_EQ(Vec2D(c.x, c.y).Angle(), Tolm::Angle(c.x, c.y));
  }
  // The exact single-precision constants on the axes.
  EXPECT_EQ(Vec2D(-1, 0).Angle(), 3.1415927f);
  EXPECT_EQ(Vec2D(0, -2).Angle(), 4.712389f);
}

TEST(Vec2D, NormalizeLeavesTheZeroVectorInsteadOfDividingByZero) {
  Vec2D zero;
  zero.Normalize();
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  // (-3, 4) has length 5, giving (-0.6, 0.8).
  Vec2D v(-3, 4);
  v.Normalize();
  EXPECT_TRUE(Near(v, Vec2D(-0.6f, 0.8f)));
}

// Each float is four little-endian bytes, in x, y, z order with no header, so a Vec3D takes 12
// bytes and a Vec2D 8, and the cursor ends at 20.
TEST(StoredVectors, AreLittleEndianFloatsInFieldOrder) {
  Bytes expected;
  for (float f : {1.5f, -2.0f, 1e-3f}) PutF32(expected, f);
  for (float f : {7.0f, 0.25f}) PutF32(expected, f);

  Bytes stored;
  Tolm::ByteCursor out(stored);
  ASSERT_TRUE(Vec3D(1.5f, -2.0f, 1e-3f).Save(out));
  EXPECT_EQ(out.Position(), 12u);
  ASSERT_TRUE(Vec2D(7.0f, 0.25f).Save(out));
  EXPECT_EQ(out.Position(), 20u);
  EXPECT_EQ(stored, expected);

  // Reading the same bytes back advances the read cursor by the same 12 bytes per Vec3D.
  Tolm::ByteCursor in(stored.data(), stored.size());
  Vec3D v3;
  Vec2D v2;
  ASSERT_TRUE(v3.Load(in));
  EXPECT_EQ(in.Position(), 12u);
  ASSERT_TRUE(v2.Load(in));
  EXPECT_TRUE(SameBits(v3, Vec3D(1.5f, -2.0f, 1e-3f)));
  EXPECT_TRUE(v2 == Vec2D(7.0f, 0.25f));
}

// Eleven bytes are one short of a Vec3D: the load fails as a whole, the vector keeps its values,
// and the cursor does not move but is marked failed; seven bytes fail a Vec2D the same way.
TEST(StoredVectors, AShortBufferFailsAndChangesNothing) {
  const u8 eleven[11] = {};
  Tolm::ByteCursor in(eleven, sizeof eleven);
  Vec3D v(1, 2, 3);
  EXPECT_FALSE(v.Load(in));
  EXPECT_TRUE(SameBits(v, Vec3D(1, 2, 3)));
  EXPECT_EQ(in.Position(), 0u);
  EXPECT_TRUE(in.Failed());

  const u8 seven[7] = {};
  Tolm::ByteCursor in2(seven, sizeof seven);
  Vec2D w(4, 5);
  EXPECT_FALSE(w.Load(in2));
  EXPECT_TRUE(w == Vec2D(4, 5));
}

// The FILE overloads write the same 20 bytes, and after both reads the file is at its end.
TEST(StoredVectors, FileFormsWriteTheSameBytesAndDetectShortReads) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(Vec3D(1.5f, -2.0f, 1e-3f).Save(file));
  ASSERT_TRUE(Vec2D(7.0f, 0.25f).Save(file));
  std::rewind(file);
  Vec3D v3;
  Vec2D v2;
  EXPECT_TRUE(v3.Load(file));
  EXPECT_TRUE(v2.Load(file));
  EXPECT_TRUE(SameBits(v3, Vec3D(1.5f, -2.0f, 1e-3f)));
  EXPECT_TRUE(v2 == Vec2D(7.0f, 0.25f));

  // At the end of the file: nothing more to read.
  Vec3D untouched(9, 9, 9);
  // A third load finds nothing to read and leaves the vector as it was.
  EXPECT_FALSE(untouched.Load(file));
  EXPECT_TRUE(SameBits(untouched, Vec3D(9, 9, 9)));
  std::fclose(file);
}

}  // namespace
