// Items drawn for real (OpenGL offscreen): lying on the ground as squares
// that face the camera (one of them under the mouse, tinted), and worn in
// the right hand of the demo figure. The pictures are kept under
// build/item-snapshots for a person to look at.
#include <gtest/gtest.h>


#include "GlKernelTest.h"
#include "AniDesc.h"
#include "Figure.h"
#include "ItemTestSupport.h"
#include "Kernel.h"
#include "Motions.h"
#include "RcBone.h"
#include "RcMdl.h"
#include "RcSkin.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "angles.h"
#include "gl_test_support.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/device.h"
#include "platform/gfx/driver.h"

namespace {

// Cleared into every frame; the tests compare pixels with it wherever nothing should have been
// drawn.
constexpr uint32_t kBackground = 0xFF202830;
// The same colour value that WriteFixtureFiles gives the sword's ground picture, so the centre of
// an item lying on the ground is compared with it.
constexpr uint32_t kGroundGreen = 0xFF30C030;

// Used both for the figure texture written in SetUp and for the rigid figure skin in the
// worn-sword test.
const modelgen::Style kPc{"/Rc/Ch/pc.bmp", 1.0f, 0xFF3050C0, 0xFF403020, 0xFFE0B090};

class ItemRenderTest : public GlKernelTest {
 protected:
  // Stops if the base fixture failed, so nothing is written without the OpenGL kernel. The fixture
  // files and figure texture are written before the description is loaded, so items made later
  // find every file it names.
  void SetUp() override {
    GlKernelTest::SetUp();
    if (HasFatalFailure()) return;
    item_test::WriteFixtureFiles();
    modelwrite::WriteFile("Rc/Ch/pc.bmp", imagewrite::Bmp(modelgen::FigureTexture(kPc)));
    WriteEtx("Rc/ItemDesc.ini", item_test::FixtureDoc().Text());
    ASSERT_TRUE(desc_.Load(item_test::kDescPath));
  }

  // Null when Create refuses the type and id, which is why callers assert on it before use.
  std::unique_ptr<EntItem> Make(u16 type, u16 id) { return item_test::MakeItem(desc_, type, id); }

  // Eye at (0, 9, -30) looking at (0, 5, 0), so points with a smaller z are nearer the camera.
  // Both angles are given in degrees and turned into radians.
  static void SetCamera() {
    Mat4x4 view, projection, world;
    view.SetView(Vec3D(0.0f, 9.0f, -30.0f), Vec3D(0.0f, 5.0f, 0.0f));
    projection.SetProjection(1.0f, 500.0f, 60.0f * kPi / 180.0f, 46.8f * kPi / 180.0f);
    SvrPLine* pipeline = SvrPLine::GetInst();
    pipeline->SetTM(SvrPLine::kWorld, &world);
    pipeline->SetTM(SvrPLine::kView, &view);
    pipeline->SetTM(SvrPLine::kProjection, &projection);
  }

  template <class Draw>
  std::vector<uint32_t> Frame(const std::string& picture, Draw draw) {
    SvrD3D* d3d = SvrD3D::GetInst();
    SetCamera();
    d3d->BeginScene();
    d3d->Clear(kBackground);
    draw();
    std::vector<uint32_t> argb = FinishFrame();
    width_ = device_->BackBufferWidth();
    height_ = device_->BackBufferHeight();
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, picture, width_, height_, argb));
    return argb;
  }
  // Sets the camera again so the projection uses the frame's matrices, whatever draw left in the
  // pipeline. The screen point is truncated to a whole pixel and indexed row by row, with width_
  // pixels per row.
  uint32_t At(const std::vector<uint32_t>& frame, const Vec3D& world) const {
    SetCamera();
    const Vec3D s = SvrPLine::GetInst()->WorldToScr(world);
    return frame[static_cast<size_t>(s.y) * width_ + static_cast<size_t>(s.x)];
  }

  uint32_t width_ = 0, height_ = 0;
  PsrIni desc_;
};

