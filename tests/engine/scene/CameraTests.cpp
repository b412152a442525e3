// The camera on the fake clock: timed zooms, turns, moves and paths reach
// their targets exactly; durations of zero; the shake; the keys; looking
// straight down; the ground rectangle the screen shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Camera.h"
#include "Spline.h"
#include "SceneTestSupport.h"
#include "SvrLInput.h"
#include "SvrPLine.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "angles.h"

namespace {

using scene_test::AllFinite;
using scene_test::FakeClock;
using scene_test::VecNear;


// The eye sits 100 units behind the origin along -z and looks at it. The first Update builds the
// matrices that each test compares against.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera_.SetPos(Vec3D(0, 0, -100));
    camera_.SetAt(Vec3D(0, 0, 0));
    camera_.Update(0.0f, nullptr);
  }
  // Updates every `step` ms until `total` ms have passed, then once more.
  void Run(unsigned total, unsigned step) {
    // The loop runs ceil(total/step) steps, so it may overshoot. For example, total 1000 with step
    // 333 runs four steps, 1332 ms.
    for (unsigned t = 0; t < total; t += step) {
      clock_.Advance(step);
      camera_.Update(0.0f, nullptr);
    }
    // The extra millisecond puts the clock strictly past the end, so the timed action reports
    // itself finished.
    clock_.Advance(1);
    camera_.Update(0.0f, nullptr);
  }
  FakeClock clock_;
  Camera camera_;
};

TEST_F(CameraTest, FirstUpdateBuildsTheMatricesAndHandsThemToThePipeline) {
  Camera fresh;
  fresh.Update(0.0f, nullptr);
  Mat4x4 view;
  // Updating the camera hands its view matrix to the pipeline instance, which must hold the same
  // bytes.
  SvrPLine::GetInst()->GetTM(SvrPLine::kView, &view);
  EXPECT_EQ(0, std::memcmp(&view, fresh.GetCameraMatrix(), sizeof view));
  // Looking along +z from (0, 0, -100): the eye sits at view depth 0, the origin at 100.
  EXPECT_TRUE(VecNear(Vec3D(0, 0, 0) * *fresh.GetCameraMatrix(), Vec3D(0, 0, 100)));
  // Vectors multiply from the left, so the final matrix is the view times the projection.
  const Mat4x4 expected = *fresh.GetCameraMatrix() * *fresh.GetProjectionMatrix();
  EXPECT_EQ(0, std::memcmp(&expected, fresh.GetFinalMatrix(), sizeof expected));
}

TEST_F(CameraTest, TimedTurnEndsOnItsFullAngleWhateverTheFrameSteps) {
  for (unsigned step : {16u, 33u, 250u, 333u, 1000u}) {
    camera_.SetPos(Vec3D(0, 0, -100));
    camera_.SetAt(Vec3D(0, 0, 0));
    // A turn of kPi about y carries the eye to the opposite side of the look-at point: (0, 0,
    // 100), still 100 away.
    camera_.SetRotateAround(0.0f, kPi, 0.0f, 1000);
    Run(1000, step);
    EXPECT_FALSE(camera_.IsRotating()) << "step " << step;
    // The tolerance allows float error from the many small steps. Each step size must still end on
    // the full angle.
    EXPECT_TRUE(VecNear(camera_.GetPos(), Vec3D(0, 0, 100), 5e-3f)) << "step " << step;
  }
}

TEST_F(CameraTest, TimedTurnHalfWayStandsAtAQuarterCircle) {
  camera_.SetRotateAround(0.0f, kPi, 0.0f, 1000);
  // Half the time gives half the angle, kPi/2, which puts the eye at x = ±100. The sign is not
  // checked.
  clock_.Advance(500);
  camera_.Update(0.0f, nullptr);
  EXPECT_TRUE(camera_.IsRotating());
  EXPECT_NEAR(camera_.GetPos().Mag(), 100.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(camera_.GetPos().x), 100.0f, 1e-3f);
}

