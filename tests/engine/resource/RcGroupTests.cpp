// Resource groups: finding members by name and by type, lists from a
// description, removal and replacement, and what the group warns about.
#include <gtest/gtest.h>

#include "PsrRd.h"
#include "RcGroup.h"
#include "RcTex.h"
#include "ResourceTestSupport.h"
#include "TestResources.h"

namespace {

// Each test starts the kernel after the base setup and gets an empty group named "Test" plus a
// counter of how many added members have been deleted.
class RcGroupTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    Start();
  }
  // Adds a counted resource and answers it.
  RcBase* Add(const std::string& name, u16 type = RcType::kTex) {
    // The counter is the fixture's deletions_, which the removal and replacement tests read to see
    // which members the group deleted.
    RcBase* rc = new CountedRc(name, type, &deletions_);
    group_.Add(rc);
    return rc;
  }
  int deletions_ = 0;
  // Members are destroyed in reverse order of declaration, so group_ goes before deletions_ and
  // the counter still exists while the group's members are deleted.
  RcGroup group_{"Test"};
};

TEST_F(RcGroupTest, FindsMembersByExactNameAndByTypeAndIndex) {
  RcBase* a = Add("/Rc/a.bmp");
  RcBase* model = Add("/Rc/m.mdl", RcType::kMdl);
  RcBase* b = Add("/Rc/b.bmp");
  EXPECT_EQ(group_.Find("/Rc/a.bmp"), a);
  EXPECT_EQ(group_.Find("/rc/A.BMP"), nullptr);  // names compare with letter case
  // Indexes count only members of the asked type, in the order they were added: the model added
  // between a and b does not take texture index 1, so b is index 1 and index 2 is past the end.
  EXPECT_EQ(group_.Find(RcType::kTex, 0), a);
  EXPECT_EQ(group_.Find(RcType::kTex, 1), b);
  EXPECT_EQ(group_.Find(RcType::kTex, 2), nullptr);
  EXPECT_EQ(group_.Find(RcType::kMdl, 0), model);

  RcGpInfo info;
  info.Add(RcInfo("/Rc/b.bmp", RcType::kTex));
  info.Add(RcInfo("/Rc/missing.bmp", RcType::kTex));
  info.Add(RcInfo("/Rc/a.bmp", RcType::kTex));
  std::vector<RcBase*> list = {model};
  // GetRcList appends rather than replacing: model stays first, then one entry per description
  // item in its order, with nullptr for the name no member has.
  group_.GetRcList(&list, &info);
  EXPECT_EQ(list, (std::vector<RcBase*>{model, b, nullptr, a}));

  // CheckName is false even for the group's own name.
  EXPECT_FALSE(group_.CheckName("Test"));  // the manager finds groups by its own key
  EXPECT_EQ(group_.GetName(), "Test");
  EXPECT_FALSE(group_.IsReused());
}

TEST_F(RcGroupTest, RemoveDeletesOneMemberAndRemoveAllEveryOne) {
  Add("/Rc/a.bmp");
  Add("/Rc/b.bmp");
  Add("/Rc/c.bmp");
  EXPECT_TRUE(group_.Remove("/Rc/b.bmp"));
  EXPECT_EQ(deletions_, 1);
  // A second removal of the same name finds nothing, answers false and deletes nothing, so
  // deletions_ stays 1 and two members remain.
  EXPECT_FALSE(group_.Remove("/Rc/b.bmp"));
  EXPECT_EQ(group_.Count(), 2u);
  // RemoveAll deletes the two that are left, bringing the count to 3.
  group_.RemoveAll();
  EXPECT_EQ(deletions_, 3);
  EXPECT_EQ(group_.Count(), 0u);
}

