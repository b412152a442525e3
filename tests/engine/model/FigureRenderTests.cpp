// The demo figure drawn for real (OpenGL offscreen): rigid and soft skins
// over posed skeletons, saved under build/model-snapshots for a person to
// look at, and checked where the body must stand and where it must not.
#include <gtest/gtest.h>


#include "AniDesc.h"
#include "Figure.h"
#include "Kernel.h"
#include "GlKernelTest.h"
#include "ModelWriters.h"
#include "Motions.h"
#include "RcBone.h"
#include "RcSkin.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "gl_test_support.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/device.h"
#include "platform/gfx/driver.h"
#include "platform/gfx/recording.h"
#include "angles.h"

namespace {

constexpr uint32_t kBackground = 0xFF202830;
const modelgen::Style kPc{"/Rc/Ch/pc.bmp", 1.0f, 0xFF3050C0, 0xFF403020, 0xFFE0B090};

class FigureRenderTest : public GlKernelTest {
 protected:
  void SetUp() override {
    GlKernelTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(plat::gfx::GetRecording(*device_), nullptr);
    ASSERT_TRUE(modelwrite::WriteFile("Rc/Ch/pc.bmp", imagewrite::Bmp(modelgen::FigureTexture(kPc))));
  }

  static void SetCamera() {
    Mat4x4 view, projection, world;
    view.SetView(Vec3D(0.0f, 9.0f, -30.0f), Vec3D(0.0f, 5.0f, 0.0f));
    projection.SetProjection(1.0f, 500.0f, 60.0f * kPi / 180.0f, 46.8f * kPi / 180.0f);
    SvrPLine* pipeline = SvrPLine::GetInst();
    pipeline->SetTM(SvrPLine::kWorld, &world);
    pipeline->SetTM(SvrPLine::kView, &view);
    pipeline->SetTM(SvrPLine::kProjection, &projection);
  }

  bool LoadSkeleton(RcBone& bone, const char* motion) {
    return LoadSkeletonOf(bone, *modelgen::FindMotion(motion), modelgen::UprightBody());
  }
  static bool LoadSkeletonOf(RcBone& bone, const modelgen::Motion& motion, const modelgen::Body& body) {
    bone.SetName("/Rc/Ch/" + motion.name + ".bon");
    const modelwrite::Bytes bytes = modelwrite::SkeletonBytes(modelgen::FigureSkeleton(motion, body));
    Tolm::ByteCursor in(bytes.data(), bytes.size());
    return bone.Load(in);
  }
  static bool LoadSkin(RcSkin& skin, const modelwrite::Skin& stored) {
    const modelwrite::Bytes bytes = modelwrite::SkinBytes(stored);
    Tolm::ByteCursor in(bytes.data(), bytes.size());
    return skin.Load(in);
  }

  struct Figure {
    RcSkin* skin;
    RcBone* bone;
    float x;
    unsigned frame;
    float turn = kPi;  // facing the camera
    bool partByPart = false;  // each part drawn on its own from memory, as a figure without buffers is
  };
  // Draws the figures side by side, reads the frame back and keeps its picture.
  std::vector<uint32_t> Draw(const std::vector<Figure>& figures, const std::string& picture) {
    SvrD3D* d3d = SvrD3D::GetInst();
    SetCamera();
    d3d->BeginScene();
    d3d->Clear(kBackground);
    for (const Figure& f : figures) {
      AniDesc desc;
      desc.vPos = Vec3D(f.x, 0, 0);
      desc.vRot = Vec3D(0, f.turn, 0);
      desc.dwFrame = f.frame;
      EXPECT_TRUE(f.bone->Update(0.0f, &desc));
      if (f.partByPart) {
        DrawPartByPart(*f.skin, *f.bone);
      } else {
        f.skin->Render(f.bone);
      }
    }
    std::vector<uint32_t> argb = FinishFrame();
    width_ = device_->BackBufferWidth();
    height_ = device_->BackBufferHeight();
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, picture, width_, height_, argb));
    return argb;
  }
  static void DrawPartByPart(RcSkin& skin, const RcBone& bone) {
    for (u16 i = 0; i < skin.GetPartCount(); ++i) {
      SkinPart* part = skin.GetPart(i);
      const u16 t = part->GetTexIndex();
      part->Render(bone, t < skin.GetTexCount() ? skin.GetTex(skin.GetTexName(t)) : nullptr, skin.GetTwoSided());
    }
  }
  uint32_t At(const std::vector<uint32_t>& frame, const Vec3D& world) const {
    const Vec3D s = SvrPLine::GetInst()->WorldToScr(world);
    return frame[static_cast<size_t>(s.y) * width_ + static_cast<size_t>(s.x)];
  }
  // Pixels of the frame that are not background.
  static size_t Covered(const std::vector<uint32_t>& frame) {
    size_t n = 0;
    for (uint32_t p : frame) n += gfx_test::Near(p, gfx_test::ToRgb(kBackground), 6) ? 0 : 1;
    return n;
  }

  uint32_t width_ = 0, height_ = 0;
};

