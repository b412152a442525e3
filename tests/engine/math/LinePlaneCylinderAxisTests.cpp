// Lines, planes, cylinders and axis frames.
#include <gtest/gtest.h>

#include "GeoAxis3D.h"
#include "GeoCylinder3D.h"
#include "GeoLine3D.h"
#include "GeoPlane3D.h"
#include "MathTestSupport.h"

namespace {

// The ends (1, 2, 3) and (1, 2, 13) are 10 apart along z, so dividing by the length gives exactly
// (0, 0, 1), which SameBits checks to the bit.
TEST(Line, SetGivesTheUnitDirectionAndOnlySetPlacesIt) {
  GeoLine3D line(Vec3D(1, 2, 3), Vec3D(1, 2, 13));
  EXPECT_TRUE(SameBits(line.GetDir(), Vec3D(0, 0, 1)));
  EXPECT_TRUE(SameBits(line.GetPos(), Vec3D(1, 2, 3)));
  EXPECT_TRUE(SameBits(line.GetEndPos(), Vec3D(1, 2, 13)));
  EXPECT_EQ(line.GetType(), kGeoLine);
  EXPECT_EQ(line.GetColor(), 0xFF00FF00u);

  line.SetPos(9, 9, 9);
  line.AddPos(Vec3D(1, 1, 1));
  static_cast<GeoBase3D&>(line).SetPos(Vec3D(7, 7, 7));
  EXPECT_TRUE(SameBits(line.GetPos(), Vec3D(1, 2, 3)));

  // Coincident ends give a zero direction rather than a NaN from dividing by a zero length.
  GeoLine3D point(Vec3D(4, 4, 4), Vec3D(4, 4, 4));
  EXPECT_TRUE(SameBits(point.GetDir(), Vec3D(0, 0, 0)));
}

TEST(Line, SolveMovesAPointAlongTheInfiniteLine) {
  GeoLine3D line(Vec3D(1, 2, 3), Vec3D(1, 2, 13));
  Vec3D p(0, 0, 8);
  // Index 2 says z is known: the point keeps z = 8 and takes x and y from the line, even though 8
  // lies outside the segment.
  ASSERT_TRUE(line.Solve(&p, 2));
  EXPECT_TRUE(SameBits(p, Vec3D(1, 2, 8)));
  p.Set(0, 0, -20);  // behind the start and beyond the end alike
  ASSERT_TRUE(line.Solve(&p, 2));
  EXPECT_TRUE(SameBits(p, Vec3D(1, 2, -20)));
  // Fixing x or y fails for this line, whose direction has zero x and y.
  EXPECT_FALSE(line.Solve(&p, 0));
  EXPECT_FALSE(line.Solve(&p, 1));
}

TEST(Plane, ThreePointsGiveTheUnitNormalAndD) {
  // The edges (0, 0, 1) and (1, 0, 0) from the first point cross to (0, 1, 0), so this winding
  // gives the +y normal, and d = 0 because the plane passes through the origin.
  GeoPlane3D plane(Vec3D(0, 0, 0), Vec3D(0, 0, 1), Vec3D(1, 0, 0));
  EXPECT_TRUE(SameBits(plane.GetNormal(), Vec3D(0, 1, 0)));
  EXPECT_EQ(plane.d(), 0.0f);
  // The distance is signed: positive on the normal's side and negative on the other.
  EXPECT_EQ(plane.GetDist(Vec3D(5, 3, 5)), 3.0f);
  EXPECT_EQ(plane.GetDist(Vec3D(5, -3, 5)), -3.0f);
  Vec3D p(7, 99, -2);
  // Index 1 replaces y with the plane's height at x = 7, z = -2. The other indices fail, and the
  // normal has zero x and z.
  ASSERT_TRUE(plane.Solve(&p, 1));
  EXPECT_TRUE(Near(p, Vec3D(7, 0, -2), 0.0f));
  EXPECT_FALSE(plane.Solve(&p, 0));
  EXPECT_FALSE(plane.Solve(&p, 2));
  EXPECT_FALSE(plane.Solve(&p, 3));

  GeoPlane3D raised(Vec3D(0, 2, 0), Vec3D(0, 2, 1), Vec3D(1, 2, 0));
  float coeffs[4];
  // The list holds the normal then d, with n·p + d = 0 on the plane: for y = 2, b = 1 and d = -2.
  raised.GetCoeffList(coeffs);
  EXPECT_EQ(coeffs[1], 1.0f);
  EXPECT_EQ(coeffs[3], -2.0f);
}

TEST(Plane, SolvesASlopedPlaneForHeights) {
  // The edges (0, 0, 1) and (1, 1, 0) cross to (-1, 1, 0), which is scaled by 1/√2. That scaling
  // is why the results are compared within kNear.
  GeoPlane3D slope(Vec3D(0, 1, 0), Vec3D(0, 1, 1), Vec3D(1, 2, 0));  // y = x + 1
  Vec3D p(3, 0, 0.5f);
  ASSERT_TRUE(slope.Solve(&p, 1));
  EXPECT_NEAR(p.y, 4.0f, kNear);
  p.Set(0, 6, 0);
  ASSERT_TRUE(slope.Solve(&p, 0));
  EXPECT_NEAR(p.x, 5.0f, kNear);
}

TEST(PlaneAgainstLine, HitsTheTriangleFromTheFrontOnly) {
  struct Case {
    const char* name;
    Vec3D from, to;
    bool hit;
    Vec3D out;
  } cases[] = {
      {"straight down from above", {0.25f, 5, 0.25f}, {0.25f, 4, 0.25f}, true, {0.25f, 0, 0.25f}},
      {"pointing up from above (back face)", {0.25f, 5, 0.25f}, {0.25f, 6, 0.25f}, false, {9, 9, 9}},
      {"pointing up from below", {0.25f, -5, 0.25f}, {0.25f, -4, 0.25f}, false, {9, 9, 9}},
      {"outside the triangle", {0.75f, 5, 0.75f}, {0.75f, 4, 0.75f}, false, {9, 9, 9}},
      {"parallel to it", {0.25f, 0, 0.25f}, {1.25f, 0, 0.25f}, false, {9, 9, 9}},
      // A triangle behind the start is reported too.
      {"behind a start below it", {0.25f, -5, 0.25f}, {0.25f, -6, 0.25f}, true, {0.25f, 0, 0.25f}},
  };
  // The triangle is (0, 0, 0), (0, 0, 1), (1, 0, 0) with normal +y. A hit needs a line heading
  // against the normal and a crossing point inside the triangle. (0.75, 0.75) fails because x + z
  // = 1.5 > 1. A miss leaves out at (9, 9, 9).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoPlane3D plane(Vec3D(0, 0, 0), Vec3D(0, 0, 1), Vec3D(1, 0, 0));
    GeoLine3D line(c.from, c.to);
    Vec3D out(9, 9, 9);
    EXPECT_EQ(plane.IntersectLine(&line, &out), c.hit);
    EXPECT_TRUE(Near(out, c.out));
  }
}

