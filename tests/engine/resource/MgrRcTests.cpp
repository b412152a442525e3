// The resource manager: its default group, fall-backs to the default
// texture and the fatal end without one, group ownership, and cache updates
// (what was asked for before, during and after an update, and what
// survives its end).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "Kernel.h"
#include "MgrRc.h"
#include "PsrRd.h"
#include "RcTex.h"
#include "ResourceTestSupport.h"
#include "TestResources.h"
#include "platform/win/queue.h"

namespace {

class MgrRcTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    Start();
  }
  static MgrRc* Mgr() { return MgrRc::GetInst(); }
  static void WriteTexture(const std::string& path) {
    WriteBytes(path, imagewrite::Bmp(imagewrite::Solid(2, 2, 0xFF808080)));
  }
};

TEST_F(MgrRcTest, StartsWithTheDefaultTextureInItsOwnGroup) {
  RcGroup* defaults = Mgr()->FindGp(MgrRc::kDefaultGroup);
  ASSERT_NE(defaults, nullptr);
  RcBase* texture = Mgr()->GetDefRc(RcType::kTex);
  ASSERT_NE(dynamic_cast<RcTex*>(texture), nullptr);
  EXPECT_EQ(texture->GetName(), "/Rc/Mdl/default.jpg");
  EXPECT_EQ(defaults->Find("/Rc/Mdl/default.jpg"), texture);
  RcBase* model = Mgr()->GetDefRc(RcType::kMdl);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetName(), "/Rc/Mdl/default.mdl");
  EXPECT_EQ(defaults->Count(), 2u);
  EXPECT_EQ(Mgr()->GetDefRc(RcType::kSkin), nullptr);
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(MgrRcTest, AMissingTextureGivesTheDefaultAfterThreeWarningsInOrder) {
  RcBase* got = Mgr()->GetRc("Effect", "/Rc/Effect/missing.bmp", RcType::kTex);
  EXPECT_EQ(got, Mgr()->GetDefRc(RcType::kTex));
  EXPECT_EQ(NewErrors(), (std::vector<std::string>{"file open failure : /Rc/Effect/missing.bmp",
                                                   "file loading failure (/Rc/Effect/missing.bmp)",
                                                   "cannot find /Rc/Effect/missing.bmp : default rc selected"}));
  RcGroup* effect = Mgr()->FindGp("Effect");
  ASSERT_NE(effect, nullptr);      // made on demand
  EXPECT_EQ(effect->Count(), 0u);  // the default does not join it
  // So the next request loads and warns again.
  MarkErrors();
  EXPECT_EQ(Mgr()->GetRc("Effect", "/Rc/Effect/missing.bmp", RcType::kTex), got);
  EXPECT_EQ(NewErrors().size(), 3u);
  EXPECT_FALSE(DrainQuit());
}

TEST_F(MgrRcTest, ATypeWithoutADefaultEndsTheProgram) {
  struct Case {
    const char* name;
    u16 type;
    std::string path;
    std::vector<std::string> before;  // what the failed load reports first
  } cases[] = {
      {"a skin", RcType::kSkin, "/Rc/Mdl/missing.skn",
       {"file open failure : /Rc/Mdl/missing.skn", "file loading failure (/Rc/Mdl/missing.skn)"}},
      {"a skeleton", RcType::kBone, "/Rc/Mdl/missing.bon",
       {"file open failure : /Rc/Mdl/missing.bon", "file loading failure (/Rc/Mdl/missing.bon)"}},
      {"a tree model", RcType::kTre, "/Rc/Mdl/missing.tre",
       {"file loading failure (/Rc/Mdl/missing.tre)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkErrors();
    EXPECT_EQ(Mgr()->GetRc("Entity", c.path, c.type), nullptr);
    std::vector<std::string> expected = c.before;
    expected.push_back("cannot find " + c.path + " : default rc does not exist. shut down system.");
    EXPECT_EQ(NewErrors(), expected);
    EXPECT_EQ(plat::win::RunMessageLoop(), -1);
  }
}

TEST_F(MgrRcTest, WithoutTheDefaultTextureTheManagerCannotStart) {
  Kernel::Uninit();
  std::filesystem::remove("Rc/Mdl/default.jpg");
  DrainQuit();
  ASSERT_TRUE(Kernel::Init(nullptr));
  std::vector<std::string> errors = ErrLines();
  const std::vector<std::string> expected = {"file open failure : /Rc/Mdl/default.jpg",
                                             "file loading failure (/Rc/Mdl/default.jpg)",
                                             "cannot find default object"};
  ASSERT_GE(errors.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(errors.end() - 3, errors.end()), expected);
  const std::vector<std::string> log = LogLines();
  EXPECT_EQ(std::count(log.begin(), log.end(), "[MgrRc] created."), 0);
  EXPECT_EQ(plat::win::RunMessageLoop(), -1);
  EXPECT_FALSE(std::filesystem::exists("Rc/Mdl/default.jpg"));
}

TEST_F(MgrRcTest, AddingAGroupOfAHeldNameKeepsTheHeldOne) {
  RcGroup* first = Mgr()->AddGp(new RcGroup("A"));
  RcGroup* second = Mgr()->AddGp(new RcGroup("A"));  // deleted: the sanitizer build would see a leak
  EXPECT_EQ(second, first);
  EXPECT_EQ(Mgr()->AddGp(first), first);  // handed in again: still held, not deleted
  EXPECT_EQ(Mgr()->AddGp("A"), first);
  RcGroup* made = Mgr()->AddGp("B");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "B");
  EXPECT_EQ(Mgr()->FindGp("B"), made);
  EXPECT_TRUE(NewErrors().empty());

  EXPECT_EQ(Mgr()->AddGp(static_cast<RcGroup*>(nullptr)), nullptr);
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"cannot add new RcGroup : "});
  EXPECT_TRUE(DrainQuit());
}

