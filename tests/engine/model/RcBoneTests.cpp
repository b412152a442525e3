// Skeletons: the pose at the first, a middle and the last frame, placement
// by matrix or by position and rotation, lookups, saving what was loaded,
// and stored skeletons that cannot be posed refused with a warning.
#include <gtest/gtest.h>

#include <cmath>

#include "AniDesc.h"
#include "GeoBase3D.h"
#include "ModelTestSupport.h"
#include "RcBone.h"
#include "angles.h"

namespace {


// Adds nothing to ModelTest; the name groups the skeleton tests.
class RcBoneTest : public ModelTest {};

TEST_F(RcBoneTest, PosesKnownMatricesAtFirstMiddleAndLastFrame) {
  RcBone bone;
  // Five frames, so the case for frame 7 below wraps to 7 % 5 = 2.
  ASSERT_TRUE(LoadBytes(bone, modelwrite::SkeletonBytes(TwoBoneSkeleton(5))));
  ASSERT_EQ(bone.GetBoneCount(), 2);
  ASSERT_EQ(bone.GetAniFrame(), 5u);
  struct Case {
    unsigned frame;
    Mat4x4 root, arm;
  } cases[] = {
      // Root: lifted by the frame number. Arm: turned by frame x 45 degrees
      // about z, then moved 1 along x, then placed by the root.
      {0, MakeMat({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
       MakeMat({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1})},
      {2, MakeMat({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1}),
       MakeMat({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 0, 1})},
      {4, MakeMat({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 4, 0, 1}),
       MakeMat({-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 1, 4, 0, 1})},
      {7, MakeMat({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1}),  // wrapped to 2
       MakeMat({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 0, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    AniDesc desc;
    desc.dwFrame = c.frame;
    ASSERT_TRUE(bone.Update(0.0f, &desc));
    // Worked case at frame 2: the arm is a quarter turn, giving rows (0, -1, 0) and (1, 0, 0). Its
    // rest offset (1, 0, 0) plus the root's lift (0, 2, 0) gives translation (1, 2, 0).
    EXPECT_EQ(bone.GetCurFrame(), c.frame % 5);
    EXPECT_TRUE(MatNear(*bone.GetBone(0)->GetTM(), c.root));
    EXPECT_TRUE(MatNear(*bone.GetBone(1)->GetTM(), c.arm));
  }
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(RcBoneTest, PlacementByMatrixOrByPositionAndRotation) {
  RcBone bone;
  ASSERT_TRUE(LoadBytes(bone, modelwrite::SkeletonBytes(TwoBoneSkeleton(3))));
  GeoBase3D* main = bone.FindBV("Main");
  ASSERT_NE(main, nullptr);

  AniDesc placed;
  placed.vPos = Vec3D(10, 0, 20);
  placed.vRot = Vec3D(0, kPi / 2, 0);
  // A position and rotation with no matrix: the root's matrix must equal the rotation followed by
  // the translation, built here the same way.
  ASSERT_TRUE(bone.Update(0.0f, &placed));
  Mat4x4 expected;
  expected.SetRot(placed.vRot);
  expected.AddTranslate(placed.vPos);
  EXPECT_TRUE(MatNear(*bone.GetBone(0)->GetTM(), expected));
  EXPECT_EQ(main->GetPos(), Vec3D(10, 0, 20));  // the volumes follow

  Mat4x4 world;
  world.SetTranslate(-5, 0, 0);
  AniDesc byMatrix;
  byMatrix.pWorld = &world;
  // With pWorld set, the root's matrix is the world matrix itself.
  ASSERT_TRUE(bone.Update(0.0f, &byMatrix));
  EXPECT_TRUE(MatNear(*bone.GetBone(0)->GetTM(), world));
  EXPECT_EQ(main->GetPos(), Vec3D(10, 0, 20));  // a matrix leaves them where they were
}

TEST_F(RcBoneTest, LookupsAndSafeFrames) {
  modelwrite::Skeleton s = TwoBoneSkeleton(10);
  // The bones are now Root 0, Arm 1, Arm 2 and a 20-letter name 3.
  s.bones.push_back({"Arm", 0, modelwrite::Track{}});  // a second "Arm", later in the array
  s.bones.push_back({std::string(20, 'N'), 1, modelwrite::Track{}});  // a name filling its field
  RcBone bone;
  ASSERT_TRUE(LoadBytes(bone, modelwrite::SkeletonBytes(s)));
  // The first of the two matching names wins: 1, not 2.
  EXPECT_EQ(bone.FindBoneIndex("Arm"), 1);
  EXPECT_EQ(bone.FindBone("Arm"), bone.GetBone(1));
  // A name that fills its whole field is still found.
  EXPECT_EQ(bone.FindBone(std::string(20, 'N')), bone.GetBone(3));
  EXPECT_EQ(bone.FindBoneIndex("Leg"), -1);
  EXPECT_EQ(bone.GetBone(4), nullptr);  // link files name bones by number
  // With 10 frames, 25 wraps to 25 % 10 = 5, and the next frame is 6.
  EXPECT_EQ(bone.SetSafeFrame(25), 5u);
  EXPECT_EQ(bone.__NextFrame(), 6u);
  EXPECT_EQ(bone.SetSafeFrame(9), 9u);
  // The frame after the last one, 9, wraps to 0.
  EXPECT_EQ(bone.__NextFrame(), 0u);
  EXPECT_EQ(bone.FindBV("Pick"), nullptr);
  ASSERT_NE(bone.GetRootLocalTM(), nullptr);
}

TEST_F(RcBoneTest, AStillBoneTakesItsLocalMatrix) {
  modelwrite::Skeleton s;
  modelwrite::BoneRec only;
  only.name = "Only";
  only.track.animated = false;
  // The scale is 2 on each axis and the translation is (3, 4, 5) in the last row; a still bone's
  // matrix is checked to be exactly this.
  only.track.local = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 3, 4, 5, 1};
  s.bones = {only};
  RcBone bone;
  ASSERT_TRUE(LoadBytes(bone, modelwrite::SkeletonBytes(s)));
  EXPECT_TRUE(MatNear(*bone.GetBone(0)->GetTM(), MakeMat({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 3, 4, 5, 1})));
}

TEST_F(RcBoneTest, SavingWhatWasLoadedGivesTheSameBytes) {
  modelwrite::Skeleton s = TwoBoneSkeleton(6);
  s.bones.push_back({"Still", 1, [] { modelwrite::Track t; t.animated = false; return t; }()});
  const modelwrite::Bytes bytes = modelwrite::SkeletonBytes(s);
  RcBone bone;
  ASSERT_TRUE(LoadBytes(bone, bytes));
  const modelwrite::Bytes saved = Saved(bone);
  // Both animated and still bones must save in the same layout they were read from.
  EXPECT_EQ(saved, bytes);
  RcBone again;
  ASSERT_TRUE(LoadBytes(again, saved));
  // A second load of the saved bytes proves they can be read again, not only compared.
  EXPECT_EQ(Saved(again), bytes);
}

TEST_F(RcBoneTest, ALongChainOfBonesPosesWithoutRecursion) {
  modelwrite::Skeleton s;
  for (int i = 0; i < 20000; ++i) {
    modelwrite::Track t;
    t.basePos = {0, 1, 0};
    // Bone i hangs from bone i - 1, so the first has parent -1, and each stands 1 along y from its
    // parent.
    s.bones.push_back({"B", static_cast<int16_t>(i - 1), t});
  }
  RcBone bone;
  ASSERT_TRUE(LoadBytes(bone, modelwrite::SkeletonBytes(s)));
  // The last bone's y translation sums 20000 offsets of 1.
  EXPECT_FLOAT_EQ(bone.GetBone(19999)->GetTM()->m[3][1], 20000.0f);
}

TEST_F(RcBoneTest, SkeletonsThatCannotBePosedAreRefused) {
  auto with = [](auto change) {
    modelwrite::Skeleton s = TwoBoneSkeleton(4);
    change(s);
    return modelwrite::SkeletonBytes(s);
  };
  struct Case {
    const char* name;
    modelwrite::Bytes bytes;
  } cases[] = {
      {"no frames", with([](modelwrite::Skeleton& s) {
         // All tracks are made still so that only the frame count is wrong.
         s.frames = 0;
         for (auto& b : s.bones) b.track.animated = false, b.track.posKeys.clear(), b.track.rotKeys.clear();
       })},
      {"no bones", with([](modelwrite::Skeleton& s) { s.bones.clear(); })},
      {"a parent beyond the bones", with([](modelwrite::Skeleton& s) { s.bones[1].parent = 7; })},
      {"a parent after its child", with([](modelwrite::Skeleton& s) {
         s.bones.push_back({"Late", -1, modelwrite::Track{}});
         // Bone 1 names bone 2 as parent, an index after its own.
         s.bones[1].parent = 2;
       })},
      {"a bone its own parent", with([](modelwrite::Skeleton& s) { s.bones[1].parent = 1; })},
      {"a cycle", with([](modelwrite::Skeleton& s) {
         s.bones[0].parent = 1;
         s.bones[1].parent = 0;
       })},
      {"more children than declared", with([](modelwrite::Skeleton& s) { s.bones[0].capacity = 0; })},
      {"the last bone declaring a child", with([](modelwrite::Skeleton& s) { s.bones[1].capacity = 1; })},
      {"the root declaring more children than bones follow",
       with([](modelwrite::Skeleton& s) { s.bones[0].capacity = 2; })},
      {"declarations together beyond the bones", with([](modelwrite::Skeleton& s) {
         s.bones.push_back({"Hand", 1, modelwrite::Track{}});
         s.bones.push_back({"Finger", 2, modelwrite::Track{}});
         s.bones[0].capacity = 2;  // each bone's claim fits after it; the sum does not
         // Root, Arm, Hand, Finger: the root's 2 fits the 3 bones after it, and Arm's 2 fits the 2
         // after it, but 2 + 2 = 4 exceeds the 3 bones that can be children.
         s.bones[1].capacity = 2;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkErrors();
    RcBone bone;
    EXPECT_FALSE(LoadBytes(bone, c.bytes));
    EXPECT_EQ(ErrorsWith("invalid skeleton"), 1u);
    // A refused load keeps nothing: no bones, no pose and no lookups.
    EXPECT_EQ(bone.GetBoneCount(), 0);
    AniDesc desc;
    EXPECT_FALSE(bone.Update(0.0f, &desc));  // nothing to pose, nothing divided
    EXPECT_EQ(bone.FindBone("Root"), nullptr);
  }
}

// About 900 KB that once reserved 5 GB for children: every bone claims the
// most children a record can declare.
TEST_F(RcBoneTest, ChildCountsNoBonesCanFillAreRefusedBeforeAnythingIsReserved) {
  modelwrite::Skeleton s;
  s.frames = 1;
  s.bones.resize(10000);
  for (size_t i = 0; i < s.bones.size(); ++i) {
    s.bones[i].name = "B";
    s.bones[i].parent = static_cast<int16_t>(i == 0 ? -1 : 0);
    // Every non-root bone hangs from the root, and each bone declares 0xFFFF children.
    s.bones[i].capacity = 0xFFFF;
  }
  const modelwrite::Bytes bytes = modelwrite::SkeletonBytes(s);
  // Checks that all 10000 records are really in the bytes, so the refusal comes from the declared
  // counts and not from a short file.
  ASSERT_GT(bytes.size(), 800000u);
  MarkErrors();
  RcBone bone;
  EXPECT_FALSE(LoadBytes(bone, bytes));
  // The first bone checked is refused: 65535 declared children against the 9999 bones that follow
  // it.
  EXPECT_EQ(ErrorsWith("bone 0 declares 65535 children, room for 9999"), 1u);
  EXPECT_EQ(bone.GetBoneCount(), 0);
}

TEST_F(RcBoneTest, ASkeletonCutAnywhereIsRefused) {
  const modelwrite::Bytes bytes = modelwrite::SkeletonBytes(TwoBoneSkeleton(3));
  // Every prefix, from empty up to one byte short, must fail with at least one error.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    MarkErrors();
    RcBone bone;
    EXPECT_FALSE(LoadBytes(bone, modelwrite::Bytes(bytes.begin(), bytes.begin() + cut)));
    EXPECT_GE(NewErrors().size(), 1u);
  }
}

}  // namespace
