// The effect catalogue (entries and their link files) and effect sets
// (records that follow a bone or stand at a point, their lives, removal).
#include <gtest/gtest.h>

#include <filesystem>

#include "AniDesc.h"
#include "ConfigTestSupport.h"
#include "EmitterPoint.h"
#include "ItemWriters.h"
#include "Kernel.h"
#include "ModelWriters.h"
#include "PsrIni.h"
#include "RcBone.h"
#include "catalogue/EffectDic.h"
#include "catalogue/EffectSet.h"

namespace {

// The fixture writes the effect description and its link files under Rc/ before each catalogue
// load; WriteEtx, MarkErrors, DrainQuit and NewErrors come from EngineTest.
class EffectCatalogueTest : public EngineTest {
 protected:
  // Entries 0 to entries-1 get the numbers 100+n, and every entry points at Body.lnk except entry
  // 1, which takes brokenFile when one is given. For example, WriteList(3, "Short.lnk") gives 100
  // to Body.lnk, 101 to Short.lnk and 102 to Body.lnk, so the bad file is met after one good
  // entry.
  void WriteList(int entries, const std::string& brokenFile = "") {
    itemwrite::IniDoc doc;
    for (int n = 0; n < entries; ++n) itemwrite::AddEffectList(doc, n, 100 + n, n == 1 && !brokenFile.empty() ? brokenFile : "Body.lnk");
    WriteEtx("Rc/EffectDesc.ini", doc.Text());
  }
  // Link files go under Rc/Sfx/, the folder where the names in the list are looked up, as the
  // "../Outside.lnk" case below shows.
  static void WriteLink(const std::string& name, const modelwrite::Bytes& bytes) {
    modelwrite::WriteFile("Rc/Sfx/" + name, bytes);
  }
};

// Three entries share Body.lnk, so entry 2 carries its own number 102 but the bone 3, rate 20 and
// translation (1, 2, 3) read from that file. Get takes an index and returns null from Count()
// upward.
TEST_F(EffectCatalogueTest, EntriesReadTheirLinkFiles) {
  WriteLink("Body.lnk", itemwrite::EffectLinkBytes(3, 20, itemwrite::Translation(1, 2, 3)));
  WriteList(3);
  EffectDic dic;
  ASSERT_TRUE(dic.Load());
  ASSERT_EQ(dic.Count(), 3u);
  const EffectLink* link = dic.Get(2);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->dwNumber, 102u);
  EXPECT_EQ(link->wBone, 3);
  EXPECT_EQ(link->wRate, 20);
  ASSERT_NE(link->pOffset, nullptr);
  // Row 3 holds the translation, so m[3][2] is its z, the 3 of (1, 2, 3).
  EXPECT_FLOAT_EQ(link->pOffset->m[3][2], 3.0f);
  EXPECT_EQ(dic.Get(3), nullptr);  // past the end: no entry, not a stray read
  EXPECT_EQ(dic.Get(1000), nullptr);
  dic.Clear();
  EXPECT_EQ(dic.Count(), 0u);
}

// Only index 1 is written, so reading stops at once at the missing index 0: Load still succeeds,
// with no entries.
TEST_F(EffectCatalogueTest, TheListEndsAtTheFirstMissingIndex) {
  WriteLink("Body.lnk", itemwrite::EffectLinkBytes(0, 30, modelwrite::kIdentity));
  itemwrite::IniDoc doc;
  itemwrite::AddEffectList(doc, 1, 5, "Body.lnk");  // no entry 0
  WriteEtx("Rc/EffectDesc.ini", doc.Text());
  EffectDic dic;
  EXPECT_TRUE(dic.Load());
  EXPECT_EQ(dic.Count(), 0u);
}

// With no description file Load fails, but unlike the bad link files below, no quit is requested.
TEST_F(EffectCatalogueTest, AMissingDescriptionIsRefusedQuietly) {
  EffectDic dic;
  EXPECT_FALSE(dic.Load());
  EXPECT_FALSE(DrainQuit());
}

// The three cases are a missing file, a 67-byte file of zeros that is too short to be a link, and
// a path that climbs out of Rc/Sfx. Rc/Outside.lnk does exist, yet it is reported as not found, so
// the ".." is not followed.
TEST_F(EffectCatalogueTest, BadLinkFilesAreCriticalErrors) {
  WriteLink("Body.lnk", itemwrite::EffectLinkBytes(0, 30, modelwrite::kIdentity));
  WriteLink("Short.lnk", modelwrite::Bytes(67, 0));
  modelwrite::WriteFile("Rc/Outside.lnk", itemwrite::EffectLinkBytes(0, 30, modelwrite::kIdentity));
  const struct {
    const char* file;
    const char* message;
  } cases[] = {{"Missing.lnk", "Effect Index : Cannot find Missing.lnk"},
               {"Short.lnk", "Effect Index : Short.lnk is not a link file"},
               {"../Outside.lnk", "Effect Index : Cannot find ../Outside.lnk"}};
  // Each pass rewrites the list. MarkErrors comes before the load so that NewErrors returns only
  // this pass's errors, and the last of them must name the file.
  for (const auto& c : cases) {
    WriteList(3, c.file);
    MarkErrors();
    EffectDic dic;
    EXPECT_FALSE(dic.Load()) << c.file;
    EXPECT_TRUE(DrainQuit()) << c.file;
    const auto errors = NewErrors();
    ASSERT_FALSE(errors.empty()) << c.file;
    EXPECT_NE(errors.back().find(c.message), std::string::npos) << errors.back();
  }
}

