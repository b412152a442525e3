// Emitter groups and the effect resource: the timeline, pacing, placing,
// loading by kind, and group files that name what is not there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "EffectFile.h"
#include "EffectTestSupport.h"
#include "EffectWriters.h"
#include "EmitterMultiple.h"
#include "RcEffect.h"
#include "SvrD3D.h"
#include "platform/gfx/recording.h"

namespace {

using effect_test::EffectTest;

// A point emitter that counts its ticks in its births (one a tick, a long life).
EmitterPoint* Counter() {
  // Created with new so that a group can hold it; a caller deletes it only when AddEmitterStack
  // refuses it. The life of 100000 means no birth is ever undone by a death within these tests.
  auto* point = new EmitterPoint;
  point->SetTotalParticles(1000);
  point->SetBirthRate(1);
  point->SetLife(100000);
  point->Create(nullptr);
  return point;
}

TEST_F(EffectTest, AGroupTicksItsChildrenInsideTheirWindowsForEachPass) {
  EmitterMultiple group;
  // Pass length 9 runs frames 0 to 9, so each pass is 10 calls and two passes make 20. The child
  // window 0 to 4 gives 5 births a pass, 10 in all.
  group.SetPassLength(9);
  group.SetRepeat(2);
  EmitterPoint* child = Counter();
  ASSERT_TRUE(group.AddEmitterStack(child, 0, 4));
  int calls = 0;
  while (group.Update(0.0f, nullptr) && calls < 100) ++calls;
  EXPECT_EQ(calls, 20);
  EXPECT_EQ(child->GetBorn(), 10);  // frames 0 to 4 of each pass
  EXPECT_FALSE(group.Update(0.0f, nullptr));
  // Reset restarts the child as well, so the first new tick brings its born count back to 1.
  group.Reset();
  EXPECT_TRUE(group.Update(0.0f, nullptr));
  EXPECT_EQ(child->GetBorn(), 1);

  EmitterMultiple never;
  // Unlike a single emitter, where repeat 0 runs for ever, a group with repeat 0 answers false on
  // its first Update.
  never.SetRepeat(0);
  EXPECT_FALSE(never.Update(0.0f, nullptr));
}

TEST_F(EffectTest, TheTimelineHoldsTwentyEntries) {
  EmitterMultiple group;
  // The twentieth entry is the last one accepted, and the twenty-first is refused with false.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(group.AddEmitterStack(Counter(), 0, 1));
  EmitterPoint* extra = Counter();
  EXPECT_FALSE(group.AddEmitterStack(extra, 0, 1));
  delete extra;  // refused, so still ours
  EXPECT_EQ(group.GetEntryCount(), 20u);
  EXPECT_EQ(group.GetPoints().size(), 20u);
}

// Writes a point child and a group naming it, then loads the group as an effect.
class GroupFileTest : public EffectTest {
 protected:
  // This child file has 4 particles. The group saved below names Child.eft but holds an
  // unconfigured child, so the loaded group showing 4 proves it read this file.
  void SetUp() override {
    EffectTest::SetUp();
    std::filesystem::create_directories(PathOf("Fx"));
    EmitterPoint child;
    child.Setname("Child.eft");
    child.SetTotalParticles(4);
    child.SetBirthRate(4);
    child.SetLife(50);
    ASSERT_TRUE(child.Save(PathOf("Fx/Child.eft").c_str()));
  }
  void SaveGroup(u32 extraEntries) {
    EmitterMultiple group;
    group.Setname("Group");
    group.SetPassLength(9);
    auto* child = new EmitterPoint;
    child->Setname("Child.eft");
    group.AddEmitterStack(child, 0, 9);
    // Each extra entry is a streak named nothing on disk, so loading has no file to read for it.
    for (u32 i = 0; i < extraEntries; ++i) group.AddEmitterStack(new EmitterStreak, 0, 9);
    ASSERT_TRUE(group.Save(PathOf("Fx/Group.eft").c_str()));
  }
};

TEST_F(GroupFileTest, AGroupFileLoadsItsChildrenAndSavesTheSameBytes) {
  SaveGroup(0);
  RcEffect effect;
  ASSERT_TRUE(effect.Load(std::string("/Fx/Group.eft")));
  ASSERT_NE(effect.GetGroup(), nullptr);
  ASSERT_EQ(effect.GetGroup()->GetPoints().size(), 1u);
  EXPECT_EQ(effect.GetGroup()->GetPoints()[0]->GetTotalParticles(), 4);
  // With update time 0, one 0.1 step ticks once, and the child's birth rate of 4 fills its pool of
  // 4 at once.
  effect.SetUpdateTime(0.0f);
  EXPECT_TRUE(effect.Update(0.1f, nullptr));
  EXPECT_EQ(effect.GetGroup()->GetPoints()[0]->GetBorn(), 4);
  EmitterMultiple again;
  ASSERT_TRUE(again.Load(PathOf("Fx/Group.eft").c_str()));
  ASSERT_TRUE(again.Save(PathOf("Fx/Again.eft").c_str()));
  // A load and re-save gives the same bytes back, so every field the group saves is read back.
  EXPECT_EQ(FileBytes("Fx/Group.eft"), FileBytes("Fx/Again.eft"));
}

TEST_F(GroupFileTest, EntriesWithoutTheirChildAreSkippedAndTooManyAreRefused) {
  SaveGroup(2);  // two streak entries whose children have no file
  std::vector<uint8_t> stored = FileBytes("Fx/Group.eft");
  std::vector<uint8_t> record = Tolm::effect_file::Decode(stored.data(), stored.size());
  // Drop the streak children from the list: the entries still name them.
  EmitterMultiple loaded;
  ASSERT_TRUE(loaded.Load(PathOf("Fx/Group.eft").c_str()));
  EXPECT_EQ(loaded.GetStreaks().size(), 2u);
  // The first 68 bytes are kept, the 4-byte count after them becomes 0, and the next 60 bytes (two
  // 30-byte names) are dropped. The entries still name streaks the list no longer holds.
  const size_t streakCount = 4 + 30 + 4 + 30;
  const u32 none = 0;
  std::vector<uint8_t> cut(record.begin(), record.begin() + static_cast<long>(streakCount));
  cut.insert(cut.end(), reinterpret_cast<const uint8_t*>(&none), reinterpret_cast<const uint8_t*>(&none) + 4);
  cut.insert(cut.end(), record.begin() + static_cast<long>(streakCount + 4 + 60), record.end());
  Write("Fx/Orphans.eft", Tolm::effect_file::Encode(cut.data(), cut.size()));
  ASSERT_TRUE(loaded.Load(PathOf("Fx/Orphans.eft").c_str()));
  EXPECT_TRUE(loaded.GetStreaks().empty());
  // The orphaned entries are skipped: a full pass of 10 ticks answers true, and Render runs with
  // no streaks at all.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(loaded.Update(0.0f, nullptr));  // one pass
  loaded.Render(0.0f);

  // An entry count beyond the timeline, and a cut file.
  std::vector<uint8_t> many = record;
  const u32 count = 21;
  // The entry count sits 24 bytes before the record's end; 21 is beyond the 20-entry timeline, so
  // Load fails.
  std::memcpy(&many[many.size() - 12 - 12], &count, 4);
  Write("Fx/Many.eft", Tolm::effect_file::Encode(many.data(), many.size()));
  EXPECT_FALSE(loaded.Load(PathOf("Fx/Many.eft").c_str()));
  // A record 3 bytes short fails both the group's Load and the resource's Load, and the resource
  // is left without an object.
  Write("Fx/Cut.eft", Tolm::effect_file::Encode(record.data(), record.size() - 3));
  EXPECT_FALSE(loaded.Load(PathOf("Fx/Cut.eft").c_str()));
  RcEffect effect;
  EXPECT_FALSE(effect.Load(std::string("/Fx/Cut.eft")));
  EXPECT_FALSE(effect.HasObject());
}

TEST_F(EffectTest, PacedUpdatesTickOnceTheIntervalIsExceeded) {
  struct Case {
    float step;
    std::vector<int> bornAfterCall;
  } cases[] = {{0.02f, {0, 1, 1, 2, 2, 3}}, {0.1f, {1, 2, 3, 4, 5, 6}}};
  for (const Case& c : cases) {
    std::filesystem::create_directories(PathOf("Fx"));
    EmitterPoint counter;
    counter.SetTotalParticles(100);
    counter.SetBirthRate(1);
    counter.SetLife(1000);
    // The directory is made and Counter.eft rewritten in each case, so both cases load the same
    // file.
    ASSERT_TRUE(counter.Save(PathOf("Fx/Counter.eft").c_str()));
    RcEffect effect;
    ASSERT_TRUE(effect.Load(std::string("/Fx/Counter.eft")));
    ASSERT_NE(effect.GetEmitter(), nullptr);
    for (size_t call = 0; call < c.bornAfterCall.size(); ++call) {
      EXPECT_TRUE(effect.Update(c.step, nullptr));
      EXPECT_EQ(effect.GetEmitter()->GetBorn(), c.bornAfterCall[call]) << "step " << c.step << " call " << call;
    }
  }
}

TEST_F(EffectTest, AFinishedEffectAnswersFalseFromThenOn) {
  std::filesystem::create_directories(PathOf("Fx"));
  EmitterPoint once;
  once.SetTotalParticles(1);
  once.SetBirthRate(1);
  once.SetLife(1);
  once.SetRepeat(1);
  ASSERT_TRUE(once.Save(PathOf("Fx/Once.eft").c_str()));
  RcEffect effect;
  ASSERT_TRUE(effect.Load(std::string("/Fx/Once.eft")));
  std::vector<bool> answers;
  for (int i = 0; i < 5; ++i) answers.push_back(effect.Update(0.1f, nullptr));
  // Life 1 and repeat 1: the second call's tick finishes the effect, and every later call answers
  // false until Reset revives it.
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false, false}));
  effect.Reset();
  EXPECT_TRUE(effect.Update(0.1f, nullptr));
}