// True for light grey pixels: every channel above 0x90 and red within 0x30 of blue. For example
// (0xC0, 0xB8, 0xC8) passes, while a green pixel fails.
bool Steel(uint32_t argb) {
  const gfx_test::Rgb c = gfx_test::ToRgb(argb);
  return c.r > 0x90 && c.g > 0x90 && c.b > 0x90 && std::abs(c.r - c.b) < 0x30;
}

TEST_F(ItemRenderTest, ItemsLieOnTheGroundFacingTheCameraAndTheHoveredOneIsTinted) {
  auto plain = Make(1, 1);
  auto hovered = Make(1, 1);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(plain->GetDownTex(), nullptr);
  // The two items lie 12 units apart at the same height, so the point (0, 3, 0) checked below
  // falls between them.
  plain->SetPos(Vec3D(-6, 1, 0));
  hovered->SetPos(Vec3D(6, 1, 0));
  // Marks the item as under the mouse; Render draws it tinted and then clears the mark, which is
  // checked at the end.
  hovered->OnCurserOver(true, 0, 0);
  const auto frame = Frame("ground.png", [&] {
    plain->Render(0.0f);
    hovered->Render(0.0f);
  });
  // The picture's blade runs through the square's centre; its corners are
  // transparent, so the ground shows through.
  const Vec3D plainCentre = plain->GetPos();
  EXPECT_TRUE(gfx_test::Near(At(frame, plainCentre), gfx_test::ToRgb(kGroundGreen), 12))
      << std::hex << At(frame, plainCentre);
  // Each channel of the green is scaled by a tint factor out of 255 with integer division:
  // 0x30*0xF5/0xFF = 46, 0xC0*0x7D/0xFF = 94, 0x30*0x7D/0xFF = 23.
  const gfx_test::Rgb tinted{0x30 * 0xF5 / 0xFF, 0xC0 * 0x7D / 0xFF, 0x30 * 0x7D / 0xFF};
  EXPECT_TRUE(gfx_test::Near(At(frame, hovered->GetPos()), tinted, 12)) << std::hex << At(frame, hovered->GetPos());
  // Three units up and to the right of the centre is a transparent corner of the square, where
  // only the cleared background shows.
  EXPECT_TRUE(gfx_test::Near(At(frame, plainCentre + Vec3D(3.0f, 3.0f, 0)), gfx_test::ToRgb(kBackground), 6));
  EXPECT_TRUE(gfx_test::Near(At(frame, Vec3D(0, 3, 0)), gfx_test::ToRgb(kBackground), 6));
  // Drawing clears the hover mark.
  EXPECT_EQ(hovered->GetFlag(EntBase::kFlagMouseOver), 0u);
}

