// The effect file: its line-end storage pinned by hand-written bytes, the
// common record's layout, save-load-save identity of every kind, and files
// that are cut or ask for too much.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "EffectFile.h"
#include "EffectTestSupport.h"
#include "EffectWriters.h"
#include "EmitterPoint.h"
#include "EmitterSprite.h"

namespace {

using effect_test::EffectTest;
using Bytes = std::vector<uint8_t>;
namespace effect_file = Tolm::effect_file;

TEST(EffectFileStorage, LineEndsAreStoredAsATextModeStreamStoresThem) {
  const Bytes record = {0x01, 0x0A, 0x0D, 0x0A, 0x41, 0x0D};
  const Bytes stored = {0x01, 0x0D, 0x0A, 0x0D, 0x0D, 0x0A, 0x41, 0x0D};
  // Each LF becomes CR LF and a CR alone stays: 01 | 0A to 0D 0A | 0D | 0A to 0D 0A | 41 | 0D.
  EXPECT_EQ(effect_file::Encode(record.data(), record.size()), stored);
  EXPECT_EQ(effect_file::Decode(stored.data(), stored.size()), record);
  // A lone CR stays; 0x1A ends the data.
  const Bytes odd = {0x0D, 0x42, 0x0D, 0x0A, 0x1A, 0x43, 0x0A};
  // 0D 42 keeps the CR, 0D 0A becomes 0A, and 43 0A after 0x1A are dropped.
  EXPECT_EQ(effect_file::Decode(odd.data(), odd.size()), (Bytes{0x0D, 0x42, 0x0A}));
}

TEST(EffectFileStorage, TheStreamReaderTranslatesAndStopsAtTheEndMark) {
  const Bytes stored = {0x0D, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x41, 0x1A, 0x05};
  // fmemopen lets the reader work on these bytes as a FILE.
  FILE* file = fmemopen(const_cast<uint8_t*>(stored.data()), stored.size(), "rb");
  ASSERT_NE(file, nullptr);
  effect_file::Reader in(file);
  u32 value = 0;
  EXPECT_TRUE(in.U32(&value));
  // 0D 0A reads as 0A, then three zero bytes: 10 in a little-endian u32.
  EXPECT_EQ(value, 10u);
  u8 pair[2];
  EXPECT_TRUE(in.Read(pair, 2));
  EXPECT_EQ(pair[0], 0x0D);
  // 0D followed by 41 is a lone CR and is kept.
  EXPECT_EQ(pair[1], 0x41);
  u8 after = 0;
  EXPECT_FALSE(in.U8(&after));  // the byte after 0x1A is never reached
  // After a failed read the reader reports Failed.
  EXPECT_TRUE(in.Failed());
  std::fclose(file);
}

// A point emitter's file, byte by byte as a text-mode stream stores it.
TEST_F(EffectTest, PointFileMatchesTheHandWrittenBytes) {
  EmitterPoint point;
  point.Setname("Spark");
  point.SetSrcBlend(true);
  point.SetRepeat(10);
  point.SetTotalParticles(2);
  ASSERT_TRUE(point.Save(PathOf("spark.eft").c_str()));
  const Bytes file = FileBytes("spark.eft");
  // A 4-byte field, then "Spark" zero-padded up to byte 34.
  Bytes expected = {0x01, 0, 0, 0, 'S', 'p', 'a', 'r', 'k'};
  expected.resize(34, 0);
  Bytes flags = {0, 0, 1, 0, 0x0D, 0x0A, 0, 0, 0};  // flags, then Repeat 10 stored as CR LF
  expected.insert(expected.end(), flags.begin(), flags.end());
  ASSERT_GE(file.size(), expected.size());
  EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(file.size(), 4u + 34u + 144u + 1u);  // the record and one stored CR
  // TotalParticles sits at B+28 of the record: one byte later in the file.
  EXPECT_EQ(file[38 + 28 + 1], 2);

  EmitterPoint back;
  // The load must give back each value set before the save.
  ASSERT_TRUE(back.Load(PathOf("spark.eft").c_str()));
  EXPECT_EQ(back.GetRepeat(), 10u);
  EXPECT_STREQ(back.Getname(), "Spark");
  EXPECT_TRUE(back.GetSrcBlend());
  EXPECT_FALSE(back.GetDestBlend());
}

TEST_F(EffectTest, ASplineFlagInsertsTheSplineNameBeforeRepeat) {
  EmitterPoint point;
  point.InputEmitterSpline("missing.ase");  // no points: the name is still kept
  point.SetRepeat(7);
  ASSERT_TRUE(point.Save(PathOf("s.eft").c_str()));
  const Bytes file = FileBytes("s.eft");
  ASSERT_GE(file.size(), 73u);
  // Byte 34 is the first flag byte, here 1 for the spline.
  EXPECT_EQ(file[34], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[38])), "missing.ase");
  // The spline name takes 30 bytes from byte 38, so Repeat moves to 38 + 30 = 68.
  EXPECT_EQ(file[68], 7);
}