bool Bluish(uint32_t argb) {
  const gfx_test::Rgb c = gfx_test::ToRgb(argb);
  return c.b > c.r + 40 && c.b > 90;
}

TEST_F(FigureRenderTest, RigidAndSoftFiguresStandWhereTheyArePosed) {
  RcBone stand, walk;
  ASSERT_TRUE(LoadSkeleton(stand, "Stand"));
  ASSERT_TRUE(LoadSkeleton(walk, "Walk"));
  RcSkin rigid, soft;
  ASSERT_TRUE(LoadSkin(rigid, modelgen::RigidFigure(kPc)));
  ASSERT_TRUE(LoadSkin(soft, modelgen::SoftFigure(kPc)));
  rigid.SetColor(0xFFFFFFFF);
  const std::vector<uint32_t> frame =
      Draw({{&rigid, &stand, -7.0f, 0}, {&soft, &walk, 7.0f, walk.GetAniFrame() / 2}}, "figures_rigid_soft.png");
  // The chests are painted in the shirt's blue; between and beside the figures is background.
  EXPECT_TRUE(Bluish(At(frame, Vec3D(-7.0f, 8.5f, 0)))) << std::hex << At(frame, Vec3D(-7.0f, 8.5f, 0));
  EXPECT_TRUE(Bluish(At(frame, Vec3D(7.0f, 8.5f, 0)))) << std::hex << At(frame, Vec3D(7.0f, 8.5f, 0));
  EXPECT_TRUE(gfx_test::Near(At(frame, Vec3D(0, 8.5f, 0)), gfx_test::ToRgb(kBackground)));
  EXPECT_TRUE(gfx_test::Near(At(frame, Vec3D(-7.0f, 14.0f, 0)), gfx_test::ToRgb(kBackground)));  // above the head
  EXPECT_TRUE(gfx_test::Near(frame[0], gfx_test::ToRgb(kBackground)));
  // Standing, the rigid figure's legs are apart at the feet; between them is background.
  EXPECT_TRUE(gfx_test::Near(At(frame, Vec3D(-7.0f, 1.0f, 0)), gfx_test::ToRgb(kBackground), 12));
  EXPECT_GT(Covered(frame), width_ * height_ / 50);
}

TEST_F(FigureRenderTest, MotionsMoveTheBodyFromFirstToLastFrame) {
  RcBone die, run;
  ASSERT_TRUE(LoadSkeleton(die, "Die"));
  ASSERT_TRUE(LoadSkeleton(run, "Run"));
  RcSkin soft, rigid;
  ASSERT_TRUE(LoadSkin(soft, modelgen::SoftFigure(kPc)));
  ASSERT_TRUE(LoadSkin(rigid, modelgen::RigidFigure(kPc)));
  const std::vector<uint32_t> first = Draw({{&soft, &die, -7.0f, 0}, {&rigid, &run, 7.0f, 0}}, "figures_die_run_first.png");
  const unsigned lastDie = die.GetAniFrame() - 1;
  const std::vector<uint32_t> last =
      Draw({{&soft, &die, -7.0f, lastDie}, {&rigid, &run, 7.0f, run.GetAniFrame() / 4}}, "figures_die_run_later.png");
  // Fallen: where the chest stood is background at the end, and the body lies low.
  EXPECT_TRUE(Bluish(At(first, Vec3D(-7.0f, 8.5f, 0))));
  EXPECT_TRUE(gfx_test::Near(At(last, Vec3D(-7.0f, 8.5f, 0)), gfx_test::ToRgb(kBackground), 12));
  EXPECT_NE(first, last);
}

