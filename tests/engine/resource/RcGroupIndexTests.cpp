// The group's index by folded name: letter case still tells members apart,
// the first added of a name wins, and removal, replacement, cache updates and
// renamed members leave the index agreeing with the list.
#include <gtest/gtest.h>

#include <string>

#include "RcGroup.h"
#include "ResourceTestSupport.h"
#include "TestResources.h"

namespace {

class RcGroupIndexTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    Start();
  }
  RcBase* Add(const std::string& name) {
    RcBase* rc = new CountedRc(name, RcType::kTex, &deletions_);
    group_.Add(rc);
    return rc;
  }
  int deletions_ = 0;
  RcGroup group_{"Index"};
};

TEST_F(RcGroupIndexTest, NamesThatDifferOnlyInCaseAreSeparateMembers) {
  RcBase* lower = Add("/Rc/tex.bmp");
  RcBase* upper = Add("/RC/TEX.BMP");
  EXPECT_EQ(group_.Find("/Rc/tex.bmp"), lower);
  EXPECT_EQ(group_.Find("/RC/TEX.BMP"), upper);
  EXPECT_EQ(group_.Find("/rc/Tex.bmp"), nullptr);
  EXPECT_TRUE(group_.Remove("/RC/TEX.BMP"));
  EXPECT_EQ(group_.Find("/Rc/tex.bmp"), lower);
  EXPECT_EQ(group_.Find("/RC/TEX.BMP"), nullptr);
}

TEST_F(RcGroupIndexTest, TheFirstAddedOfANameWinsAndTheNextTakesOverOnRemoval) {
  RcBase* first = Add("/Rc/thrice.bmp");
  RcBase* second = Add("/Rc/thrice.bmp");
  RcBase* third = Add("/Rc/thrice.bmp");
  EXPECT_EQ(group_.Find("/Rc/thrice.bmp"), first);
  EXPECT_TRUE(group_.Remove("/Rc/thrice.bmp"));
  EXPECT_EQ(group_.Find("/Rc/thrice.bmp"), second);
  EXPECT_TRUE(group_.Remove("/Rc/thrice.bmp"));
  EXPECT_EQ(group_.Find("/Rc/thrice.bmp"), third);
  EXPECT_TRUE(group_.Remove("/Rc/thrice.bmp"));
  EXPECT_EQ(group_.Find("/Rc/thrice.bmp"), nullptr);
  EXPECT_EQ(deletions_, 3);
}

TEST_F(RcGroupIndexTest, ReplacementKeepsThePlaceAheadOfALaterNamesake) {
  Add("/Rc/a.bmp");
  Add("/Rc/a.bmp");
  RcBase* replacement = new CountedRc("/Rc/a.bmp", RcType::kTex, &deletions_);
  EXPECT_TRUE(group_.Chg(replacement));
  EXPECT_EQ(group_.Find("/Rc/a.bmp"), replacement);
  EXPECT_EQ(group_.Find(RcType::kTex, 0), replacement);
  EXPECT_EQ(deletions_, 1);
}

TEST_F(RcGroupIndexTest, ManyMembersAreEachFoundAndMissesStayMisses) {
  std::vector<RcBase*> held;
  for (int i = 0; i < 2000; ++i) held.push_back(Add("/Rc/Tex/t" + std::to_string(i) + ".bmp"));
  for (int i = 0; i < 2000; ++i) EXPECT_EQ(group_.Find("/Rc/Tex/t" + std::to_string(i) + ".bmp"), held[i]);
  EXPECT_EQ(group_.Find("/Rc/Tex/t2000.bmp"), nullptr);
  for (int i = 0; i < 2000; i += 2) EXPECT_TRUE(group_.Remove("/Rc/Tex/t" + std::to_string(i) + ".bmp"));
  for (int i = 0; i < 2000; ++i) {
    RcBase* expected = i % 2 == 0 ? nullptr : held[i];
    EXPECT_EQ(group_.Find("/Rc/Tex/t" + std::to_string(i) + ".bmp"), expected);
  }
  EXPECT_EQ(group_.Count(), 1000u);
}

TEST_F(RcGroupIndexTest, ACacheUpdateDropsTheUnmarkedFromTheIndex) {
  Add("/Rc/kept.bmp");
  Add("/Rc/dropped.bmp");
  group_.BeginCacheUpdate();
  ASSERT_NE(group_.Get("/Rc/kept.bmp", RcType::kTex), nullptr);
  group_.EndCacheUpdate();
  EXPECT_NE(group_.Find("/Rc/kept.bmp"), nullptr);
  EXPECT_EQ(group_.Find("/Rc/dropped.bmp"), nullptr);
  RcBase* again = Add("/Rc/dropped.bmp");
  EXPECT_EQ(group_.Find("/Rc/dropped.bmp"), again);
}

TEST_F(RcGroupIndexTest, AMemberRenamedAfterJoiningLeavesTheIndexCleanly) {
  RcBase* renamed = Add("/Rc/old.bmp");
  renamed->SetName("/Rc/new.bmp");
  EXPECT_EQ(group_.Find("/Rc/old.bmp"), nullptr);  // the exact name no longer matches
  group_.BeginCacheUpdate();
  group_.EndCacheUpdate();  // nothing marked: the renamed member goes
  EXPECT_EQ(deletions_, 1);
  RcBase* fresh = Add("/Rc/old.bmp");
  EXPECT_EQ(group_.Find("/Rc/old.bmp"), fresh);
}

}  // namespace
