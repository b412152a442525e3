// A missile in flight in the demo village, drawn by the play logic on the
// OpenGL device: the frame with the bolt half way between the own character
// and a wolf differs from the frame without it there, and nowhere far from
// it. Saved as build/battle-snapshots/missile_in_flight.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "Camera.h"
#include "SvrD3D.h"
#include "character/EntChar.h"
#include "play/MissileList.h"
#include "png_file.h"

namespace {

struct ScreenPoint {
  float x, y;
};

class MissileFrameTest : public BattleWorldTest {
 protected:
  MissileFrameTest() : BattleWorldTest(true) {}

  std::vector<u32> Frame(const std::string& name) {
    play_->Render(0.033f);
    std::vector<u32> picture;
    plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
    if (device == nullptr || !device->ReadBackBuffer(&picture)) return picture;
    width_ = static_cast<int>(device->BackBufferWidth());
    height_ = static_cast<int>(device->BackBufferHeight());
    std::vector<u32> opaque = picture;
    for (u32& p : opaque) p |= 0xFF000000;
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name + ".png", static_cast<uint32_t>(width_),
                                           static_cast<uint32_t>(height_), opaque));
    return picture;
  }
  // Where the camera shows a world point.
  ScreenPoint Project(const Vec3D& at) const {
    Camera* camera = Camera::GetInst();
    const Mat4x4 m = *camera->GetCameraMatrix() * *camera->GetProjectionMatrix();
    const float x = at.x * m.m[0][0] + at.y * m.m[1][0] + at.z * m.m[2][0] + m.m[3][0];
    const float y = at.x * m.m[0][1] + at.y * m.m[1][1] + at.z * m.m[2][1] + m.m[3][1];
    const float w = at.x * m.m[0][3] + at.y * m.m[1][3] + at.z * m.m[2][3] + m.m[3][3];
    return {(x / w + 1.0f) * 0.5f * static_cast<float>(width_), (1.0f - y / w) * 0.5f * static_cast<float>(height_)};
  }

  int width_ = 0;
  int height_ = 0;
};

int Channel(u32 pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

bool Differs(u32 a, u32 b) {
  const int tolerance = 24;
  return std::abs(Channel(a, 16) - Channel(b, 16)) > tolerance || std::abs(Channel(a, 8) - Channel(b, 8)) > tolerance ||
         std::abs(Channel(a, 0) - Channel(b, 0)) > tolerance;
}

TEST_F(MissileFrameTest, TheBoltShowsBetweenCasterAndTarget) {
  // The world settles (the objects near the camera are clipped in).
  for (int i = 0; i < 20; ++i) Pass(33);
  // The wolf stands beside the own character as the camera sees it.
  Vec3D ahead = Camera::GetInst()->GetAt() - Camera::GetInst()->GetPos();
  ahead.y = 0.0f;
  ahead.Normalize();
  const Vec3D side(ahead.z, 0.0f, -ahead.x);
  const Vec3D wolfAt = own_->GetPos() + side * 30.0f - ahead * 5.0f;
  EntChar* wolf = AddNpc(9, kWolf, wolfAt.x, wolfAt.z);
  ASSERT_NE(wolf, nullptr);
  Pass(33);
  const std::vector<u32> before = Frame("missile_before");
  ASSERT_FALSE(before.empty());

  ASSERT_TRUE(play_->GetMissileList().Add(1001, kOwnId, 9, &play_->GetPlayers(), &play_->GetNpcs(), 30));
  Pass(33);
  Pass(33);
  ASSERT_EQ(play_->GetMissileList().Count(), 1u);
  const Vec3D bolt = play_->GetMissileList().Get(0)->vPos;
  const std::vector<u32> during = Frame("missile_in_flight");
  ASSERT_EQ(during.size(), before.size());

  const ScreenPoint at = Project(bolt);
  ASSERT_GT(at.x, 0.0f);
  ASSERT_LT(at.x, static_cast<float>(width_));
  ASSERT_GT(at.y, 0.0f);
  ASSERT_LT(at.y, static_cast<float>(height_));
  // Changed pixels near the bolt, and none in the far corners of the view
  // where nothing moved.
  int near = 0, far = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
      if (!Differs(before[i], during[i])) continue;
      const float dx = static_cast<float>(x) - at.x, dy = static_cast<float>(y) - at.y;
      if (dx * dx + dy * dy < 80.0f * 80.0f) ++near;
      if (y < 60 && (x < 60 || x > width_ - 60)) ++far;
    }
  }
  EXPECT_GT(near, 40) << "the bolt is not drawn near " << at.x << "," << at.y;
  EXPECT_EQ(far, 0);
}

}  // namespace