// A kind's name for the failure trace, a maker for a blank emitter, and a filler that sets every
// field.
struct KindCase {
  const char* name;
  std::function<std::unique_ptr<EmitterBase>()> make;
  std::function<void(EmitterBase&)> fill;
};

// FillCommon gets a different number for each kind.
std::vector<KindCase> Kinds() {
  return {
      {"point", [] { return std::make_unique<EmitterPoint>(); }, [](EmitterBase& e) { effectgen::FillCommon(e, 1); }},
      {"streak", [] { return std::make_unique<EmitterStreak>(); },
       [](EmitterBase& e) {
         effectgen::FillCommon(e, 2);
         effectgen::FillStreak(static_cast<EmitterStreak&>(e));
       }},
      {"sprite", [] { return std::make_unique<EmitterSprite>(); },
       [](EmitterBase& e) {
         effectgen::FillCommon(e, 3);
         effectgen::FillSprite(static_cast<EmitterSprite&>(e));
       }},
  };
}

// Each kind must survive save, load and save with identical bytes.
TEST_F(EffectTest, EveryKindSavesLoadsAndSavesTheSameBytes) {
  for (const KindCase& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<EmitterBase> first = kind.make();
    kind.fill(*first);
    ASSERT_TRUE(first->Save(PathOf("a.eft").c_str()));
    std::unique_ptr<EmitterBase> second = kind.make();
    ASSERT_TRUE(second->Load(PathOf("a.eft").c_str()));
    ASSERT_TRUE(second->Save(PathOf("b.eft").c_str()));
    EXPECT_EQ(FileBytes("a.eft"), FileBytes("b.eft"));
    EXPECT_EQ(second->GetTotalParticles(), 10);
    EXPECT_EQ(second->GetStartColor2(), 13);
    EXPECT_EQ(second->GetFF()->size(), 2u);
    EXPECT_STREQ(second->GetForce(0)->Getname(), "Updraft");
    EXPECT_EQ(second->GetForce(0)->GetRadius(), 12.0f);
    // Asking past the two force fields gives null.
    EXPECT_EQ(second->GetForce(2), nullptr);
    // Loading again replaces the force fields rather than adding to them.
    ASSERT_TRUE(second->Load(PathOf("a.eft").c_str()));
    EXPECT_EQ(second->GetFF()->size(), 2u);
  }
  EmitterStreak streak;
  // Sprite is the last kind in the loop, so a.eft holds a sprite file.
  ASSERT_TRUE(streak.Load(PathOf("a.eft").c_str()) == false);  // a sprite file is not a streak
  EmitterSprite sprite;
  ASSERT_TRUE(sprite.Load(PathOf("a.eft").c_str()));
  EXPECT_EQ(sprite.GetTexInRow(), 2u);
  EXPECT_EQ(sprite.GetSplineDelay(), 10u);
  EXPECT_FLOAT_EQ(sprite.GetSizeVar(), -0.25f);
  EXPECT_STREQ(sprite.GetTextureName(), effectgen::kSheetPath);
  EXPECT_EQ(sprite.GetFrameTicks(), 40u / 8u);
}