TEST_F(EffectTest, EffectFilesOfNoObjectOrNoFile) {
  std::filesystem::create_directories(PathOf("Fx"));
  // Four bytes that make no object still load true. The empty effect answers true from Update and
  // Render issues no draw.
  Write("Fx/Seven.eft", {7, 0, 0, 0});
  RcEffect effect;
  EXPECT_TRUE(effect.Load(std::string("/Fx/Seven.eft")));
  EXPECT_FALSE(effect.HasObject());
  EXPECT_TRUE(effect.Update(1.0f, nullptr));
  plat::gfx::Recording* recording = plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  recording->Clear();
  effect.Render(0.0f);
  EXPECT_TRUE(recording->Draws().empty());
  // An empty path, a missing file and an empty file all fail to load.
  EXPECT_FALSE(effect.Load(std::string("")));
  EXPECT_FALSE(effect.Load(std::string("/Fx/Missing.eft")));
  Write("Fx/Empty.eft", {});
  EXPECT_FALSE(effect.Load(std::string("/Fx/Empty.eft")));
  // NewRc builds the resource class that matches the kind asked for.
  RcBase* made = RcBase::NewRc(RcType::kEffect);
  ASSERT_NE(dynamic_cast<RcEffect*>(made), nullptr);
  delete made;
  made = RcBase::NewRc(RcType::kAse);
  EXPECT_NE(dynamic_cast<RcASE*>(made), nullptr);
  delete made;
}