// A set whose effects finish when told to, and which records what it updated.
class ScriptedSet : public EffectSet {
 public:
  // Every matrix handed to UpdateEffect, in call order, so a caller can tell which records were
  // updated and where.
  std::vector<Mat4x4> matrices;
  bool finishingNow_ = false;  // every effect answers that it has finished

 protected:
  // The matrix is recorded before the base update, so each call is counted even when the effect
  // then reports that it has finished.
  bool UpdateEffect(CharSfx& effect, float elapsed, const Mat4x4& matrix, const Vec3D& position) override {
    matrices.push_back(matrix);
    const bool alive = EffectSet::UpdateEffect(effect, elapsed, matrix, position);
    return alive && !finishingNow_;
  }

 public:
  // Exposes the protected Update, passing a zero vector as its third argument.
  void Step(float elapsed, const Vec3D& position, EffectHost* host) { Update(elapsed, position, Vec3D(), host); }
};

// GetEffectSkeleton returns the skeleton field, which starts null; the "moves nothing" check below
// relies on that.
class FakeHost : public EffectHost {
 public:
  RcBone* skeleton = nullptr;
  Vec3D pos;
  RcBone* GetEffectSkeleton() override { return skeleton; }
  Vec3D GetEffectPos() override { return pos; }
};

// AddAt takes an effect id, a rate, a life and a point. Each update spends one unit of life: after
// one step the records with life 1 and life 0 are gone, the one with life 3 has 2 left, and two
// more steps empty the set.
TEST_F(EffectCatalogueTest, WorldRecordsLiveTheirCountOfUpdates) {
  PsrIni desc;
  ScriptedSet set;
  ASSERT_TRUE(set.Create(&desc));
  ASSERT_TRUE(set.AddAt(7, 30, 1, Vec3D(1, 2, 3)));
  ASSERT_TRUE(set.AddAt(8, 0, 3, Vec3D()));  // rate 0: the default pace, not a division by zero
  ASSERT_TRUE(set.AddAt(9, 30, 0, Vec3D()));  // no life: one update, never 65535
  EXPECT_TRUE(set.Has(7));
  set.Step(0.1f, Vec3D(), nullptr);
  EXPECT_FALSE(set.Has(7));
  EXPECT_FALSE(set.Has(9));
  EXPECT_TRUE(set.Has(8));
  // Record 8 was added second, but it is now at index 0, so removing records closes the gap and
  // keeps their order.
  EXPECT_EQ(set.GetRec(0)->wBoneOrLife, 2);
  set.Step(0.1f, Vec3D(), nullptr);
  set.Step(0.1f, Vec3D(), nullptr);
  EXPECT_EQ(set.Count(), 0u);
}

// With a host the life of 100 is left untouched, and with finishingNow_ both records leave on the
// next step, whatever their life and whether or not there is a host.
TEST_F(EffectCatalogueTest, FinishedEffectsLeaveTheSet) {
  ScriptedSet set;
  set.AddAt(1, 30, 100, Vec3D());
  set.AddLinked(2, 30, 0, nullptr);
  FakeHost host;
  set.Step(0.1f, Vec3D(), &host);
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_EQ(set.GetRec(0)->wBoneOrLife, 100);  // a character's set does not count down
  set.finishingNow_ = true;
  set.Step(0.1f, Vec3D(), nullptr);
  EXPECT_EQ(set.Count(), 0u);
}

// Remove(id, bone) drops only the first of the two identical records. It returns true even when
// nothing matches, so its result does not tell whether a record went.
TEST_F(EffectCatalogueTest, RemoveTakesTheFirstMatchOnly) {
  EffectSet set;
  set.AddLinked(4, 30, 2, nullptr);
  set.AddLinked(4, 30, 2, nullptr);
  set.AddLinked(4, 30, 3, nullptr);
  EXPECT_TRUE(set.Remove(4, 2));
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_TRUE(set.Remove(5, 2));  // nothing matches: nothing happens
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_TRUE(set.Has(4));
  set.Clear();
  EXPECT_FALSE(set.Has(4));
}