TEST_F(CameraTest, TimedMoveCarriesTheEyeAndEndsExactlyOnTheTarget) {
  // Both the look-at point and the eye move. The eye keeps its offset (0, 0, -100) from the
  // look-at point.
  camera_.SetMoveTo(Vec3D(30, 0, 40), 400);
  EXPECT_TRUE(camera_.IsDamp());
  clock_.Advance(100);
  camera_.Update(0.0f, nullptr);
  // 100 of 400 ms is a quarter of (30, 0, 40), giving (7.5, 0, 10). The eye is that point minus
  // 100 in z.
  EXPECT_TRUE(VecNear(camera_.GetAt(), Vec3D(7.5f, 0, 10)));
  EXPECT_TRUE(VecNear(camera_.GetPos(), Vec3D(7.5f, 0, -90)));
  // Five steps of 70 ms plus 1 ms passes the end, and the look-at point lands exactly on the
  // target.
  Run(300, 70);
  EXPECT_FALSE(camera_.IsDamp());
  EXPECT_EQ(camera_.GetAt(), Vec3D(30, 0, 40));
  EXPECT_TRUE(VecNear(camera_.GetPos(), Vec3D(30, 0, -60), 1e-4f));
}

TEST_F(CameraTest, TimedZoomEndsOnTheTargetAndAnotherStartsFromThePreviousTarget) {
  camera_.SetZoomTo(1.5f, 200);
  clock_.Advance(100);
  camera_.Update(0.0f, nullptr);
  // 1 + (1.5 - 1) * 100/200 = 1.25.
  EXPECT_FLOAT_EQ(camera_.GetRatio(), 1.25f);
  // Started half-way: from the previous target 1.5, not from the 1.25 shown.
  camera_.SetZoomTo(2.0f, 100);
  clock_.Advance(50);
  camera_.Update(0.0f, nullptr);
  // 1.5 + (2 - 1.5) * 50/100 = 1.75.
  EXPECT_FLOAT_EQ(camera_.GetRatio(), 1.75f);
  Run(50, 50);
  EXPECT_FALSE(camera_.IsZooming());
  EXPECT_EQ(camera_.GetRatio(), 2.0f);
}

TEST_F(CameraTest, ZeroDurationsFinishAtTheNextUpdate) {
  camera_.SetZoomTo(1.2f, 0);
  // A quarter turn about y swings the eye's offset from (0, 0, -100) to (100, 0, 0).
  camera_.SetRotateAround(0.0f, kPi / 2, 0.0f, 0);
  camera_.SetMoveTo(Vec3D(10, 0, 0), 0);
  camera_.Update(0.0f, nullptr);
  EXPECT_FALSE(camera_.IsZooming());
  EXPECT_FALSE(camera_.IsRotating());
  EXPECT_FALSE(camera_.IsDamp());
  EXPECT_EQ(camera_.GetRatio(), 1.2f);
  EXPECT_EQ(camera_.GetAt(), Vec3D(10, 0, 0));
  EXPECT_TRUE(VecNear(camera_.GetPos() - camera_.GetAt(), Vec3D(100, 0, 0)));
  // A zero duration must not divide into a non-finite matrix.
  EXPECT_TRUE(AllFinite(&camera_.GetFinalMatrix()->m[0][0], 16));
}