// A figure's soft parts go to the device as few calls over one buffer; the
// picture is the one its parts drawn one by one from memory paint, pixel for
// pixel. Saved as build/model-snapshots/soft_parts_joined.png and
// soft_parts_one_by_one.png.
TEST_F(FigureRenderTest, SoftPartsDrawnTogetherPaintWhatTheyPaintOneByOne) {
  RcBone walk;
  ASSERT_TRUE(LoadSkeleton(walk, "Walk"));
  RcSkin soft;
  ASSERT_TRUE(LoadSkin(soft, modelgen::SoftFigure(kPc)));
  ASSERT_GT(soft.GetPartCount(), 1u);
  const unsigned frame = walk.GetAniFrame() / 3;
  Figure joined{&soft, &walk, -3.0f, frame};
  Figure apart = joined;
  apart.partByPart = true;
  const std::vector<uint32_t> together = Draw({joined, {&soft, &walk, 4.0f, frame, kPi / 2}}, "soft_parts_joined.png");
  Figure sideways = apart;
  sideways.x = 4.0f;
  sideways.turn = kPi / 2;
  const std::vector<uint32_t> oneByOne = Draw({apart, sideways}, "soft_parts_one_by_one.png");
  EXPECT_TRUE(Bluish(At(together, Vec3D(-3.0f, 8.5f, 0)))) << std::hex << At(together, Vec3D(-3.0f, 8.5f, 0));
  EXPECT_GT(Covered(together), width_ * height_ / 50);
  ASSERT_EQ(together.size(), oneByOne.size());
  size_t differing = 0;
  for (size_t i = 0; i < together.size(); ++i) differing += together[i] != oneByOne[i] ? 1 : 0;
  EXPECT_EQ(differing, 0u) << "pixels that differ between the joined and the part-by-part draw";
}

// The four-legged animal, seen from its side: standing, it is longer than it
// is tall and its legs stand apart with background between them; fallen, it
// lies low. Saved as build/model-snapshots/animal_stand_die.png.
TEST_F(FigureRenderTest, TheAnimalStandsOnFourLegsAndLiesOnItsSideWhenFallen) {
  const modelgen::Style grey{"/Rc/Ch/pc.bmp", 1.0f, 0xFF3050C0, 0xFF403020, 0xFFE0B090};
  const auto motion = [](const char* name) -> const modelgen::Motion& {
    for (const modelgen::Motion& m : modelgen::AnimalMotions()) {
      if (m.name == name) return m;
    }
    return modelgen::AnimalMotions().front();
  };
  RcBone stand, lie, walk;
  ASSERT_TRUE(LoadSkeletonOf(walk, motion("Walk"), modelgen::AnimalBody()));
  ASSERT_TRUE(LoadSkeletonOf(stand, motion("Stand"), modelgen::AnimalBody()));
  ASSERT_TRUE(LoadSkeletonOf(lie, motion("Lie"), modelgen::AnimalBody()));
  RcSkin soft, rigid;
  ASSERT_TRUE(LoadSkin(soft, modelgen::SoftFigure(grey, modelgen::AnimalBody())));
  ASSERT_TRUE(LoadSkin(rigid, modelgen::RigidFigure(grey, modelgen::AnimalBody())));
  rigid.SetColor(0xFFFFFFFF);
  const float side = kPi / 2;
  const std::vector<uint32_t> frame =
      Draw({{&soft, &stand, -7.0f, 0, side}, {&rigid, &lie, 7.0f, 0, side}}, "animal_stand_die.png");
  const std::vector<uint32_t> walking = Draw({{&soft, &walk, -7.0f, 7, side}, {&rigid, &walk, 7.0f, 20, side}}, "animal_walk.png");
  // Standing: the body at knee height of a man, background between the legs and above the back.
  EXPECT_TRUE(Bluish(At(frame, Vec3D(-7.0f, 3.6f, 0)))) << std::hex << At(frame, Vec3D(-7.0f, 3.6f, 0));
  EXPECT_TRUE(gfx_test::Near(At(frame, Vec3D(-7.0f, 0.8f, 0)), gfx_test::ToRgb(kBackground), 12)) << "between the legs";
  EXPECT_TRUE(gfx_test::Near(At(frame, Vec3D(-7.0f, 6.5f, 0)), gfx_test::ToRgb(kBackground), 12)) << "above the back";
  EXPECT_FALSE(gfx_test::Near(At(frame, Vec3D(-9.5f, 3.6f, 0)), gfx_test::ToRgb(kBackground), 12)) << "a long body";
  EXPECT_FALSE(gfx_test::Near(At(frame, Vec3D(-5.2f, 3.6f, 0)), gfx_test::ToRgb(kBackground), 12)) << "a long body";
  // Fallen: nothing where its back was, the body on the ground.
  EXPECT_TRUE(gfx_test::Near(At(frame, Vec3D(7.0f, 3.6f, 0)), gfx_test::ToRgb(kBackground), 12));
  EXPECT_FALSE(gfx_test::Near(At(frame, Vec3D(7.0f, 0.8f, 0)), gfx_test::ToRgb(kBackground), 12));
}

}  // namespace