TEST(PlaneAgainstLine, APlaneFromNormalAndDKeepsItsEmptyTriangle) {
  GeoPlane3D plane(Vec3D(0, 1, 0), 0.0f);
  GeoLine3D down(Vec3D(0, 5, 0), Vec3D(0, 4, 0));
  // A plane made from a normal and d has no triangle, so even a line straight down onto it misses.
  // A null out is accepted.
  EXPECT_FALSE(plane.IntersectLine(&down, nullptr));
  EXPECT_EQ(plane.b(), 1.0f);
}

TEST(CylinderAgainstLine, AxisParallelPerpendicularAndSlantedLines) {
  struct Case {
    const char* name;
    Vec3D from, to;
    bool hit;
  } cases[] = {
      {"down the axis", {0, 50, 0}, {0, 49, 0}, true},
      {"parallel, 9 off the axis", {9, 50, 0}, {9, 49, 0}, true},
      {"parallel, 11 off the axis", {11, 50, 0}, {11, 49, 0}, false},
      {"across at height 4, through the axis", {-50, 4, 0}, {50, 4, 0}, true},
      {"across at height 4, 9.9 to the side", {-50, 4, 9.9f}, {50, 4, 9.9f}, true},
      {"across at height 4, 10.1 to the side", {-50, 4, 10.1f}, {50, 4, 10.1f}, false},
      {"across at height 6, above the cap", {-50, 6, 0}, {50, 6, 0}, false},
      {"slanted through both caps", {-1, 20, 0}, {1, -20, 0}, true},
      {"slanted through the side", {-50, -4, 0}, {50, 4, 0}, true},
      {"slanted past it", {-50, 40, 0}, {50, 30, 0}, false},
      // The line runs both ways from its start.
      {"pointing away along the axis", {0, 50, 0}, {0, 51, 0}, true},
      {"a point inside", {1, 1, 1}, {1, 1, 1}, true},
      {"a point outside, between the cap planes", {100, 0, 0}, {100, 0, 0}, false},
  };
  // The results show a radius of 10 (9 off the axis hits, 11 misses) and caps 5 above and below
  // the centre (height 4 hits, 6 misses). A zero-direction line is tested as a point.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoCylinder3D cylinder;  // radius 10, height 10, axis (0, 1, 0)
    GeoLine3D line(c.from, c.to);
    Vec3D out(9, 9, 9);
    EXPECT_EQ(cylinder.IntersectLine(&line, &out), c.hit);
    // The cylinder test reports only true or false and never writes out, even on a hit.
    EXPECT_TRUE(SameBits(out, Vec3D(9, 9, 9)));
  }
}

