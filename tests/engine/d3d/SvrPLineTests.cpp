// The transform pipeline on the recording device: kept copies and device
// transforms, and the conversions between screen and world, checked against
// each other in round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "D3DTestSupport.h"
#include "GeoLine3D.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "angles.h"

namespace {

namespace gfx = plat::gfx;
using gfx::CallKind;
using gfx::TransformKind;


Mat4x4 Translation(float x, float y, float z) {
  Mat4x4 m;
  m.SetTranslate(x, y, z);
  return m;
}

// The comparison is exact, byte for byte. Both types hold sixteen floats in the same order.
bool SameMatrix(const gfx::Matrix& device, const Mat4x4& kept) {
  return std::memcmp(device.m, kept.m, sizeof kept.m) == 0;
}

// The distance of p from the infinite line through the pick line.
float DistanceFromLine(const GeoLine3D& line, const Vec3D& p) {
  // This projects rel onto the line's direction and measures what is left. It assumes GetDir() has
  // unit length, which the centre pick test checks.
  const Vec3D rel = p - line.GetPos();
  const Vec3D along = line.GetDir() * (rel * line.GetDir());
  return (rel - along).Mag();
}

class SvrPLineTest : public EngineDeviceTest {
 protected:
  void SetUp() override {
    EngineDeviceTest::SetUp();
    Start();
    pipeline_ = SvrPLine::GetInst();
  }

  // A camera above and behind the origin, looking at it, with a 4:3 view.
  void SetCamera() {
    view_.SetView(eye_, target_);
    // The vertical angle is 2·atan(tan 30° · 0.75), which is about 46.83°. That makes a 4:3 view
    // from the 60° horizontal angle.
    projection_.SetProjection(1.0f, 2000.0f, 60.0f * kPi / 180.0f, 2.0f * std::atan(std::tan(30.0f * kPi / 180.0f) * 0.75f));
    pipeline_->SetTM(SvrPLine::kView, &view_);
    pipeline_->SetTM(SvrPLine::kProjection, &projection_);
  }

