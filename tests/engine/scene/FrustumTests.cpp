// The view frustum against tables of points, spheres and boxes: inside,
// outside and straddling each of the six planes, from the camera's default
// view (eye (0, 0, -100) looking along +z, 70 x 52.5 degrees, near 0.1, far 500).
#include <gtest/gtest.h>

#include "Camera.h"
#include "GeoAABB3D.h"
#include "GeoOBB3D.h"
#include "GeoSphere3D.h"
#include "SceneTestSupport.h"

namespace {

using scene_test::AllFinite;

// Each test gets a fresh Camera, so nothing one test changes on the view reaches the next.
class FrustumTest : public ::testing::Test {
 protected:
  // Update builds the planes and matrices; every table is read only after it.
  void SetUp() override { camera_.Update(0.0f, nullptr); }
  // Returns the frustum the camera owns, which each Update rebuilds; GetVF is dereferenced without
  // a check.
  ViewFrustum& Frustum() { return *camera_.GetVF(); }
  Camera camera_;
};

struct PointCase {
  // Streamed after each failing expectation so a row of the table names itself.
  const char* where;
  Vec3D p;
  bool inside;
};

// The near plane lies 0.1 past the eye at z = -99.9 and the far plane 500 past it at z = 400, so
// -99.95 and 401 fall just outside while -99.8 and 399 fall just inside; the x = 70.0 edge at z =
// 0 is 100 * tan(35 degrees).
TEST_F(FrustumTest, PointsAgainstEachPlane) {
  // At z = 0 (100 in front of the eye) the view reaches x = +-70.0 and y = +-49.3.
  const PointCase cases[] = {
      {"centre", {0, 0, 0}, true},
      {"behind the eye", {0, 0, -101}, false},
      {"the eye itself", {0, 0, -100}, false},
      {"between eye and near plane", {0, 0, -99.95f}, false},
      {"just past the near plane", {0, 0, -99.8f}, true},
      {"before the far plane", {0, 0, 399}, true},
      {"beyond the far plane", {0, 0, 401}, false},
      {"inside the right edge", {69, 0, 0}, true},
      {"beyond the right edge", {71, 0, 0}, false},
      {"beyond the left edge", {-71, 0, 0}, false},
      {"inside the top edge", {0, 48, 0}, true},
      {"beyond the top edge", {0, 51, 0}, false},
      {"beyond the bottom edge", {0, -51, 0}, false},
  };
  for (const PointCase& c : cases) EXPECT_EQ(Frustum().PointInFrustum(c.p), c.inside) << c.where;
}

struct SphereCase {
  const char* where;
  Vec3D centre;
  float radius;
  // Holds one of kInside, kCrossing or kOutside.
  s8 answer;
};

// The answers follow from each centre's distance to the nearest plane against its radius: the
// right plane passes x = 70 at z = 0 and leans 35 degrees, so a centre at x = 72 lies about (72 -
// 70) * cos 35 = 1.6 beyond it, less than 5, hence kCrossing, while x = 80 lies about 8.2 beyond,
// hence kOutside.
TEST_F(FrustumTest, SpheresInsideOutsideAndStraddling) {
  const SphereCase cases[] = {
      {"wholly inside", {0, 0, 0}, 5, ViewFrustum::kInside},
      {"around the eye", {0, 0, -100}, 5, ViewFrustum::kCrossing},
      {"behind the eye", {0, 0, -120}, 5, ViewFrustum::kOutside},
      {"on the far plane", {0, 0, 400}, 5, ViewFrustum::kCrossing},
      {"beyond the far plane", {0, 0, 410}, 5, ViewFrustum::kOutside},
      {"on the right plane", {72, 0, 0}, 5, ViewFrustum::kCrossing},
      {"right of the view", {80, 0, 0}, 5, ViewFrustum::kOutside},
      {"on the left plane", {-72, 0, 0}, 5, ViewFrustum::kCrossing},
      {"left of the view", {-80, 0, 0}, 5, ViewFrustum::kOutside},
      {"on the top plane", {0, 49, 0}, 3, ViewFrustum::kCrossing},
      {"above the view", {0, 60, 0}, 3, ViewFrustum::kOutside},
      {"on the bottom plane", {0, -49, 0}, 3, ViewFrustum::kCrossing},
      {"below the view", {0, -60, 0}, 3, ViewFrustum::kOutside},
  };
  for (const SphereCase& c : cases) {
    // A new sphere per row, so no position or radius carries over from the row before.
    GeoSphere3D sphere;
    sphere.SetPos(c.centre);
    sphere.SetRad(c.radius);
    EXPECT_EQ(Frustum().SphereInFrustum(sphere), c.answer) << c.where;
  }
}

struct BoxCase {
  const char* where;
  Vec3D min, max;
  s8 answer;
};

// Between z = -5 and z = 5 the right edge runs from x = 66.5 to 73.5, so the box from 65 to 75 has
// corners on both sides, while the box from 80 to 90 lies wholly beyond 73.5.
TEST_F(FrustumTest, BoxesInsideOutsideAndStraddling) {
  const BoxCase cases[] = {
      {"wholly inside", {-5, -5, -5}, {5, 5, 5}, ViewFrustum::kInside},
      {"behind the eye", {-5, -5, -130}, {5, 5, -110}, ViewFrustum::kOutside},
      {"around the eye", {-5, -5, -105}, {5, 5, -95}, ViewFrustum::kCrossing},
      {"across the far plane", {-5, -5, 395}, {5, 5, 405}, ViewFrustum::kCrossing},
      {"beyond the far plane", {-5, -5, 405}, {5, 5, 415}, ViewFrustum::kOutside},
      {"across the right plane", {65, -5, -5}, {75, 5, 5}, ViewFrustum::kCrossing},
      {"right of the view", {80, -5, -5}, {90, 5, 5}, ViewFrustum::kOutside},
      {"across the left plane", {-75, -5, -5}, {-65, 5, 5}, ViewFrustum::kCrossing},
      {"left of the view", {-90, -5, -5}, {-80, 5, 5}, ViewFrustum::kOutside},
      {"across the top plane", {-5, 45, -5}, {5, 55, 5}, ViewFrustum::kCrossing},
      {"above the view", {-5, 60, -5}, {5, 70, 5}, ViewFrustum::kOutside},
      {"across the bottom plane", {-5, -55, -5}, {5, -45, 5}, ViewFrustum::kCrossing},
      {"below the view", {-5, -70, -5}, {5, -60, 5}, ViewFrustum::kOutside},
  };
  for (const BoxCase& c : cases) {
    GeoAABB3D box;
    box.Set(c.min, c.max);
    EXPECT_EQ(Frustum().BoxInFrustum(box), c.answer) << c.where;
  }
}

// With the 35-degree half-width, (8, 0, 17) lies about 20 degrees off the +x+z axis and is in
// view, while the minimum corner (-45, -8, 17) lies about 114 degrees off and the maximum corner
// (8, 2, 50) about 36 degrees off.
TEST_F(FrustumTest, BoxSeenByATurnedViewIsNotReportedOutside) {
  // Looking along +x+z: the box's true corners reach into the view on the
  // left, though its minimum and maximum corners alone would place it outside.
  camera_.SetPos(Vec3D(0, 0, 0));
  camera_.SetAt(Vec3D(100, 0, 100));
  // The frustum follows the new eye and look-at point only after this Update.
  camera_.Update(0.0f, nullptr);
  GeoAABB3D box;
  box.Set(Vec3D(-45, -8, 17), Vec3D(8, 2, 50));
  EXPECT_EQ(Frustum().BoxInFrustum(box), ViewFrustum::kCrossing);
  EXPECT_TRUE(Frustum().PointInFrustum(Vec3D(8, 0, 17)));
}

TEST_F(FrustumTest, WithoutACameraEveryBoxIsOutside) {
  // Only the copy loses its camera; the last check shows the camera's own frustum still answers
  // kInside for the same box.
  ViewFrustum detached(Frustum());
  detached.SetCameraPointer(nullptr);
  GeoAABB3D box;
  box.Set(Vec3D(-5, -5, -5), Vec3D(5, 5, 5));
  EXPECT_EQ(detached.BoxInFrustum(box), ViewFrustum::kOutside);
  EXPECT_EQ(Frustum().BoxInFrustum(box), ViewFrustum::kInside);
}

TEST_F(FrustumTest, OrientedBoxIsVisibleWhenACornerOrItsCentreIsInView) {
  GeoOBB3D box;
  box.Set(5, 5, 5);
  box.SetPos(74, 0, 0);  // its left corners stand inside the right edge
  EXPECT_TRUE(camera_.IsVisible(&box));
  // Further right, and then behind the eye, neither a corner nor the centre is in view; a null box
  // is reported not visible.
  box.SetPos(90, 0, 0);
  EXPECT_FALSE(camera_.IsVisible(&box));
  box.SetPos(0, 0, -130);
  EXPECT_FALSE(camera_.IsVisible(&box));
  EXPECT_FALSE(camera_.IsVisible(nullptr));
}

TEST_F(FrustumTest, ZoomNarrowsTheView) {
  EXPECT_TRUE(Frustum().PointInFrustum(Vec3D(60, 0, 0)));
  // After one zero-time Update the ratio is already 2, and the view at z = 0 no longer reaches x =
  // 60 but still reaches x = 30.
  camera_.SetZoomTo(2.0f, 0);
  camera_.Update(0.0f, nullptr);
  EXPECT_FLOAT_EQ(camera_.GetRatio(), 2.0f);
  EXPECT_FALSE(Frustum().PointInFrustum(Vec3D(60, 0, 0)));
  EXPECT_TRUE(Frustum().PointInFrustum(Vec3D(30, 0, 0)));
}

TEST_F(FrustumTest, DegenerateSettingsLeaveEveryPlaneAndMatrixFinite) {
  struct Setting {
    const char* what;
    // The captureless lambdas in the table convert to this plain function pointer.
    void (*apply)(Camera&);
  };
  const Setting settings[] = {
      {"zero zoom", [](Camera& c) { c.Zoom(0.0f); }},
      {"negative zoom target", [](Camera& c) { c.SetZoomTo(-3.0f, 0); }},
      {"far on near", [](Camera& c) { c.SetFar(c.GetNear()); }},
      {"eye on the look-at point", [](Camera& c) { c.SetPos(c.GetAt()); }},
      {"looking straight down", [](Camera& c) { c.SetPos(Vec3D(0, 100, 0)); }},
      {"looking straight up", [](Camera& c) { c.SetPos(Vec3D(0, -100, 0)); }},
  };
  for (const Setting& s : settings) {
    // A fresh camera per setting, updated before and after the change, so each setting meets
    // Update alone and no damage carries across rows.
    Camera camera;
    camera.Update(0.0f, nullptr);
    s.apply(camera);
    camera.Update(0.0f, nullptr);
    for (unsigned i = 0; i < ViewFrustum::kPlaneCount; ++i) {
      // Each plane is checked as four floats.
      EXPECT_TRUE(AllFinite(camera.GetVF()->GetPlane(i), 4)) << s.what << ", plane " << i;
    }
    // Each matrix is read as its 16 floats from m[0][0] on.
    EXPECT_TRUE(AllFinite(&camera.GetCameraMatrix()->m[0][0], 16)) << s.what;
    EXPECT_TRUE(AllFinite(&camera.GetProjectionMatrix()->m[0][0], 16)) << s.what;
    EXPECT_TRUE(AllFinite(&camera.GetFinalMatrix()->m[0][0], 16)) << s.what;
  }
}

}  // namespace