TEST(CylinderAgainstLine, TheCentreIsPositionPlusOffsetAndTheAxisMayBeTurned) {
  GeoCylinder3D cylinder;
  // The tested centre is position plus offset, (100, 0, 50).
  cylinder.SetPos(100, 0, 0);
  cylinder.SetOffset(0, 0, 50);
  cylinder.SetRot(0, 1, 0);  // the rotation field does not move it
  GeoLine3D down(Vec3D(100, 50, 50), Vec3D(100, 49, 50));
  EXPECT_TRUE(cylinder.IntersectLine(&down, nullptr));

  cylinder.AddRotZ(kHalfPi);  // axis now along -x
  EXPECT_TRUE(Near(cylinder.GetDir(), Vec3D(-1, 0, 0)));
  GeoLine3D alongX(Vec3D(0, 0, 50), Vec3D(1, 0, 50));
  EXPECT_TRUE(cylinder.IntersectLine(&alongX, nullptr));
  // With the axis along -x, the caps lie 5 either side of x = 100, so x = 106 misses even though
  // the line passes the centre.
  GeoLine3D acrossAtSix(Vec3D(106, -50, 50), Vec3D(106, 50, 50));
  EXPECT_FALSE(cylinder.IntersectLine(&acrossAtSix, nullptr));
}

TEST(AxisFrame, GridHoldsFourLinesPerStepAndTwoCentreLines) {
  GeoAxis3D frame;
  // 404 = 4 × 100 + 4 and 804 = 4 × 200 + 4: four vertices per grid step plus four for the two
  // centre lines.
  EXPECT_EQ(frame.GetGridVtx().size(), 404u);
  EXPECT_EQ(frame.GetType(), kGeoBase);
  EXPECT_FALSE(frame.IsGridShown());
  EXPECT_EQ(frame.GetAxisLong(), 500.0f);

  GeoAxis3D wide(Vec3D(1, 0, 0), Vec3D(0, 1, 0), Vec3D(0, 0, 1), Vec3D(0, 3, 0));
  EXPECT_EQ(wide.GetGridVtx().size(), 804u);

  // With no steps the half-length is 0, so both centre lines collapse onto the origin.
  frame.SetGridNumber(0);
  const auto& g = frame.GetGridVtx();
  ASSERT_EQ(g.size(), 4u);
  for (const CVtx3D& v : g) EXPECT_TRUE(SameBits(v.m_vPos, Vec3D(0, 0, 0)));

  frame.SetGridNumber(1);
  frame.SetGridLength(3);
  // The grid read after Set uses one step of length 3, so the half-length is H = 1 × 3 and the
  // step offset is d = 3 around the origin (10, 2, 20).
  frame.Set(Vec3D(1, 0, 0), Vec3D(0, 1, 0), Vec3D(0, 0, 1), Vec3D(10, 2, 20));
  const auto& one = frame.GetGridVtx();
  ASSERT_EQ(one.size(), 12u);
  // First line: x = O.x + d from z = O.z + H to O.z - H, at the origin's height.
  EXPECT_TRUE(SameBits(one[0].m_vPos, Vec3D(13, 2, 23)));
  EXPECT_TRUE(SameBits(one[1].m_vPos, Vec3D(13, 2, 17)));
  EXPECT_TRUE(SameBits(one[4].m_vPos, Vec3D(13, 2, 23)));
  EXPECT_TRUE(SameBits(one[5].m_vPos, Vec3D(7, 2, 23)));
  // Centre lines last.
  EXPECT_TRUE(SameBits(one[8].m_vPos, Vec3D(10, 2, 23)));
  EXPECT_TRUE(SameBits(one[11].m_vPos, Vec3D(7, 2, 20)));
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].m_dwColor, 0xFFFFFFFFu);
    // Each segment runs from texture coordinate (0, 0) to (1, 1).
    EXPECT_TRUE(one[i].m_vTex == (i % 2 == 0 ? Vec2D(0, 0) : Vec2D(1, 1)));
  }

  frame.Destroy();
  EXPECT_TRUE(frame.GetGridVtx().empty());
}

TEST(AxisFrame, ConvertsBetweenWorldAndFrame) {
  GeoAxis3D identity;
  Vec3D p(0, 0, 0);
  identity.World2Local(p);
  EXPECT_TRUE(Near(p, Vec3D(0, 0, 0), 0.0f));

  GeoAxis3D turned(Vec3D(0, 0, 1), Vec3D(0, 1, 0), Vec3D(-1, 0, 0), Vec3D(0, 0, 0));
  Vec3D q(1, 0, 0);
  // A world point maps to its dot products with the frame's axes. (1, 0, 0)·(0, 0, 1) = 0, ·(0, 1,
  // 0) = 0 and ·(-1, 0, 0) = -1 give (0, 0, -1).
  turned.World2Local(q);
  EXPECT_TRUE(Near(q, Vec3D(0, 0, -1)));
  turned.Local2World(q);
  EXPECT_TRUE(Near(q, Vec3D(1, 0, 0)));

  GeoAxis3D moved(Vec3D(0, 0, 1), Vec3D(0, 1, 0), Vec3D(-1, 0, 0), Vec3D(5, 6, 7));
  Vec3D r(5, 6, 8);  // one unit along the frame's x axis
  // The origin is subtracted first: (5, 6, 8) - (5, 6, 7) = (0, 0, 1), which is 1 along the
  // frame's x axis (0, 0, 1).
  moved.World2Local(r);
  EXPECT_TRUE(Near(r, Vec3D(1, 0, 0)));
  moved.Local2World(r);
  EXPECT_TRUE(Near(r, Vec3D(5, 6, 8)));
}

}  // namespace