  SvrPLine* pipeline_ = nullptr;
  const Vec3D eye_{30.0f, 80.0f, -120.0f};
  const Vec3D target_{0.0f, 0.0f, 0.0f};
  Mat4x4 view_;
  Mat4x4 projection_;
};

TEST_F(SvrPLineTest, SetsTheDeviceTransformAndKeepsACopyForSlotsZeroToTwo) {
  const TransformKind kinds[] = {TransformKind::kWorld, TransformKind::kView, TransformKind::kProjection};
  // Slots 0, 1 and 2 map to world, view and projection. Each SetTM must record exactly one
  // transform call, of the matching kind and matrix. It must also leave the device holding that
  // matrix and the pipeline holding a copy.
  for (unsigned index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    ClearRecording();
    const Mat4x4 m = Translation(1.0f + index, 2.0f, 3.0f);
    pipeline_->SetTM(index, &m);
    const auto transforms = Recording().Of(CallKind::kTransform);
    ASSERT_EQ(transforms.size(), 1u);
    EXPECT_EQ(transforms[0]->what, static_cast<uint32_t>(kinds[index]));
    EXPECT_TRUE(SameMatrix(transforms[0]->matrix, m));
    EXPECT_TRUE(SameMatrix(Device()->GetTransform(kinds[index]), m));
    Mat4x4 copy;
    pipeline_->GetTM(index, &copy);
    EXPECT_EQ(std::memcmp(copy.m, m.m, sizeof m.m), 0);
    EXPECT_EQ(std::memcmp(pipeline_->GetTM(index)->m, m.m, sizeof m.m), 0);
  }
}

TEST_F(SvrPLineTest, OtherSlotsChangeNothing) {
  const Mat4x4 m = Translation(5.0f, 6.0f, 7.0f);
  ClearRecording();
  // Both slot 3 and a null matrix are ignored, and no call reaches the device.
  pipeline_->SetTM(3, &m);
  pipeline_->SetTM(SvrPLine::kWorld, nullptr);
  EXPECT_TRUE(Recording().Calls().empty());
  for (unsigned index = 0; index < 3; ++index) {
    // The kept copies stay as a default-constructed Mat4x4.
    EXPECT_EQ(std::memcmp(pipeline_->GetTM(index)->m, Mat4x4().m, sizeof m.m), 0) << index;
  }
  EXPECT_EQ(pipeline_->GetTM(3), nullptr);
  Mat4x4 untouched = m;
  // Reading an unknown slot leaves the output matrix untouched.
  pipeline_->GetTM(7, &untouched);
  EXPECT_EQ(std::memcmp(untouched.m, m.m, sizeof m.m), 0);
}

TEST_F(SvrPLineTest, KeptCopiesStayWhatWasSetThroughIt) {
  const Mat4x4 kept = Translation(10.0f, 0.0f, 0.0f);
  pipeline_->SetTM(SvrPLine::kWorld, &kept);
  // Other code setting the device directly does not change the copy.
  Device()->SetTransform(TransformKind::kWorld, gfx::Matrix::Identity());
  Vec3D p(1.0f, 2.0f, 3.0f);
  // LocalToWorld uses the kept copy and not the device. So (1,2,3) moves by 10 in x even though
  // the device's world matrix is the identity.
  pipeline_->LocalToWorld(p);
  EXPECT_TRUE(VecNear(p, Vec3D(11.0f, 2.0f, 3.0f)));

  SetCamera();
  Vec3D eye = eye_;
  pipeline_->WorldToView(eye);
  EXPECT_TRUE(VecNear(eye, Vec3D(0.0f, 0.0f, 0.0f), 1e-3f));
  Vec3D target = target_;
  pipeline_->WorldToView(target);
  // In view space, the target lies straight ahead at the eye's distance: √(30² + 80² + 120²) =
  // √21700 ≈ 147.3.
  EXPECT_TRUE(VecNear(target, Vec3D(0.0f, 0.0f, (target_ - eye_).Mag()), 1e-3f));
}

TEST_F(SvrPLineTest, DepthZeroIsTheEyeAnywhereOnTheScreen) {
  SetCamera();
  for (unsigned x : {0u, 400u, 799u}) {
    for (unsigned y : {0u, 300u, 599u}) {
      // The corners and the centre are tried. At depth 0, every pixel maps back to the eye itself.
      EXPECT_TRUE(VecNear(pipeline_->ScrToWorld(x, y, 0.0f), eye_, 1e-3f)) << x << ", " << y;
    }
  }
}

TEST_F(SvrPLineTest, APickLineAtTheCentreRunsFromTheEyeAlongTheViewAxis) {
  SetCamera();
  GeoLine3D line;
  pipeline_->ScrToPickLine(&line, 400.0f, 300.0f);
  Vec3D forward = target_ - eye_;
  forward.Normalize();
  EXPECT_TRUE(VecNear(line.GetPos(), eye_, 1e-3f));
  EXPECT_TRUE(VecNear(line.GetDir(), forward, 1e-5f));
  // The tolerance is looser here because the end point lies kPickDepth away, where float error
  // grows.
  EXPECT_TRUE(VecNear(line.GetEndPos(), eye_ + forward * SvrPLine::kPickDepth, 1e-2f));
  // The target lies on it, at the centre of the screen.
  const Vec3D screen = pipeline_->WorldToScr(target_);
  EXPECT_NEAR(screen.x, 400.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 300.0f, 1e-3f);
  EXPECT_GT(screen.z, 0.0f);
  EXPECT_LT(screen.z, 1.0f);
}

// Every depth tried lies between the near plane (1) and the far plane (2000).
TEST_F(SvrPLineTest, ScreenToWorldToScreenComesBackToThePixel) {
  SetCamera();
  const unsigned points[][2] = {{0, 0}, {799, 599}, {123, 456}, {400, 300}, {640, 20}};
  for (const auto& point : points) {
    for (float depth : {5.0f, 250.0f, 1500.0f}) {
      const Vec3D world = pipeline_->ScrToWorld(point[0], point[1], depth);
      const Vec3D screen = pipeline_->WorldToScr(world);
      EXPECT_NEAR(screen.x, static_cast<float>(point[0]), 0.02f) << point[0] << ", " << point[1] << " @ " << depth;
      EXPECT_NEAR(screen.y, static_cast<float>(point[1]), 0.02f) << point[0] << ", " << point[1] << " @ " << depth;
      // Depth along the view axis survives too.
      Vec3D inView = world;
      pipeline_->WorldToView(inView);
      // The depth given to ScrToWorld is the view-space z, not the distance along the ray, so it
      // comes back as inView.z.
      EXPECT_NEAR(inView.z, depth, depth * 1e-4f);
    }
  }
}

TEST_F(SvrPLineTest, WorldToScreenToPickLinePassesThroughThePoint) {
  SetCamera();
  const Vec3D points[] = {{0, 0, 0}, {25, 3, -10}, {-40, 12, 60}, {5, -20, 100}};
  for (const Vec3D& p : points) {
    const Vec3D screen = pipeline_->WorldToScr(p);
    GeoLine3D line;
    pipeline_->ScrToPickLine(&line, screen.x, screen.y);
    // This holds even for points off the screen centre, so it checks the pick line's direction and
    // not only its start.
    EXPECT_LT(DistanceFromLine(line, p), 0.01f) << Describe(p);
  }
}

TEST_F(SvrPLineTest, WorldToScreenUsesTheDeviceTransformsAndViewport) {
  SetCamera();
  const Vec3D moved = pipeline_->WorldToScr(Vec3D(10.0f, 0.0f, 0.0f));
  // A world transform set on the device alone moves the answer.
  const Mat4x4 shift = Translation(10.0f, 0.0f, 0.0f);
  // WorldToScr reads the device's transforms, not the pipeline's copies. Shifting the device's
  // world matrix by 10 in x makes the origin land where (10,0,0) did.
  Device()->SetTransform(TransformKind::kWorld, gfx::Matrix::FromFloats(&shift.m[0][0]));
  EXPECT_TRUE(VecNear(pipeline_->WorldToScr(Vec3D(0.0f, 0.0f, 0.0f)), moved, 1e-3f));

  // The viewport's size scales it, its offset is not added.
  Device()->SetTransform(TransformKind::kWorld, gfx::Matrix::Identity());
  gfx::Viewport viewport = Device()->GetViewport();
  viewport.x = 100;
  viewport.y = 50;
  viewport.width = 400;
  viewport.height = 300;
  ASSERT_TRUE(Device()->SetViewport(viewport));
  const Vec3D centre = pipeline_->WorldToScr(target_);
  // The target, at the view centre, maps to half the viewport's size, (200,150). The offset
  // (100,50) is not added.
  EXPECT_NEAR(centre.x, 200.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 150.0f, 1e-3f);
}

TEST_F(SvrPLineTest, ThePickLineFollowsTheScreenSizeOfTheDeviceServer) {
  SetCamera();
  // The pipeline takes the screen size from the device server. After OnSize(400,300), pixel
  // (200,150) is the centre, so the pick line runs straight ahead.
  SvrD3D::GetInst()->OnSize(400.0f, 300.0f);
  GeoLine3D line;
  pipeline_->ScrToPickLine(&line, 200.0f, 150.0f);
  Vec3D forward = target_ - eye_;
  forward.Normalize();
  EXPECT_TRUE(VecNear(line.GetDir(), forward, 1e-5f));
}

}  // namespace
