// The group's index by folded name: letter case still tells members apart,
// the first of a name in the group's order wins, and removal, replacement,
// cache updates and renamed members leave the index agreeing with the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RcGroup.h"
#include "RcTre.h"
#include "ResourceTestSupport.h"
#include "TestResources.h"

namespace {

// The fixture owns a group named "Index" whose members are CountedRc objects, so a test can count
// how many members the group deleted.
class RcGroupIndexTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    Start();
  }
  RcBase* Add(const std::string& name) {
    // The group takes ownership; the raw pointer is kept only to compare identities.
    RcBase* rc = new CountedRc(name, RcType::kTex, &deletions_);
    group_.Add(rc);
    return rc;
  }
  // This is declared before group_, so it outlives the group and still exists when the group
  // deletes its remaining members at teardown.
  int deletions_ = 0;
  RcGroup group_{"Index"};
};

TEST_F(RcGroupIndexTest, NamesThatDifferOnlyInCaseAreSeparateMembers) {
  RcBase* lower = Add("/Rc/tex.bmp");
  RcBase* upper = Add("/RC/TEX.BMP");
  EXPECT_EQ(group_.Find("/Rc/tex.bmp"), lower);
  EXPECT_EQ(group_.Find("/RC/TEX.BMP"), upper);
  // Folding the name only narrows the index search: Find still needs the exact spelling, so a
  // third spelling finds nothing.
  EXPECT_EQ(group_.Find("/rc/Tex.bmp"), nullptr);
  EXPECT_TRUE(group_.Remove("/RC/TEX.BMP"));
  EXPECT_EQ(group_.Find("/Rc/tex.bmp"), lower);
  EXPECT_EQ(group_.Find("/RC/TEX.BMP"), nullptr);
}

// Duplicate names are allowed; each Remove by that name deletes the earliest remaining one, and
// all three end up deleted.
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
  // Chg puts the replacement in the first namesake's slot and deletes only that one, which is why
  // it answers at type index 0 and deletions_ is 1.
  EXPECT_TRUE(group_.Chg(replacement));
  EXPECT_EQ(group_.Find("/Rc/a.bmp"), replacement);
  EXPECT_EQ(group_.Find(RcType::kTex, 0), replacement);
  EXPECT_EQ(deletions_, 1);
}

// 2000 members, then every even one removed, checks that hits, misses and the final count of 1000
// all stay consistent.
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
  // Only members fetched with Get between the begin and end of the update are marked and survive.
  ASSERT_NE(group_.Get("/Rc/kept.bmp", RcType::kTex), nullptr);
  group_.EndCacheUpdate();
  EXPECT_NE(group_.Find("/Rc/kept.bmp"), nullptr);
  EXPECT_EQ(group_.Find("/Rc/dropped.bmp"), nullptr);
  RcBase* again = Add("/Rc/dropped.bmp");
  EXPECT_EQ(group_.Find("/Rc/dropped.bmp"), again);
}

TEST_F(RcGroupIndexTest, AMemberRenamedAfterJoiningLeavesTheIndexCleanly) {
  RcBase* renamed = Add("/Rc/old.bmp");
  // The rename happens after joining, so the index still holds the old name and the group must
  // cope with that.
  renamed->SetName("/Rc/new.bmp");
  EXPECT_EQ(group_.Find("/Rc/old.bmp"), nullptr);  // the exact name no longer matches
  EXPECT_EQ(group_.Get("/Rc/new.bmp", RcType::kTex), renamed);
  group_.BeginCacheUpdate();
  // The member was fetched before the update began, so it stays unmarked and is deleted.
  group_.EndCacheUpdate();  // nothing marked: the renamed member goes
  EXPECT_EQ(deletions_, 1);
  EXPECT_EQ(group_.Find("/Rc/new.bmp"), nullptr);
  RcBase* fresh = Add("/Rc/old.bmp");
  EXPECT_EQ(group_.Find("/Rc/old.bmp"), fresh);
}

TEST_F(RcGroupIndexTest, AMemberIsFoundUnderTheNameItWasLastGivenInTheGroupsOrder) {
  const struct {
    const char* how;
    std::function<void(RcBase&)> rename;
  } ways[] = {
      {"SetName", [](RcBase& rc) { rc.SetName("/Rc/Mdl/new.tre"); }},
      {"a load of another file", [](RcBase& rc) { rc.Load(std::string("/Rc/Mdl/new.tre")); }},
      {"an assignment", [](RcBase& rc) { rc = CountedRc("/Rc/Mdl/new.tre", RcType::kNone, nullptr); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    // A fresh group for each way, so no way sees another's members.
    RcGroup group("Renames");
    auto* tree = new RcTre;
    tree->SetName("/Rc/Mdl/old.tre");
    group.Add(tree);
    RcBase* namesake = new CountedRc("/Rc/Mdl/new.tre", RcType::kTre, nullptr);
    group.Add(namesake);
    RcBase* last = new CountedRc("/Rc/Mdl/last.tre", RcType::kTre, nullptr);
    group.Add(last);

    // The tree was added first, so after the rename it must win over the namesake added later.
    way.rename(*tree);
    EXPECT_EQ(group.Find("/Rc/Mdl/old.tre"), nullptr);
    EXPECT_EQ(group.Find("/Rc/Mdl/new.tre"), tree);  // ahead of its namesake in the group
    // Renaming a later member to the same name must not let it overtake the tree.
    last->SetName("/Rc/Mdl/new.tre");
    EXPECT_EQ(group.Find("/Rc/Mdl/new.tre"), tree);
    EXPECT_EQ(group.Find("/Rc/Mdl/last.tre"), nullptr);
    // Each Remove deletes the current first holder of the name, handing it to the next in group
    // order: tree, then namesake, then last, then nothing.
    for (RcBase* next : {namesake, last, static_cast<RcBase*>(nullptr)}) {
      EXPECT_TRUE(group.Remove("/Rc/Mdl/new.tre"));
      EXPECT_EQ(group.Find("/Rc/Mdl/new.tre"), next);
    }
    EXPECT_EQ(group.Count(), 0u);
  }
}

}  // namespace