TEST_F(MgrRcTest, CallsOnAbsentGroupsAnswerNothingAndSayNothing) {
  CountedRc rc("/Rc/a.bmp", RcType::kTex, nullptr);
  EXPECT_EQ(Mgr()->FindGp("None"), nullptr);
  EXPECT_EQ(Mgr()->FindRc("None", "/Rc/a.bmp", RcType::kTex), nullptr);
  EXPECT_FALSE(Mgr()->RemoveGp("None"));
  EXPECT_FALSE(Mgr()->RemoveRc("None", "/Rc/a.bmp"));
  EXPECT_FALSE(Mgr()->ChgRc("None", &rc));
  EXPECT_EQ(Mgr()->BeginCacheUpdate("None"), nullptr);
  EXPECT_EQ(Mgr()->EndCacheUpdate("None"), nullptr);
  EXPECT_EQ(Mgr()->FindGp("None"), nullptr);  // none of them made it
  EXPECT_TRUE(NewErrors().empty());
  EXPECT_FALSE(DrainQuit());
}

TEST_F(MgrRcTest, FindRcNeverLoads) {
  WriteTexture("Rc/Tex/a.bmp");
  Mgr()->AddGp("Map");
  EXPECT_EQ(Mgr()->FindRc("Map", "/Rc/Tex/a.bmp", RcType::kTex), Mgr()->GetDefRc(RcType::kTex));
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"cannot find /Rc/Tex/a.bmp : default rc selected"});
  EXPECT_EQ(Mgr()->FindGp("Map")->Count(), 0u);
  RcBase* loaded = Mgr()->GetRc("Map", "/Rc/Tex/a.bmp", RcType::kTex);
  EXPECT_EQ(Mgr()->FindRc("Map", "/Rc/Tex/a.bmp", RcType::kTex), loaded);
}

TEST_F(MgrRcTest, RemovingAGroupDeletesItsResources) {
  int deletions = 0;
  Mgr()->AddGp("Dwarf")->Add(new CountedRc("/Rc/a.bmp", RcType::kTex, &deletions));
  Mgr()->AddGp("Dwarf")->Add(new CountedRc("/Rc/b.bmp", RcType::kTex, &deletions));
  EXPECT_TRUE(Mgr()->RemoveRc("Dwarf", "/Rc/a.bmp"));
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(Mgr()->RemoveGp("Dwarf"));
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(Mgr()->FindGp("Dwarf"), nullptr);
}

TEST_F(MgrRcTest, ResetRemovesTheDefaultsForGood) {
  Mgr()->Reset();
  EXPECT_EQ(Mgr()->GetDefRc(RcType::kTex), nullptr);
  EXPECT_EQ(Mgr()->FindGp(MgrRc::kDefaultGroup), nullptr);
  // A missing texture now has nothing to fall back to.
  EXPECT_EQ(Mgr()->GetRc("Dwarf", "/Rc/missing.bmp", RcType::kTex), nullptr);
  EXPECT_EQ(NewErrors().back(), "cannot find /Rc/missing.bmp : default rc does not exist. shut down system.");
  EXPECT_TRUE(DrainQuit());
}

TEST_F(MgrRcTest, ACacheUpdateBeginsAndEndsOnce) {
  RcGroup* small = Mgr()->AddGp("Small");
  EXPECT_EQ(Mgr()->EndCacheUpdate("Small"), nullptr);  // not in an update: nothing deleted
  EXPECT_EQ(Mgr()->BeginCacheUpdate("Small"), small);
  EXPECT_TRUE(small->IsCacheUpdateNow());
  EXPECT_EQ(Mgr()->BeginCacheUpdate("Small"), nullptr);
  EXPECT_EQ(Mgr()->EndCacheUpdate("Small"), small);
  EXPECT_FALSE(small->IsCacheUpdateNow());
  EXPECT_EQ(Mgr()->EndCacheUpdate("Small"), nullptr);
}

TEST_F(MgrRcTest, RemovingAGroupInTheMiddleOfAnUpdateWarns) {
  Mgr()->AddGp("Big");
  Mgr()->BeginCacheUpdate("Big");
  EXPECT_TRUE(Mgr()->RemoveGp("Big"));
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"RcGroup : Cache Update Error"});
}

