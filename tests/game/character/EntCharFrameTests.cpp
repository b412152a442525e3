// Characters drawn offscreen on OpenGL with their overlay passes: the
// figure, its shadow on the ground and its status icons, saved under
// build/character-snapshots for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "CharTexWriters.h"
#include "EntCharTestSupport.h"
#include "GlKernelTest.h"
#include "SvrD3D.h"
#include "gl_test_support.h"

namespace {

constexpr uint32_t kGround = 0xFF6080A0;
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

class EntCharFrameTest : public GlKernelTest {
 protected:
  void SetUp() override {
    GlKernelTest::SetUp();
    if (HasFatalFailure()) return;
    WriteEntCharGameData();
    std::filesystem::create_directories("Rc/Tex");
    imagewrite::WriteFile("Rc/Tex/ChShadow.tga", imagewrite::Tga(chartex::ShadowPicture(64)));
    imagewrite::WriteFile("Rc/Tex/statusicon.tga", imagewrite::Tga(chartex::StatusIconSheet(128)));
    LoadEntCharGameData(*data_);
    Camera* camera = Camera::GetInst();
    camera->SetPos(Vec3D(0.0f, 24.0f, -42.0f));
    camera->SetAt(Vec3D(0.0f, 8.0f, 0.0f));
    camera->Update(0.0f, nullptr);
  }
  void TearDown() override {
    FreeEntCharGameData(*data_);
    data_.reset();
    GlKernelTest::TearDown();
  }
  // The character drawn as the player list draws it, on a plain ground.
  std::vector<uint32_t> Draw(EntChar& ch) {
    SvrD3D* d3d = SvrD3D::GetInst();
    d3d->BeginScene();
    d3d->Clear(kGround);
    ch.Render(0.0f);
    ch.RenderShadow();
    ch.RenderMoveEffect(0.0f);
    ch.RenderDeadEffect(0.0f);
    ch.RenderEffects(0.0f);
    ch.RenderName();
    ch.RenderStatusIcons();
    return FinishFrame();
  }
  // Where a world point lands on the 800 x 600 frame.
  static void ToScreen(const Vec3D& p, int* x, int* y) {
    const Mat4x4& m = *Camera::GetInst()->GetFinalMatrix();
    const Vec3D q = p * m;
    const float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
    *x = static_cast<int>((q.x / w + 1.0f) * 400.0f);
    *y = static_cast<int>((1.0f - q.y / w) * 300.0f);
  }
  static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) {
    return frame[static_cast<size_t>(y) * kFrameWidth + static_cast<size_t>(x)];
  }

  std::unique_ptr<TestGameData> data_ = std::make_unique<TestGameData>();
};

TEST_F(EntCharFrameTest, ACharacterStandsOnItsShadowUnderItsIcons) {
  std::unique_ptr<EntChar> ch = MakeEntChar(*data_, EntChar::kTypePlayer, 0);
  ASSERT_NE(ch->GetShadowTex(), ch->GetIconTex()) << "a picture is missing: both are the stand-in";
  CharLookValues look;
  ch->OnProtocolOtherShape(0, "Ann", 1, look, 0, 0, 2, 0, 0.0f, 0.0f, 0.0f);
  ch->SetFlag(EntChar::kFlagInView);

  const std::vector<uint32_t> plain = Draw(*ch);

  ASSERT_EQ(plain.size(), static_cast<size_t>(kFrameWidth * kFrameHeight));
  ch->GetStatus().dwCondition[0] = 1;
  ch->GetStatus().dwCondition[3] = 1;
  ch->SetMarker(2);
  const std::vector<uint32_t> marked = Draw(*ch);

  const std::filesystem::path out(OSTRAVEL_SNAPSHOT_DIR);
  std::filesystem::create_directories(out);
  EXPECT_TRUE(gfx_test::WritePng((out / "character_plain.png").string(), kFrameWidth, kFrameHeight, plain));
  EXPECT_TRUE(gfx_test::WritePng((out / "character_icons.png").string(), kFrameWidth, kFrameHeight, marked));

  // The figure: a good many pixels of its own, but not a flood.
  int figure = 0;
  for (uint32_t pixel : plain) figure += gfx_test::Near(pixel, gfx_test::ToRgb(kGround), 60) ? 0 : 1;
  EXPECT_GT(figure, 2000);
  EXPECT_LT(figure, kFrameWidth * kFrameHeight / 4);

  // The shadow darkens the ground beside the feet, and nothing far away.
  const gfx_test::Rgb ground = gfx_test::ToRgb(kGround);
  int x = 0, y = 0;
  ToScreen(Vec3D(-2.0f, 0.0f, -1.0f), &x, &y);
  const gfx_test::Rgb shade = gfx_test::ToRgb(At(plain, x, y));
  EXPECT_LT(shade.b, ground.b * 7 / 8) << x << "," << y;
  EXPECT_GT(shade.b, ground.b / 4);
  ToScreen(Vec3D(-12.0f, 0.0f, -2.5f), &x, &y);
  EXPECT_TRUE(gfx_test::Near(At(plain, x, y), ground, 4));

  // The icons show above the head and only there.
  int changed = 0, low = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == marked[i]) continue;
    ++changed;
    low += i / kFrameWidth > 300 ? 1 : 0;
  }
  EXPECT_GT(changed, 100);
  EXPECT_EQ(low, 0);
}

}  // namespace