// The record of a saved streak, as bytes before storage.
Bytes StreakRecord(const std::string& path) {
  EmitterStreak streak;
  effectgen::FillCommon(streak, 4);
  effectgen::FillStreak(streak);
  EXPECT_TRUE(streak.Save(path.c_str()));
  std::vector<uint8_t> stored;
  plat::sys::ReadWholeFile(path, &stored);
  return effect_file::Decode(stored.data(), stored.size());
}

TEST_F(EffectTest, CutFilesAreRefusedAndLeaveTheEmitterAsItWas) {
  const Bytes record = StreakRecord(PathOf("whole.eft"));
  // Each prefix is encoded again, so every cut is a well-formed stored form that simply ends
  // early.
  for (size_t length = 0; length < record.size(); ++length) {
    const Bytes cut = effect_file::Encode(record.data(), length);
    Write("cut.eft", cut);
    EmitterStreak streak;
    // The name and life are set first, so the asserts show that a failed load changes nothing.
    streak.Setname("Untouched");
    streak.SetLife(77);
    EXPECT_FALSE(streak.Load(PathOf("cut.eft").c_str())) << "length " << length;
    EXPECT_STREQ(streak.Getname(), "Untouched");
    EXPECT_EQ(streak.GetLife(), 77);
  }
}

TEST_F(EffectTest, CountsBeyondTheBoundsAreRefused) {
  const Bytes record = StreakRecord(PathOf("whole.eft"));
  // The common record starts at byte 38 of the decoded record.
  constexpr size_t kB = 38;
  struct Case {
    const char* what;
    size_t offset;
    u32 value;
  } cases[] = {{"negative pool", kB + 28, 0xFFFFFFFFu},
               {"huge pool", kB + 28, 100000000u},
               {"huge force-field count", kB + 140, 0x7FFFFFFFu},
               {"force fields beyond the data", kB + 140, 5u}};
  for (const Case& c : cases) {
    Bytes patched = record;
    // Each value is copied in the host's byte order, as the record holds it.
    std::memcpy(&patched[c.offset], &c.value, 4);
    const Bytes stored = effect_file::Encode(patched.data(), patched.size());
    Write("bad.eft", stored);
    EmitterStreak streak;
    EXPECT_FALSE(streak.Load(PathOf("bad.eft").c_str())) << c.what;
    // A refused load leaves the pool size at 0.
    EXPECT_EQ(streak.GetTotalParticles(), 0) << c.what;
  }
}

TEST_F(EffectTest, ANameFieldWithoutItsEndIsCutWithinTheField) {
  Bytes record = StreakRecord(PathOf("whole.eft"));
  // All 30 name bytes are 'A', with no terminator.
  std::memset(&record[4], 'A', 30);
  const Bytes stored = effect_file::Encode(record.data(), record.size());
  Write("long.eft", stored);
  EmitterStreak streak;
  ASSERT_TRUE(streak.Load(PathOf("long.eft").c_str()));
  // The name is cut to 29 characters, one short of the field.
  EXPECT_EQ(std::string(streak.Getname()), std::string(29, 'A'));
}

TEST_F(EffectTest, MissingFilesAreReportedAndAnswerFalse) {
  EmitterPoint point;
  EXPECT_FALSE(point.Load(PathOf("none.eft").c_str()));
  EmitterSprite sprite;
  EXPECT_FALSE(sprite.Load(PathOf("none.eft").c_str()));
  // A directory that does not exist makes Save answer false.
  EXPECT_FALSE(point.Save(PathOf("no/such/dir/x.eft").c_str()));
}

}  // namespace

namespace {

using EndMarkTest = effect_test::EffectTest;

TEST_F(EndMarkTest, AValueThatHoldsTheEndMarkIsNotSavedAsIfItCouldBeRead) {
  EmitterPoint point;
  point.SetLife(26);  // 0x1A: a reader would stop there
  // Save refuses a record that holds 0x1A.
  EXPECT_FALSE(point.Save(PathOf("mark.eft").c_str()));
  point.SetLife(27);
  EXPECT_TRUE(point.Save(PathOf("mark.eft").c_str()));
}

}  // namespace