TEST_F(EffectTest, PlacedUpdatesTurnTheEffectToItsHeading) {
  RcEffect effect;
  const Vec3D position(5, 6, 7);
  // Heading (1, 0, 0) in mode 2 becomes a turn of −π/2 about y, with the position placed in row 3.
  EXPECT_TRUE(effect.Update(0.0f, nullptr, Vec3D(1, 0, 0), position, 2));
  Mat4x4 expected;
  expected.SetRotY(-1.5707963705062866f);
  expected.SetRow(3, position);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(effect.GetTransform().m[r][c], expected.m[r][c], 1e-6f);
  }
  // Mode 0 heads down and applies the matrix first; without one it is placed anyway.
  Mat4x4 lift;
  lift.SetTranslate(0, 100, 0);
  EXPECT_TRUE(effect.Update(0.0f, &lift, Vec3D(), position, 0));
  // In mode 0 the given matrix is applied first, so its lift of 100 plus the position's 6 gives y
  // 106. A null matrix and the unknown mode 7 still answer true.
  EXPECT_NEAR(effect.GetTransform().m[3][1], 106.0f, 1e-4f);
  EXPECT_TRUE(effect.Update(0.0f, nullptr, Vec3D(), position, 0));
  EXPECT_TRUE(effect.Update(0.0f, nullptr, Vec3D(), position, 7));
}