TEST_F(ItemRenderTest, ASwordIsWornInTheFiguresRightHand) {
  RcBone bone;
  bone.SetName("/Rc/Ch/Stand.bon");
  // Skeleton bytes for the generated Stand motion, read through a byte cursor just as loaded file
  // data would be.
  const modelwrite::Bytes bones = modelwrite::SkeletonBytes(modelgen::FigureSkeleton(*modelgen::FindMotion("Stand")));
  Tolm::ByteCursor boneBytes(bones.data(), bones.size());
  ASSERT_TRUE(bone.Load(boneBytes));
  RcSkin skin;
  const modelwrite::Bytes skinBytes = modelwrite::SkinBytes(modelgen::RigidFigure(kPc));
  Tolm::ByteCursor skinCursor(skinBytes.data(), skinBytes.size());
  ASSERT_TRUE(skin.Load(skinCursor));
  auto sword = Make(1, 1);
  ASSERT_NE(sword, nullptr);
  // Picks the sword's shape before it is worn; a false answer ends the test.
  ASSERT_TRUE(sword->ChgShape(0, 0));

  Vec3D tip, hilt;
  const auto frame = Frame("worn.png", [&] {
    AniDesc pose;
    pose.vPos = Vec3D(0, 0, 0);
    pose.vRot = Vec3D(0, kPi - 0.9f, 0);  // three quarters towards the camera
    ASSERT_TRUE(bone.Update(0.0f, &pose));
    skin.Render(&bone);
    // The right forearm's matrix after this frame's Update; the sword is placed through it and its
    // hand link.
    Mat4x4 hand = *bone.GetBone(modelgen::Bone::kForeArmR)->GetTM();
    sword->Render_Advance(0, 0, &hand, 0xFFFFFFFF, 0, 0.0f);
    // Local points 4.5 and 0.5 along the blade's axis, mapped to world space with the matrix
    // Render_Advance has just set; they are checked once the frame has been read back.
    tip = sword->GetWorldMatrix() * Vec3D(0, 4.5f, 0);
    hilt = sword->GetWorldMatrix() * Vec3D(0, 0.5f, 0);
  });
  // The blade leaves the hand towards the camera, in steel.
  EXPECT_TRUE(Steel(At(frame, tip))) << std::hex << At(frame, tip);
  EXPECT_TRUE(Steel(At(frame, hilt))) << std::hex << At(frame, hilt);
  // The camera sits on the negative z side, so a smaller z for the tip means the blade points
  // towards it.
  EXPECT_LT(tip.z, hilt.z);
  // Without the link of that side nothing more is drawn.
  const auto empty = Frame("worn-left-missing.png", [&] {
    // Only the sword is drawn in this frame, so any pixel that is not background would have come
    // from it.
    Mat4x4 hand = *bone.GetBone(modelgen::Bone::kForeArmL)->GetTM();
    sword->Render_Advance(0, 1, &hand, 0xFFFFFFFF, 1, 0.0f);  // (0, 3): none
  });
  // Every pixel must match the background within 6 per channel.
  for (uint32_t p : empty) ASSERT_TRUE(gfx_test::Near(p, gfx_test::ToRgb(kBackground), 6));
}

TEST_F(ItemRenderTest, AWornHelmKeepsTheTransparencyItsDescriptionGives) {
  // Type 0, id 1 is the fixture's helmet.
  auto helm = Make(0, 1);
  ASSERT_NE(helm, nullptr);
  helm->SetRare(1, 1);  // its rare model is drawn at alpha 128
  RcSkin* skin = helm->GetCurMdl()->GetSkin();
  ASSERT_NE(skin, nullptr);
  ASSERT_TRUE(skin->IsAlpha());
  const Vec3D front(0.0f, 1.8f, -0.95f);  // the middle of the helm's front, worn on the head's link
  // Draws the worn helm on its own, with a default matrix for the head, and returns the pixel at
  // the helm's front.
  auto drawn = [&](const std::string& picture) {
    const auto frame = Frame(picture, [&] {
      Mat4x4 head;
      helm->Render_Advance(0, 0, &head, 0xFFFFFFFF, 0, 0.0f);
    });
    return At(frame, front);
  };
  const uint32_t seeThrough = drawn("worn-helm-alpha.png");
  EXPECT_EQ(skin->GetAlpha(), 128);
  const auto* part = dynamic_cast<const RigidBodySkin*>(skin->GetPart(0));
  ASSERT_NE(part, nullptr);
  // The alpha of 128 reaches the vertices as 0x80 in the top byte, over white.
  EXPECT_EQ(part->GetVertices().front().m_dwColor, 0x80FFFFFFu);
  // Turns blending off for the same model, so the second picture shows the helm's own colour at
  // that pixel.
  skin->SetBAlpha(false);
  const uint32_t solid = drawn("worn-helm-solid.png");
  // The solid helm must differ from the background by more than 24; otherwise the blend check
  // below could pass with nothing drawn.
  ASSERT_FALSE(gfx_test::Near(solid, gfx_test::ToRgb(kBackground), 24)) << std::hex << solid;
  const gfx_test::Rgb a = gfx_test::ToRgb(solid), b = gfx_test::ToRgb(kBackground);
  // The solid colour at 128/255 blended over the background at 127/255. For a channel of 200 over
  // 40: (200*128 + 40*127)/255 = 120.
  const gfx_test::Rgb half{(a.r * 128 + b.r * 127) / 255, (a.g * 128 + b.g * 127) / 255, (a.b * 128 + b.b * 127) / 255};
  EXPECT_TRUE(gfx_test::Near(seeThrough, half, 8)) << std::hex << seeThrough << " over " << solid;
}

}  // namespace