TEST_F(CameraTest, PathVisitsTheSplinePointsAndEndsOnTheLast) {
  // A straight B-spline chain along x: every sample lies on the line.
  for (int s = 0; s < 3; ++s) {
    const float x = static_cast<float>(s) * 10.0f;
    // For these equally spaced collinear points, each four-point window traces a uniform B-spline
    // segment from its second point to its third. The three segments cover x from 10 to 20, 20 to
    // 30 and 30 to 40.
    camera_.InputSpline(Vec3D(x, 20, 0), Vec3D(x + 10, 20, 0), Vec3D(x + 20, 20, 0), Vec3D(x + 30, 20, 0));
  }
  // The byte is the curve's kind; the spline keeps its 100 points a segment.
  camera_.SetSpline(900, Spline::kBSpline, false);
  EXPECT_TRUE(camera_.IsOnPath());
  clock_.Advance(450);
  camera_.Update(0.0f, nullptr);
  // Sample 150 is the middle of the second segment: x = 25.
  EXPECT_TRUE(VecNear(camera_.GetPos(), Vec3D(25, 20, 0)));  // sample 150 of 300
  EXPECT_EQ(camera_.GetAt(), Vec3D(0, 0, 0));                // the path keeps the look-at point
  // Five steps of 100 ms plus 1 ms reaches 951 ms, past the 900 ms path. The camera stops on the
  // third segment's sample 99: 30 + 9.9.
  Run(450, 100);
  EXPECT_FALSE(camera_.IsOnPath());
  EXPECT_TRUE(VecNear(camera_.GetPos(), Vec3D(39.9f, 20, 0)));  // sample 299, the last
}

TEST_F(CameraTest, PathWithoutPointsEndsAtOnceAndLeavesTheCamera) {
  // No points were input, so the path has nothing to follow.
  camera_.SetSpline(1000, Spline::kCatmullRom, false);
  clock_.Advance(10);
  camera_.Update(0.0f, nullptr);
  EXPECT_FALSE(camera_.IsOnPath());
  EXPECT_EQ(camera_.GetPos(), Vec3D(0, 0, -100));
}

TEST_F(CameraTest, ShakeMovesOnlyTheViewAndLeavesNoDriftOnceOff) {
  const Mat4x4 still = *camera_.GetCameraMatrix();
  camera_.SetQuake(true);
  bool shook = false;
  for (int i = 0; i < 20; ++i) {
    clock_.Advance(16);
    camera_.Update(0.0f, nullptr);
    // The shake alters only the view matrix. At least one of 20 frames must differ from the still
    // matrix, while the eye and look-at point never move.
    shook = shook || std::memcmp(&still, camera_.GetCameraMatrix(), sizeof still) != 0;
    EXPECT_EQ(camera_.GetPos(), Vec3D(0, 0, -100));
    EXPECT_EQ(camera_.GetAt(), Vec3D(0, 0, 0));
  }
  EXPECT_TRUE(shook);
  camera_.SetQuake(false);
  camera_.Update(0.0f, nullptr);
  // One Update after switching the shake off restores the still matrix byte for byte.
  EXPECT_EQ(0, std::memcmp(&still, camera_.GetCameraMatrix(), sizeof still));
}

TEST_F(CameraTest, LookingStraightDownGivesUnitAxesAndADefinedDirection) {
  // Here the view direction is parallel to the vertical, yet the camera must still build unit
  // axes.
  camera_.SetPos(Vec3D(5, 100, 5));
  camera_.SetAt(Vec3D(5, 0, 5));
  camera_.Update(0.0f, nullptr);
  EXPECT_TRUE(VecNear(camera_.GetZAxis(), Vec3D(0, -1, 0)));
  EXPECT_NEAR(camera_.GetXAxis().Mag(), 1.0f, 1e-5f);
  EXPECT_NEAR(camera_.GetYAxis().Mag(), 1.0f, 1e-5f);
  // The operator * of two vectors is their dot product, so zero means the axes are perpendicular.
  EXPECT_NEAR(camera_.GetXAxis() * camera_.GetYAxis(), 0.0f, 1e-5f);
  EXPECT_TRUE(AllFinite(&camera_.GetFinalMatrix()->m[0][0], 16));
  const Vec2D dir = camera_.GetCurDir();
  // Looking straight down, the first angle reads 0 and the second reads kPi.
  EXPECT_EQ(dir.x, 0.0f);
  EXPECT_NEAR(dir.y, kPi, 1e-5f);
}

