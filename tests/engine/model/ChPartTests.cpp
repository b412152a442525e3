// Character parts: motions with and without skeletons, switching between
// the two, the play words, and shapes drawn with their own texture or
// another.
#include <gtest/gtest.h>

#include "AniDesc.h"
#include "ChBone.h"
#include "ChSkin.h"
#include "MgrRc.h"
#include "ModelTestSupport.h"
#include "RcBone.h"
#include "RcSkin.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "platform/gfx/recording.h"

namespace {

// The fixture holds two loaded skeletons, first_ with 4 frames and second_ with 1, so a frame
// count shows which one a part picked.
class ChPartTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ASSERT_TRUE(LoadBytes(first_, modelwrite::SkeletonBytes(TwoBoneSkeleton(4))));
    ASSERT_TRUE(LoadBytes(second_, modelwrite::SkeletonBytes(TwoBoneSkeleton(1))));
  }
  RcBone first_, second_;
};

// bLeft picks pFirst and otherwise pSecond; when the chosen one is null, the part reports 0
// frames, Update returns false, and Render must still return.
TEST_F(ChPartTest, TheLeftFlagChoosesTheSkeletonAndNoneMeansNoPose) {
  struct Case {
    const char* name;
    bool left;
    RcBone* first;
    RcBone* second;
    unsigned frames;  // 0: no current skeleton
  } cases[] = {
      {"left takes the first", true, &first_, &second_, 4},
      {"right takes the second", false, &first_, &second_, 1},
      {"left with the first written None", true, nullptr, &second_, 0},
      {"right without a second", false, &first_, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _ChBoneDesc desc;
    desc.strState = "Stand";
    desc.bLeft = c.left;
    desc.pFirst = c.first;
    desc.pSecond = c.second;
    ChBone bone;
    ASSERT_TRUE(bone.Create(&desc));
    EXPECT_EQ(bone.GetTotalFrameNum(), c.frames);
    AniDesc pose;
    EXPECT_EQ(bone.Update(0.0f, &pose), c.frames != 0);
    bone.Render(0.0f);  // never touches a missing skeleton
  }
}

TEST_F(ChPartTest, CreateCopiesTheRecordAndFlipSwitchesAtOnce) {
  // The aggregate runs state, left flag, first, second, play mode, frame speed, blocked value,
  // then the two next motion names.
  _ChBoneDesc desc{"Battle", true, &first_, &second_, ChBone::kOnce, 24.0f, 2, "BattleStand", "Stand"};
  ChBone bone;
  bone.SetName("PhyAtk0");
  ASSERT_TRUE(bone.Create(&desc));
  // Create keeps the name set beforehand, and CheckName compares case by case.
  EXPECT_EQ(bone.GetName(), "PhyAtk0");  // the record does not rename it
  EXPECT_TRUE(bone.CheckName("PhyAtk0"));
  EXPECT_FALSE(bone.CheckName("phyatk0"));
  EXPECT_EQ(bone.GetStateName(), "Battle");
  EXPECT_EQ(bone.GetAniMode(), ChBone::kOnce);
  EXPECT_FLOAT_EQ(bone.GetFrameSpeed(), 24.0f);
  EXPECT_EQ(bone.GetBlocked(), 2);
  std::string next1, next2;
  bone.GetNextMotion(next1, next2);
  EXPECT_EQ(next1, "BattleStand");
  EXPECT_EQ(next2, "Stand");
  EXPECT_EQ(bone.GetBone(), &first_);
  // FlipLR(false) moves to the second skeleton at once, without waiting for an update.
  bone.FlipLR(false);
  EXPECT_EQ(bone.GetBone(), &second_);
}

// Only an exact "LOOP" or "ONE" maps to 0 or 1; any other word, whether lowercase, empty or
// "ONCE", gives 2.
TEST_F(ChPartTest, PlayWordsCompareExactly) {
  const std::pair<const char*, u16> cases[] = {{"LOOP", 0}, {"ONE", 1}, {"loop", 2}, {"", 2}, {"ONCE", 2}};
  for (const auto& [word, index] : cases) EXPECT_EQ(ChBone::GetTypeIndex(word), index) << word;
}

// The shape's own texture is the resource manager's default; given a null texture it draws with
// that one, and given another it draws with the other; a motion created without a record has no
// skeleton and draws nothing.
TEST_F(ChPartTest, AShapeDrawsWithItsOwnTextureUnlessGivenAnother) {
  RcSkin skin;
  skin.SetTexLoadFlag(false);
  ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(QuadRigidSkin(1))));
  RcTex* own = dynamic_cast<RcTex*>(MgrRc::GetInst()->GetDefRc(RcType::kTex));
  ASSERT_NE(own, nullptr);
  RcTex other;
  // The other texture goes through Create twice, once without a record and once with an 8 by 8
  // size.
  ASSERT_TRUE(other.Create(nullptr));
  _RcTexDesc size{8, 8};
  ASSERT_TRUE(other.Create(&size));
  _ChSkinDesc desc{"Body", &skin, 3, own};
  ChSkin shape;
  ASSERT_TRUE(shape.Create(&desc));
  EXPECT_EQ(shape.GetName(), "Body");
  EXPECT_EQ(shape.GetTexChnl(), 3);
  _ChBoneDesc motion;
  motion.pFirst = &first_;
  ChBone bone;
  bone.Create(&motion);
  // Draws land in the device's recording, which each round clears first so that exactly one draw
  // is counted.
  plat::gfx::Recording& rec = *plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  for (RcTex* given : {static_cast<RcTex*>(nullptr), &other}) {
    rec.Clear();
    shape.Render(&bone, given);
    ASSERT_EQ(rec.Draws().size(), 1u);
    EXPECT_EQ(rec.Draws()[0]->texture, (given != nullptr ? given : own)->Get_DDT());
  }
  ChBone none;
  none.Create(nullptr);
  rec.Clear();
  shape.Render(&none);
  EXPECT_TRUE(rec.Draws().empty());
}

}  // namespace