// When each resource is asked for, relative to one cache update of the
// group, and whether it is still there when the update ends.
struct CacheRow {
  const char* name;
  bool before;
  bool during;
  bool survives;
};

const CacheRow kCacheRows[] = {
    {"/Rc/Tex/before.bmp", true, false, false},
    {"/Rc/Tex/before_and_during.bmp", true, true, true},
    {"/Rc/Tex/during_only.bmp", false, true, true},
    {"/Rc/Tex/never.bmp", false, false, false},
};

TEST_F(MgrRcTest, TheEndOfACacheUpdateKeepsOnlyWhatWasAskedForDuringIt) {
  for (const CacheRow& row : kCacheRows) WriteTexture(std::string(row.name).substr(1));
  std::map<std::string, RcBase*> first;
  for (const CacheRow& row : kCacheRows) {
    if (row.before) first[row.name] = Mgr()->GetRc("Small", row.name, RcType::kTex);
  }
  // Models bring their textures: one asked for during the update keeps its
  // texture (asked for again by the model), one that is not loses both.
  RcGroup* small = Mgr()->FindGp("Small");
  small->Add(new NeedsTextureRc("/Rc/Mdl/kept.mdl", small, "/Rc/Tex/kept_skin.bmp"));
  small->Add(new NeedsTextureRc("/Rc/Mdl/gone.mdl", small, "/Rc/Tex/gone_skin.bmp"));
  WriteTexture("Rc/Tex/kept_skin.bmp");
  WriteTexture("Rc/Tex/gone_skin.bmp");
  small->Get("/Rc/Tex/kept_skin.bmp", RcType::kTex);
  small->Get("/Rc/Tex/gone_skin.bmp", RcType::kTex);

  ASSERT_EQ(Mgr()->BeginCacheUpdate("Small"), small);
  for (const CacheRow& row : kCacheRows) {
    if (row.during) Mgr()->GetRc("Small", row.name, RcType::kTex);
  }
  Mgr()->GetRc("Small", "/Rc/Mdl/kept.mdl", RcType::kMdl);
  int added_deletions = 0;
  small->Add(new CountedRc("/Rc/added.bmp", RcType::kTex, &added_deletions));  // added during: marked
  ASSERT_EQ(Mgr()->EndCacheUpdate("Small"), small);

  for (const CacheRow& row : kCacheRows) {
    SCOPED_TRACE(row.name);
    RcBase* now = small->Find(row.name);
    EXPECT_EQ(now != nullptr, row.survives);
    if (row.survives && row.before) {
      EXPECT_EQ(now, first[row.name]);  // the same object, not loaded again
    }
  }
  EXPECT_NE(small->Find("/Rc/Mdl/kept.mdl"), nullptr);
  EXPECT_NE(small->Find("/Rc/Tex/kept_skin.bmp"), nullptr);
  EXPECT_EQ(small->Find("/Rc/Mdl/gone.mdl"), nullptr);
  EXPECT_EQ(small->Find("/Rc/Tex/gone_skin.bmp"), nullptr);
  EXPECT_NE(small->Find("/Rc/added.bmp"), nullptr);
  EXPECT_EQ(added_deletions, 0);
  EXPECT_TRUE(NewErrors().empty());

  // Every survivor's mark is clear, so the next update starts afresh.
  RcGpInfo everything;
  for (const CacheRow& row : kCacheRows) everything.Add(RcInfo(row.name, RcType::kTex));
  std::vector<RcBase*> members;
  small->GetRcList(&members, &everything);
  for (RcBase* rc : members) {
    if (rc != nullptr) {
      EXPECT_FALSE(rc->IsUsed());
    }
  }

  // After the update a request loads what went, as any request does.
  RcBase* again = Mgr()->GetRc("Small", "/Rc/Tex/before.bmp", RcType::kTex);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(small->Find("/Rc/Tex/before.bmp"), again);
  EXPECT_FALSE(again->IsUsed());  // no update, no mark
}

TEST_F(MgrRcTest, ThePoolFallbackNameFindsTheDemoDataDefaultTexture) {
  // The installation's picture, asked for with a capital D as the texture pool does.
  std::filesystem::copy_file(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Mdl/default.jpg", "Rc/Mdl/default.jpg",
                             std::filesystem::copy_options::overwrite_existing);
  RcTex* fallback = dynamic_cast<RcTex*>(Mgr()->GetRc("Dwarf", "/Rc/Mdl/Default.jpg", RcType::kTex));
  ASSERT_NE(fallback, nullptr);
  EXPECT_NE(fallback, Mgr()->GetDefRc(RcType::kTex));  // its own resource in its own group
  EXPECT_EQ(fallback->GetWidth(), 64u);
  EXPECT_EQ(fallback->GetHeight(), 64u);
  EXPECT_TRUE(NewErrors().empty());
}

}  // namespace