// A one-bone skeleton is loaded from bytes and posed at the character's place (100, 0, 0); boneAt
// is the bone's translation in that pose.
TEST_F(EffectCatalogueTest, LinkedRecordsFollowTheirBoneAndSkipBonesTheSkeletonLacks) {
  RcBone skeleton;
  modelwrite::Skeleton stored;
  stored.frames = 1;
  modelwrite::BoneRec root;
  root.name = "Root";
  root.track.animated = false;
  // A quarter turn about z, so that the offset tells whether it is taken in
  // the bone's axes (x becomes y, y becomes -x) or the character's.
  root.track.local = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  stored.bones.push_back(root);
  const modelwrite::Bytes bytes = modelwrite::SkeletonBytes(stored);
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  skeleton.SetName("/Rc/test.bon");
  ASSERT_TRUE(skeleton.Load(in));
  AniDesc pose;
  pose.vPos = Vec3D(100, 0, 0);
  ASSERT_TRUE(skeleton.Update(0.0f, &pose));
  const Vec3D boneAt = skeleton.GetBone(0)->GetTM()->GetRow(3);

  ScriptedSet set;
  // Under the quarter turn the bone's y axis points along -x, so this offset (0, 1, 0) moves the
  // effect by -1 in x: the first record is expected at boneAt.x - 100 - 1.
  Mat4x4 offset;
  offset.SetRow(3, Vec3D(0, 1, 0));
  set.AddLinked(1, 30, 0, &offset);
  set.AddLinked(2, 30, 0, nullptr);   // identity offset of its own
  set.AddLinked(3, 30, 40, nullptr);  // no bone 40
  // A record given no offset owns an identity matrix, and pMatrix points at it.
  ASSERT_NE(set.GetRec(1)->pOwnMatrix, nullptr);
  EXPECT_EQ(set.GetRec(1)->pMatrix, set.GetRec(1)->pOwnMatrix.get());
  FakeHost host;
  host.skeleton = &skeleton;
  host.pos = Vec3D(100, 0, 0);
  set.Step(0.1f, host.pos, &host);
  ASSERT_EQ(set.matrices.size(), 2u);  // the record of bone 40 waits
  const Vec3D first = set.matrices[0].GetRow(3), second = set.matrices[1].GetRow(3);
  EXPECT_NEAR(second.x, boneAt.x - 100, 1e-3);  // relative to the character
  EXPECT_NEAR(second.y, boneAt.y, 1e-3);
  EXPECT_NEAR(first.x, boneAt.x - 100 - 1, 1e-3) << "the offset turns with the bone";
  EXPECT_NEAR(first.y, boneAt.y, 1e-3);
  // The record of bone 40 is skipped but kept, so a later skeleton with that bone can still move
  // it.
  EXPECT_EQ(set.Count(), 3u);
  host.skeleton = nullptr;  // a character without a skeleton moves nothing
  set.matrices.clear();
  set.Step(0.1f, host.pos, &host);
  EXPECT_TRUE(set.matrices.empty());
}

// Effect 12 is described in DynamicEffect.ini with a point emitter file; a set created from that
// description loads the file for id 12 and the emitter's values. Id 13 is still added, with an
// empty effect, and Render runs over both.
TEST_F(EffectCatalogueTest, EffectsComeFromTheDynamicEffectDescription) {
  // The folder is made before Save writes the emitter file into it.
  std::filesystem::create_directories("Rc/Sfx");
  EmitterPoint spark;
  spark.SetTotalParticles(9);
  spark.SetBirthRate(3);
  spark.SetBirthSkip(0);
  spark.SetLife(20);
  ASSERT_TRUE(spark.Save("Rc/Sfx/Spark.eff"));
  itemwrite::IniDoc doc;
  itemwrite::AddDynamicEffect(doc, 12, "/Rc/Sfx/Spark.eff");
  WriteEtx("Rc/DynamicEffect.ini", doc.Text());
  PsrIni desc;
  ASSERT_TRUE(desc.Load(EffectSet::kDescFile));
  EffectSet set;
  set.Create(&desc);
  set.AddAt(12, 30, 5, Vec3D());
  set.AddAt(13, 30, 5, Vec3D());  // not described: an effect that shows nothing
  ASSERT_EQ(set.Count(), 2u);
  const CharSfx& described = *set.GetRec(0)->pEffect;
  ASSERT_TRUE(described.HasObject()) << "the described file is loaded";
  ASSERT_NE(described.GetEmitter(), nullptr);
  EXPECT_EQ(described.GetEmitter()->GetTotalParticles(), 9);
  EXPECT_EQ(described.GetEmitter()->GetBirthRate(), 3);
  EXPECT_EQ(described.GetEmitter()->GetLife(), 20);
  EXPECT_FALSE(set.GetRec(1)->pEffect->HasObject());
  set.Render(0.1f);
}

}  // namespace
