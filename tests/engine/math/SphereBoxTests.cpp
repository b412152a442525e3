// Spheres and axis-aligned boxes: touching, inside, behind and parallel cases.
#include <gtest/gtest.h>

#include "GeoAABB3D.h"
#include "GeoLine3D.h"
#include "GeoSphere3D.h"
#include "MathTestSupport.h"

namespace {

// Builds a box from its two corners through Set alone; position and offset stay as a newly
// constructed box has them, so tests that place the box call SetPos and SetOffset afterwards.
GeoAABB3D BoxFromTo(const Vec3D& min, const Vec3D& max) {
  GeoAABB3D b;
  b.Set(min, max);
  return b;
}

// The expected out is how far this sphere has sunk into the other, along the line from the other
// centre to this one: at (1.5, 0, 0) the centres are 1.5 apart against a radius sum of 2, giving
// (0.5, 0, 0); touching gives zero, and so do equal centres, where no direction exists.
TEST(SphereAgainstSphere, TouchingSpheresIntersectAndOutSeparatesThisOne) {
  struct Case {
    const char* name;
    Vec3D thisCentre;
    bool hit;
    Vec3D out;
  } cases[] = {
      {"touching", {2, 0, 0}, true, {0, 0, 0}},
      {"just apart", {2.001f, 0, 0}, false, {9, 9, 9}},
      {"overlapping, this on the right", {1.5f, 0, 0}, true, {0.5f, 0, 0}},
      {"overlapping, this below", {0, -1, 0}, true, {0, -1, 0}},
      {"same centre", {0, 0, 0}, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The other sphere always sits at the origin with radius 1, so only this sphere's centre
    // changes from case to case.
    GeoSphere3D self = SphereAt(c.thisCentre, 1), other = SphereAt(Vec3D(), 1);
    // The 9s are a sentinel: on a miss the expected out is still (9, 9, 9), showing the call
    // leaves it unwritten.
    Vec3D out(9, 9, 9);
    EXPECT_EQ(self.IntersectSphere(&other, &out), c.hit);
    EXPECT_TRUE(Near(out, c.out));
    // A null out pointer is accepted and gives the same verdict.
    EXPECT_EQ(self.IntersectSphere(&other, nullptr), c.hit);
  }
}

// A ray that starts outside reports where it enters, and one that starts inside or on the surface
// reports where it leaves; direction matters, since pointing away misses, but the segment's length
// does not.
TEST(SphereAgainstLine, ARayReportsTheEntryOrTheExitPoint) {
  struct Case {
    const char* name;
    Vec3D from, to;
    bool hit;
    Vec3D out;
  } cases[] = {
      {"from outside towards it: entry", {-5, 0, 0}, {-4, 0, 0}, true, {-1, 0, 0}},
      {"from inside: exit", {0.5f, 0, 0}, {0.5f, 1, 0}, true, {0.5f, 0.8660254f, 0}},
      {"from the surface outwards: exit is the start", {1, 0, 0}, {2, 0, 0}, true, {1, 0, 0}},
      {"from outside pointing away", {-5, 0, 0}, {-6, 0, 0}, false, {9, 9, 9}},
      {"passing beside it", {-5, 1.01f, 0}, {5, 1.01f, 0}, false, {9, 9, 9}},
      {"grazing it", {-5, 1, 0}, {5, 1, 0}, true, {0, 1, 0}},
      // The segment's end does not limit the hit.
      {"segment ending before it", {-5, 0, 0}, {-4.5f, 0, 0}, true, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Unit sphere at the origin; traced exit for the inside case: from (0.5, 0, 0) along +y the
    // surface is reached where y*y = 1 - 0.25, so y = 0.8660254.
    GeoSphere3D sphere = SphereAt(Vec3D(), 1);
    GeoLine3D line(c.from, c.to);
    Vec3D out(9, 9, 9);
    EXPECT_EQ(sphere.IntersectLine(&line, &out), c.hit);
    EXPECT_TRUE(Near(out, c.out));
  }
}

// Until SetRot is called the centre is the position alone and the offset is ignored; SetRot turns
// the offset and adds it but keeps no angle in the rotation field, while AddRot records the angle
// and leaves the centre.
TEST(SpherePlacement, TheCentreFollowsTheOffsetOnlyOnceSetRotTurnedIt) {
  GeoSphere3D s;
  s.SetRad(1);
  s.SetOffset(0, 2, 0);
  s.SetPos(5, 0, 0);
  // The offset (0, 2, 0) is not applied yet.
  EXPECT_TRUE(SameBits(s.GetCentre(), Vec3D(5, 0, 0)));
  GeoLine3D throughPosition(Vec3D(5, -10, 0), Vec3D(5, -9, 0));
  Vec3D entry;
  // The line test uses the same centre: coming up along x = 5, the ray enters at y = -1, one
  // radius below (5, 0, 0).
  ASSERT_TRUE(s.IntersectLine(&throughPosition, &entry));
  EXPECT_TRUE(Near(entry, Vec3D(5, -1, 0)));

  // With zero angles the offset is added unturned: (5, 0, 0) + (0, 2, 0).
  s.SetRot(0, 0, 0);
  EXPECT_TRUE(SameBits(s.GetCentre(), Vec3D(5, 2, 0)));

  // A turn about y carries an x offset towards -z; the rotation field stays.
  s.SetOffset(1, 0, 0);
  s.SetRot(0, kHalfPi, 0);
  // The new offset (1, 0, 0) lands at (0, 0, -1), so the centre is (5, 0, 0) plus that, and the
  // replaced (0, 2, 0) no longer counts.
  EXPECT_TRUE(Near(s.GetCentre(), Vec3D(5, 0, -1)));
  EXPECT_TRUE(SameBits(s.GetRot(), Vec3D(0, 0, 0)));
  s.AddRot(1, 2, 3);  // the base operation: the turned offset stays
  EXPECT_TRUE(Near(s.GetCentre(), Vec3D(5, 0, -1)));
  EXPECT_TRUE(SameBits(s.GetRot(), Vec3D(1, 2, 3)));
}

// The footprint spans the centre plus or minus the radius in x and z, with top the larger z:
// centre (10, 3, -4) and radius 2 give left 8, right 12, top -2, bottom -6, and y plays no part.
TEST(SpherePlacement, FootprintIsTheSquareAroundTheCentre) {
  GeoSphere3D s = SphereAt(Vec3D(10, 3, -4), 2);
  Tolm::Rect r;
  s.ProjectToXZPlane(&r);
  EXPECT_EQ(r.left, 8.0f);
  EXPECT_EQ(r.top, -2.0f);
  EXPECT_EQ(r.right, 12.0f);
  EXPECT_EQ(r.bottom, -6.0f);
}

// Faces that merely touch do not count, and a gap along one axis alone is enough to miss; out is
// never written, on a hit or a miss.
TEST(BoxAgainstBox, OnlyRealOverlapOnEveryAxisCounts) {
  struct Case {
    const char* name;
    Vec3D otherMin, otherMax;
    bool hit;
  } cases[] = {
      {"touching along x", {1, 0, 0}, {2, 1, 1}, false},
      {"overlapping", {0.5f, 0.5f, 0.5f}, {2, 2, 2}, true},
      {"inside", {0.25f, 0.25f, 0.25f}, {0.75f, 0.75f, 0.75f}, true},
      {"apart along z only", {0, 0, 1.5f}, {1, 1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoAABB3D self = BoxFromTo(Vec3D(0, 0, 0), Vec3D(1, 1, 1));
    GeoAABB3D other = BoxFromTo(c.otherMin, c.otherMax);
    Vec3D out(9, 9, 9);
    EXPECT_EQ(self.IntersectAABB(&other, &out), c.hit);
    EXPECT_TRUE(SameBits(out, Vec3D(9, 9, 9)));
  }
}

// GetMin and GetMax add position and offset to the corner, so x min is 10 + 0 - 1 = 9 and y max is
// 0 + 5 + 3 = 8; Get adds the position but not the offset, so its y range stays 0 to 3.
TEST(BoxPlacement, CornersAddPositionAndOffsetExceptInGet) {
  GeoAABB3D b = BoxFromTo(Vec3D(-1, 0, -2), Vec3D(1, 3, 2));
  b.SetPos(10, 0, 0);
  b.SetOffset(0, 5, 0);
  EXPECT_EQ(b.GetMin(0), 9.0f);
  EXPECT_EQ(b.GetMax(1), 8.0f);
  Vec3D lo, hi;
  b.Get(&lo, &hi);
  EXPECT_TRUE(SameBits(lo, Vec3D(9, 0, -2)));
  EXPECT_TRUE(SameBits(hi, Vec3D(11, 3, 2)));
}

// Rect fields go left, top, right, bottom, with top the larger z; a rect whose edge lies exactly
// on a box face still counts as in, and IsIn answers the opposite of IsOut in every case.
TEST(BoxPlacement, IsOutCountsATouchingEdgeAsIn) {
  GeoAABB3D b = BoxFromTo(Vec3D(0, 0, 0), Vec3D(1, 1, 1));
  struct Case {
    const char* name;
    Tolm::Rect rect;
    bool out;
  } cases[] = {
      {"right edge on the box's min x", {-5, 5, 0, -5}, false},
      {"left edge on the box's max x", {1, 5, 5, -5}, false},
      {"wholly left", {-5, 5, -0.001f, -5}, true},
      {"wholly above in z", {-5, 5, 5, 1.001f}, true},
      {"around it", {-5, 5, 5, -5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(b.IsOut(c.rect), c.out);
    EXPECT_EQ(b.IsIn(c.rect), !c.out);
  }
}

// Traced slant: from (0.5, 3, 0) heading (0, -1, 0.25), the plane y = 1 is reached after 2 steps,
// at z = 0.5, inside the top face; the corner case reaches x = 0 at z = 5.5, past the box.
TEST(BoxAgainstLine, RaysHitTheNearFaceOrReportAStartInside) {
  struct Case {
    const char* name;
    Vec3D from, to;
    bool hit;
    Vec3D out;
  } cases[] = {
      {"from inside: the start", {0.5f, 0.5f, 0.5f}, {0.5f, 5, 0.5f}, true, {0.5f, 0.5f, 0.5f}},
      {"towards the -x face", {-5, 0.5f, 0.25f}, {-4, 0.5f, 0.25f}, true, {0, 0.5f, 0.25f}},
      {"slanting onto the top", {0.5f, 3, 0}, {0.5f, 2, 0.25f}, true, {0.5f, 1, 0.5f}},
      {"pointing away", {-5, 0.5f, 0.5f}, {-6, 0.5f, 0.5f}, false, {9, 9, 9}},
      {"parallel to a face, outside its slab", {-5, 1.5f, 0.5f}, {5, 1.5f, 0.5f}, false, {9, 9, 9}},
      {"missing past a corner", {-5, 0.5f, 3}, {-4, 0.5f, 3.5f}, false, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoAABB3D box = BoxFromTo(Vec3D(0, 0, 0), Vec3D(1, 1, 1));
    GeoLine3D line(c.from, c.to);
    Vec3D out(9, 9, 9);
    EXPECT_EQ(box.IntersectLine(&line, &out), c.hit);
    EXPECT_TRUE(Near(out, c.out));
  }
}

// The line test and the footprint place the box where GetMin/GetMax and the
// box-box test put it: position + offset + corners.
TEST(BoxAgainstLine, UsesTheBoxWhereItIsPlaced) {
  // The corners are plus or minus 1 around the point given by the position (20, 0, 0) plus the
  // offset (0, 0, 10).
  GeoAABB3D box = BoxFromTo(Vec3D(-1, -1, -1), Vec3D(1, 1, 1));
  box.SetPos(20, 0, 0);
  box.SetOffset(0, 0, 10);  // centre (20, 0, 10)
  GeoLine3D atCentre(Vec3D(20, 10, 10), Vec3D(20, 9, 10));
  Vec3D out;
  ASSERT_TRUE(box.IntersectLine(&atCentre, &out));
  // Coming down at the centre, the ray enters through the top face at y = 1.
  EXPECT_TRUE(Near(out, Vec3D(20, 1, 10)));
  GeoLine3D atMirroredOffset(Vec3D(20, 10, -10), Vec3D(20, 9, -10));
  // A ray at z = -10 misses, so the offset is added to the position, not subtracted.
  EXPECT_FALSE(box.IntersectLine(&atMirroredOffset, nullptr));

  Tolm::Rect r;
  // The footprint is x from 19 to 21 and z from 9 to 11, with top the larger z.
  box.ProjectToXZPlane(&r);
  EXPECT_EQ(r.left, 19.0f);
  EXPECT_EQ(r.top, 11.0f);
  EXPECT_EQ(r.right, 21.0f);
  EXPECT_EQ(r.bottom, 9.0f);
}

}  // namespace