TEST_F(CameraTest, CurrentDirectionTable) {
  struct Case {
    Vec3D at;
    float a, b;
  };
  const float quarter = kPi / 2;
  const Case cases[] = {
      {{0, 0, 0}, 0.0f, quarter},          // along +z, level
      {{-100, 0, -100}, quarter, quarter},  // along -x
      {{100, 0, -100}, -quarter, quarter},  // along +x
  };
  for (const Case& c : cases) {
    // The eye stays at (0, 0, -100) from SetUp, and only the look-at point changes. A level look
    // gives a quarter turn as the second angle, and the first angle's sign tells -x from +x.
    camera_.SetAt(c.at);
    camera_.Update(0.0f, nullptr);
    const Vec2D dir = camera_.GetCurDir();
    EXPECT_NEAR(dir.x, c.a, 1e-4f);
    EXPECT_NEAR(dir.y, c.b, 1e-4f);
  }
}

TEST_F(CameraTest, KeyStepsStayWithinTheZoomRange) {
  // 40 steps each way are more than enough to reach both limits, and the level clamps there.
  for (int i = 0; i < 40; ++i) camera_.DoZoom(0.0f, true);
  EXPECT_FLOAT_EQ(camera_.GetZoomLevel(), Camera::kMaxZoomLevel);
  for (int i = 0; i < 40; ++i) camera_.DoZoom(0.0f, false);
  EXPECT_FLOAT_EQ(camera_.GetZoomLevel(), Camera::kMinZoomLevel);
  // The key steps changed only the zoom level: after an update the ratio still reads 1.
  Run(10, 10);
  EXPECT_FLOAT_EQ(camera_.GetRatio(), 1.0f);
}

TEST_F(CameraTest, KeyboardControlMovesTurnsAndNeverZoomsToZero) {
  using plat::win::InjectKey;
  namespace vk = plat::win::vk;
  camera_.SetControl(true);
  // Up moves the eye alone along the camera's y axis.
  InjectKey(vk::kUp, true);
  camera_.Update(0.0f, nullptr);
  InjectKey(vk::kUp, false);
  EXPECT_TRUE(VecNear(camera_.GetPos(), Vec3D(0, 1, -100)));
  EXPECT_EQ(camera_.GetAt(), Vec3D(0, 0, 0));
  // With Ctrl the look-at point moves along.
  InjectKey(vk::kControl, true);
  InjectKey(vk::kRight, true);
  camera_.Update(0.0f, nullptr);
  InjectKey(vk::kRight, false);
  InjectKey(vk::kControl, false);
  // With Ctrl held, Right moves the look-at point one unit along x.
  EXPECT_NEAR(camera_.GetAt().x, 1.0f, 1e-3f);
  // Held Delete lowers the zoom far past the key range but never to zero.
  InjectKey(vk::kDelete, true);
  // 200 updates of 20 ms keep Delete held for 4 s.
  for (int i = 0; i < 200; ++i) {
    clock_.Advance(20);
    camera_.Update(0.0f, nullptr);
  }
  InjectKey(vk::kDelete, false);
  clock_.Advance(20);
  camera_.Update(0.0f, nullptr);
  // The ratio ends between 0 and 0.5. The projection and every frustum plane stay finite.
  EXPECT_GT(camera_.GetRatio(), 0.0f);
  EXPECT_LT(camera_.GetRatio(), 0.5f);
  EXPECT_TRUE(AllFinite(&camera_.GetProjectionMatrix()->m[0][0], 16));
  for (unsigned i = 0; i < ViewFrustum::kPlaneCount; ++i) EXPECT_TRUE(AllFinite(camera_.GetVF()->GetPlane(i), 4));
}

TEST_F(CameraTest, BlockedInputLeavesTheCameraAlone) {
  camera_.SetControl(true);
  // While input is blocked, the held key must not move the camera.
  SvrLInput::GetInst()->SetBlock(true);
  plat::win::InjectKey(plat::win::vk::kUp, true);
  camera_.Update(0.0f, nullptr);
  plat::win::InjectKey(plat::win::vk::kUp, false);
  SvrLInput::GetInst()->SetBlock(false);
  EXPECT_EQ(camera_.GetPos(), Vec3D(0, 0, -100));
}