TEST_F(RcGroupTest, ChangeReplacesTheMemberOfTheNameInItsPlace) {
  Add("/Rc/a.bmp");
  Add("/Rc/b.bmp");
  Add("/Rc/c.bmp");
  int new_deletions = 0;
  RcBase* replacement = new CountedRc("/Rc/b.bmp", RcType::kTex, &new_deletions);
  // The old member of that name is deleted (deletions_ becomes 1), and the replacement takes its
  // position, so it is texture index 1.
  EXPECT_TRUE(group_.Chg(replacement));
  EXPECT_EQ(deletions_, 1);
  EXPECT_EQ(group_.Find(RcType::kTex, 1), replacement);  // the old one's place

  // A stack object: if the group took it, the group would later delete memory it does not own.
  CountedRc stranger("/Rc/z.bmp", RcType::kTex, nullptr);
  EXPECT_FALSE(group_.Chg(&stranger));   // not taken: it stays the caller's
  EXPECT_TRUE(group_.Chg(replacement));  // already in its place: nothing is deleted
  EXPECT_EQ(new_deletions, 0);
  EXPECT_EQ(group_.Find("/Rc/b.bmp"), replacement);
}

TEST_F(RcGroupTest, GetLoadsOnceAndADescriptionStopsAtItsFirstMissingFile) {
  WriteBytes("Rc/Tex/a.bmp", imagewrite::Bmp(imagewrite::Solid(2, 2, 0xFFFFFFFF)));
  WriteBytes("Rc/Tex/c.bmp", imagewrite::Bmp(imagewrite::Solid(2, 2, 0xFFFFFFFF)));
  // The first Get loads the file and adds it. The second Get answers the same pointer without
  // loading again.
  RcBase* a = group_.Get("/Rc/Tex/a.bmp", RcType::kTex);
  ASSERT_NE(dynamic_cast<RcTex*>(a), nullptr);
  EXPECT_EQ(group_.Get("/Rc/Tex/a.bmp", RcType::kTex), a);

  RcGpInfo info;
  info.Add(RcInfo("/Rc/Tex/a.bmp", RcType::kTex));
  info.Add(RcInfo("/Rc/Tex/b.bmp", RcType::kTex));
  info.Add(RcInfo("/Rc/Tex/c.bmp", RcType::kTex));
  // Adding from a description stops at b, which has no file, and answers false. a was already
  // present, so the count stays 1.
  EXPECT_FALSE(group_.Add(&info));
  EXPECT_EQ(group_.Count(), 1u);  // c was never asked for
  EXPECT_EQ(NewErrors(),
            (std::vector<std::string>{"file open failure : /Rc/Tex/b.bmp", "file loading failure (/Rc/Tex/b.bmp)"}));
}

TEST_F(RcGroupTest, TypesTheEngineCannotMakeAreReportedAndNotAdded) {
  // A vertex-buffer type and the unknown type 99 each give nullptr and one warning line, and
  // neither is added.
  EXPECT_EQ(group_.Get("/Rc/a.vb", RcType::kVB), nullptr);
  EXPECT_EQ(group_.Get("/Rc/a.x", 99), nullptr);
  EXPECT_EQ(NewErrors(), (std::vector<std::string>{"Memory allocation failure. Alternative RC selected. (/Rc/a.vb)",
                                                   "Memory allocation failure. Alternative RC selected. (/Rc/a.x)"}));
  EXPECT_EQ(group_.Count(), 0u);
}

TEST_F(RcGroupTest, DestroyingAGroupInACacheUpdateWarns) {
  Add("/Rc/a.bmp");
  group_.BeginCacheUpdate();
  // Destroy still deletes the member during a cache update, but it also writes the warning line.
  group_.Destroy();
  EXPECT_EQ(deletions_, 1);
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"RcGroup : Cache Update Error"});
}

TEST_F(RcGroupTest, CreateTakesTheNameFromText) {
  RcGroup group;
  // Create takes a non-const char pointer, so the name is a writable array rather than a literal.
  char name[] = "Loading";
  EXPECT_TRUE(group.Create(name));
  EXPECT_EQ(group.GetName(), "Loading");
}

}  // namespace
