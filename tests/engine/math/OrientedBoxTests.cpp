// Oriented boxes: corner order, placement, and the sphere and line tests in
// the box's current orientation.
#include <gtest/gtest.h>

#include "GeoLine3D.h"
#include "GeoOBB3D.h"
#include "GeoSphere3D.h"
#include "MathTestSupport.h"

namespace {

TEST(OrientedBox, CornerOrderFollowsTheCurrentAxes) {
  GeoOBB3D box;
  EXPECT_EQ(box.GetType(), kGeoOBB);
  EXPECT_EQ(box.GetColor(), 0x7FFF0000u);
  Vec3D c[8];
  box.GetCornerVtx(c);
  const Vec3D unit[8] = {{-1, 1, 1},  {-1, 1, -1},  {1, 1, 1},   {1, 1, -1},
                         {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}};
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(SameBits(c[i], unit[i])) << "corner " << i;

  box.SetRot(0, kHalfPi, 0);
  box.GetCornerVtx(c);
  EXPECT_TRUE(Near(c[0], Vec3D(1, 1, 1)));

  // A long box turned a quarter about y: axis 0 points to -z, axis 2 to +x.
  box.Set(2, 1, 0.5f);
  box.SetRot(0, kHalfPi, 0);
  box.GetCornerVtx(c);
  const Vec3D turned[8] = {{0.5f, 1, 2},   {-0.5f, 1, 2},   {0.5f, 1, -2},   {-0.5f, 1, -2},
                           {0.5f, -1, 2},  {-0.5f, -1, 2},  {-0.5f, -1, -2}, {0.5f, -1, -2}};
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Near(c[i], turned[i])) << "corner " << i;
  // The base axes stay as loaded; the rotation field is not set.
  EXPECT_TRUE(SameBits(box.Axis(0), Vec3D(1, 0, 0)));
  EXPECT_TRUE(SameBits(box.Axis(2), Vec3D(0, 0, 1)));
  EXPECT_TRUE(SameBits(box.GetRot(), Vec3D(0, 0, 0)));
}

TEST(OrientedBox, AddKeepsEveryExtentAboveZero) {
  GeoOBB3D box;
  box.Add(-2, 0, 0);
  EXPECT_EQ(box.Ext(0), 1.0f);
  box.Add(-0.5f, 0, 0);
  EXPECT_EQ(box.Ext(0), 0.5f);
  box.Add(0, -1, 3);
  EXPECT_EQ(box.Ext(1), 1.0f);
  EXPECT_EQ(box.Ext(2), 4.0f);
  Vec3D c[8];
  box.GetCornerVtx(c);
  EXPECT_TRUE(SameBits(c[0], Vec3D(-0.5f, 1, 4)));
}

TEST(OrientedBox, TurnedOffsetMovesTheStoredCornersAndTheFootprint) {
  GeoOBB3D box;
  box.SetOffset(2, 0, 0);
  box.SetPos(10, 0, 10);
  box.SetRot(0, kHalfPi, 0);  // offset turned to (0, 0, -2)
  EXPECT_TRUE(Near(box.GetCentre(), Vec3D(10, 0, 8)));
  EXPECT_TRUE(Near(box.GetCorners()[0], Vec3D(1, 1, -1)));
  Tolm::Rect r;
  box.ProjectToXZPlane(&r);
  EXPECT_NEAR(r.left, 9.0f, kNear);
  EXPECT_NEAR(r.top, 9.0f, kNear);
  EXPECT_NEAR(r.right, 11.0f, kNear);
  EXPECT_NEAR(r.bottom, 7.0f, kNear);
  EXPECT_EQ(box.GetHeight(), 1.0f);
}

TEST(OrientedBox, AddRotTurnsTheBaseAxesForGood) {
  GeoOBB3D box;
  box.Set(2, 1, 1);
  box.AddRot(1, 1, 1);  // does nothing
  EXPECT_TRUE(SameBits(box.GetRot(), Vec3D(0, 0, 0)));
  box.AddRotY(kHalfPi);
  EXPECT_TRUE(Near(box.Axis(0), Vec3D(0, 0, -1)));
  EXPECT_TRUE(Near(box.Axis(2), Vec3D(1, 0, 0)));
  EXPECT_TRUE(SameBits(box.Axis(1), Vec3D(0, 1, 0)));
  Vec3D c[8];
  box.GetCornerVtx(c);
  EXPECT_TRUE(Near(c[0], Vec3D(1, 1, 2)));
  // A later SetRot turns the turned base axes further.
  box.SetRot(0, kHalfPi, 0);  // axis 0 now along -x, axis 2 along -z
  box.GetCornerVtx(c);
  EXPECT_TRUE(Near(c[0], Vec3D(2, 1, -1)));
}