TEST_F(EffectTest, APlacedGroupWithAnAseModelStaysInPlaceOverManyFrames) {
  effectgen::AseModel model;
  model.objects.push_back(effectgen::Ring(1.0f, 2.0f, 4));
  auto* ase = new RcASE;
  ASSERT_TRUE(ase->ImportText(effectgen::AseText(model)));
  const Vec3D first = ase->GetObjects()[0]->GetVertices()[0].m_vPos;
  EmitterMultiple group;
  group.SetRepeat(1000);
  group.SetPassLength(10);
  group.AddEmitterStack(ase, 0, 10);
  group.AddEmitterStack(Counter(), 0, 10);
  const Vec3D where(30, 0, -20);
  // SetOrigin is repeated on each of 200 frames, yet the model's vertex moves only once by where,
  // never by a growing sum. The point child's origin move equals where as well.
  for (int frame = 0; frame < 200; ++frame) {
    group.SetOrigin(&where);
    group.Update(0.033f, nullptr);
  }
  EXPECT_EQ(ase->GetObjects()[0]->GetVertices()[0].m_vPos, first + where);
  EXPECT_EQ(group.GetPoints()[0]->GetOriginMov(), where);
}

// A model that moves by its own keys still stands where the group was put,
// also after the group starts over.
TEST_F(EffectTest, AGroupPlacedOnceKeepsItsAnimatedModelThere) {
  effectgen::AseModel model;
  effectgen::AseObject ring = effectgen::Ring(1.0f, 2.0f, 4);
  ring.rotations = {{0, 0, 0, 1, 0.0f}, {160, 0, 0, 1, 1.5707964f}};
  model.objects.push_back(ring);
  auto* ase = new RcASE;
  ASSERT_TRUE(ase->ImportText(effectgen::AseText(model)));
  RcASE unplaced;
  ASSERT_TRUE(unplaced.ImportText(effectgen::AseText(model)));
  ASSERT_TRUE(ase->GetObjects()[0]->HasTrack(GemObject::kRotation));
  EmitterMultiple group;
  group.SetRepeat(3);
  group.SetPassLength(5);
  group.AddEmitterStack(ase, 0, 5);
  const Vec3D where(30, 0, -20);
  group.SetOrigin(&where);
  // The unplaced copy runs the same rotation keys, so each frame the placed vertex must be the
  // unplaced one plus where.
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    group.Update(0.033f, nullptr);
    unplaced.Update(0.033f, nullptr);
    const Vec3D want = unplaced.GetObjects()[0]->GetVertices()[1].m_vPos + where;
    const Vec3D got = ase->GetObjects()[0]->GetVertices()[1].m_vPos;
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
  }
  // After Reset both models go back to their first key, and the placed one still stands at where
  // without another SetOrigin.
  group.Reset();
  unplaced.Reset();
  EXPECT_EQ(ase->GetObjects()[0]->GetVertices()[1].m_vPos, unplaced.GetObjects()[0]->GetVertices()[1].m_vPos + where);
}

}  // namespace