TEST_F(CameraTest, RotationsAboutTheEyeAndAboutTheLookAtPoint) {
  // The eye turns 90° about the look-at point, keeping its distance of 100.
  camera_.RotateAroundDeg(0.0f, 90.0f, 0.0f);
  EXPECT_TRUE(VecNear(camera_.GetAt(), Vec3D(0, 0, 0)));
  EXPECT_NEAR(camera_.GetPos().Mag(), 100.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(camera_.GetPos().x), 100.0f, 1e-3f);
  const Vec3D eye = camera_.GetPos();
  // Turning about the eye by kPi mirrors the look-at point, the origin, through the eye, which
  // gives twice the eye.
  camera_.RotateRad(0.0f, kPi, 0.0f);
  EXPECT_EQ(camera_.GetPos(), eye);
  EXPECT_TRUE(VecNear(camera_.GetAt(), eye * 2.0f));
}

TEST_F(CameraTest, FollowingAPointKeepsTheOffset) {
  // KeepUpAt moves the look-at point to (10, 0, 10), and the eye keeps its offset of -100 in z.
  camera_.KeepUpAt(10, 0, 10);
  EXPECT_EQ(camera_.GetPos(), Vec3D(10, 0, -90));
  EXPECT_EQ(camera_.GetAt(), Vec3D(10, 0, 10));
  camera_.MoveAt(Vec3D(0, 0, 0), false);
  // The look-at point keeps its offset of (0, 0, 100) from the point given.
  EXPECT_EQ(camera_.GetAt(), Vec3D(0, 0, 100));
  camera_.SetPos(Vec3D(0, 50, 0));
  // Levelling sets the look-at height to the eye's height of 50.
  camera_.KeepBalanceToPlane();
  EXPECT_EQ(camera_.GetAt().y, 50.0f);
}

// The orthographic view shows a fixed box, 66 by 42 at zoom 1 and from depth
// 1 to 10000, scaled by the zoom; switching it off brings the perspective back.
TEST_F(CameraTest, OrthographicViewMapsItsZoomedBoxToClipSpace) {
  const Mat4x4 perspective = *camera_.GetProjectionMatrix();
  for (float zoom : {1.0f, 2.0f, 0.5f}) {
    camera_.SetOrtho(true);
    camera_.SetZoomTo(zoom, 0);
    camera_.Update(0.0f, nullptr);
    const Mat4x4& proj = *camera_.GetProjectionMatrix();
    // Half of 66 by 42 is 33 by 21, scaled by the zoom.
    const float halfW = 33.0f * zoom, halfH = 21.0f * zoom;
    EXPECT_TRUE(VecNear(Vec3D(halfW, halfH, 1.0f) * proj, Vec3D(1, 1, 0))) << "zoom " << zoom;
    // Depth maps linearly: 1 goes to 0 and 10000 goes to 1, so the midpoint 5000.5 goes to 0.5.
    EXPECT_TRUE(VecNear(Vec3D(-halfW, -halfH, 10000.0f) * proj, Vec3D(-1, -1, 1))) << "zoom " << zoom;
    EXPECT_TRUE(VecNear(Vec3D(0, 0, 5000.5f) * proj, Vec3D(0, 0, 0.5f))) << "zoom " << zoom;
    // No divide by depth: the fourth column is that of an affine map.
    EXPECT_EQ(proj.m[0][3], 0.0f);
    EXPECT_EQ(proj.m[2][3], 0.0f);
    EXPECT_EQ(proj.m[3][3], 1.0f);
  }
  camera_.SetOrtho(false);
  camera_.SetZoomTo(1.0f, 0);
  camera_.Update(0.0f, nullptr);
  // Switching back restores exactly the perspective matrix built in SetUp.
  EXPECT_EQ(0, std::memcmp(&perspective, camera_.GetProjectionMatrix(), sizeof perspective));
}

}  // namespace