TEST(OrientedBoxAgainstSphere, IsStrictAtTheFace) {
  struct Case {
    const char* name;
    Vec3D centre;
    bool hit;
  } cases[] = {
      {"0.5 outside a face", {1.5f, 0, 0}, true},
      {"exactly 1 outside a face", {2, 0, 0}, false},
      {"near a corner, diagonal gap below the radius", {1.5f, 1.5f, 0}, true},
      {"beyond a corner", {1.8f, 1.8f, 0}, false},
      {"inside", {0.2f, -0.3f, 0.1f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoOBB3D box;
    GeoSphere3D sphere = SphereAt(c.centre, 1);
    EXPECT_EQ(box.IntersectSphere(&sphere, nullptr), c.hit);
    EXPECT_EQ(box.Intersect(&sphere, nullptr), c.hit);
  }
}

// The output is the vector that moves the box clear, as the sphere-sphere test
// gives the vector that moves this sphere clear.
TEST(OrientedBoxAgainstSphere, OutMovesTheBoxClearOfTheSphere) {
  struct Case {
    const char* name;
    Vec3D centre;
    Vec3D out;
  } cases[] = {
      {"outside the +x face", {1.5f, 0, 0}, {-0.5f, 0, 0}},
      {"outside the -z face", {0.3f, 0.2f, -1.25f}, {0, 0, 0.75f}},
      {"inside, nearest the +y face", {0.25f, 0.75f, 0}, {0, -1.25f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoOBB3D box;
    box.SetRot(0, 0, 0);
    GeoSphere3D sphere = SphereAt(c.centre, 1);
    Vec3D out(9, 9, 9);
    ASSERT_TRUE(box.IntersectSphere(&sphere, &out));
    EXPECT_TRUE(Near(out, c.out));
    box.AddPos(out);
    EXPECT_FALSE(box.IntersectSphere(&sphere, nullptr)) << "moved clear";
  }

  // In world terms for a turned box: long along z after the turn.
  GeoOBB3D turned;
  turned.Set(2, 1, 1);
  turned.SetRot(0, kHalfPi, 0);
  GeoSphere3D sphere = SphereAt(Vec3D(1.5f, 0, 0), 1);
  Vec3D out;
  ASSERT_TRUE(turned.IntersectSphere(&sphere, &out));
  EXPECT_TRUE(Near(out, Vec3D(-0.5f, 0, 0)));
}

TEST(OrientedBoxAgainstSphere, UsesTheSpheresOwnCentre) {
  GeoOBB3D box;
  GeoSphere3D sphere;
  sphere.SetRad(1);
  sphere.SetPos(0, 0, -3);
  sphere.SetOffset(0, 0, 2.5f);
  sphere.SetRot(0, kPi, 0);  // offset turned to (0, 0, -2.5): centre (0, 0, -5.5)
  EXPECT_FALSE(box.IntersectSphere(&sphere, nullptr));
  sphere.SetRot(0, 0, 0);  // centre (0, 0, -0.5)
  EXPECT_TRUE(box.IntersectSphere(&sphere, nullptr));
}

TEST(OrientedBoxAgainstLine, ReportsEntryFromOutsideAndExitFromInside) {
  struct Case {
    const char* name;
    Vec3D from, to;
    bool hit;
    Vec3D out;
  } cases[] = {
      {"from outside at the +x face", {5, 0.5f, 0}, {4, 0.5f, 0}, true, {1, 0.5f, 0}},
      {"from inside", {0, 0, 0}, {0, 0, 1}, true, {0, 0, 1}},
      {"from outside pointing away", {5, 0, 0}, {6, 0, 0}, false, {9, 9, 9}},
      {"passing above", {5, 1.5f, 0}, {4, 1.5f, 0}, false, {9, 9, 9}},
      {"slanting past a corner", {3, 0, 3}, {2, 0, 3.5f}, false, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoOBB3D box;
    box.SetRot(0, 0, 0);
    GeoLine3D line(c.from, c.to);
    Vec3D out(9, 9, 9);
    EXPECT_EQ(box.IntersectLine(&line, &out), c.hit);
    EXPECT_TRUE(Near(out, c.out));
    EXPECT_EQ(box.IntersectLine(&line, nullptr), c.hit) << "the answer without out";
  }
}

// The line test follows the owner's rotation, like the corners and the
// sphere test do.
TEST(OrientedBoxAgainstLine, FollowsTheBoxsRotation) {
  GeoOBB3D box;
  box.Set(4, 1, 1);  // long along x as loaded
  box.SetPos(100, 0, 0);
  box.SetRot(0, kHalfPi, 0);  // now long along z
  GeoLine3D alongTurnedLength(Vec3D(100, 10, 3), Vec3D(100, 9, 3));
  GeoLine3D alongLoadedLength(Vec3D(103, 10, 0), Vec3D(103, 9, 0));
  Vec3D out;
  EXPECT_TRUE(box.IntersectLine(&alongTurnedLength, nullptr));
  ASSERT_TRUE(box.IntersectLine(&alongTurnedLength, &out));
  EXPECT_TRUE(Near(out, Vec3D(100, 1, 3)));
  EXPECT_FALSE(box.IntersectLine(&alongLoadedLength, nullptr));
  EXPECT_FALSE(box.IntersectLine(&alongLoadedLength, &out));

  // Turned 45 degrees about y: a corner points along +x.
  GeoOBB3D diamond;
  diamond.SetRot(0, kPi / 4, 0);
  GeoLine3D towardsCorner(Vec3D(5, 0, 0), Vec3D(4, 0, 0));
  ASSERT_TRUE(diamond.IntersectLine(&towardsCorner, &out));
  EXPECT_TRUE(Near(out, Vec3D(1.4142135f, 0, 0)));
  GeoLine3D pastCorner(Vec3D(5, 0, 1.5f), Vec3D(4, 0, 1.5f));
  EXPECT_FALSE(diamond.IntersectLine(&pastCorner, nullptr));
  EXPECT_FALSE(diamond.IntersectLine(&pastCorner, &out));
}

}  // namespace
