// The sound effect table: what it reads, playing by name and variant at the
// wave's own volume (the table's VOL is kept, not applied), "None" and unknown
// names, the user's sound switch, and which waves leave "EffSnd" when many
// effects have been played.
#include <gtest/gtest.h>

#include <filesystem>

#include "Kernel.h"
#include "MgrRc.h"
#include "RcWave.h"
#include "SoundTestSupport.h"
#include "SvrEnv.h"
#include "SvrMedia.h"
#include "SvrPlaySound.h"
#include "StrHelpers.h"

namespace {

// Every test writes its effect table before Start, because the table is read while the kernel
// starts.
class SvrPlaySoundTest : public SoundTest {
 protected:
  static SvrPlaySound* Server() { return SvrPlaySound::GetInst(); }

  // Effects "E0".."E<count-1>", each with one wave, "E0" with two.
  void StartWithEffects(int count) {
    std::string table;
    for (int i = 0; i < count; ++i) {
      // Sections are numbered from 0 with no gap, so every one of them is read.
      table += Tolm::MakeFS("[SoundEffect_%d]\nSEName = E%d\nSE0 = /Rc/Sound/e%d.wav\n", i, i, i);
      if (i == 0) table += "SE1 = /Rc/Sound/e0b.wav\n";
      table += "VOL = -600\n";
      // Mono 8-bit tones of 2 s are still playing when a test checks a channel or IsPlaying right
      // after PlaySound.
      WriteBytes(Tolm::MakeFS("Rc/Sound/e%d.wav", i), wavewrite::Tone({1, 22050, 8}, 440.0, 2000));
    }
    WriteBytes("Rc/Sound/e0b.wav", wavewrite::Tone({1, 22050, 8}, 660.0, 2000));
    // This overwrites the one-effect table that SetUp left.
    WriteEtx("Rc/SoundEffect.ini", table);
    Start();
  }
  static RcWave* Loaded(const std::string& path) {
    RcGroup* group = MgrRc::GetInst()->FindGp(RcGroupName::kEffSnd);
    // The lookup is by wave path inside the "EffSnd" group. It gives null when that group does not
    // exist yet or the resource is not a wave.
    return group == nullptr ? nullptr : dynamic_cast<RcWave*>(group->Find(path));
  }
  static size_t LoadedCount() {
    RcGroup* group = MgrRc::GetInst()->FindGp(RcGroupName::kEffSnd);
    return group == nullptr ? 0 : group->Count();
  }
  // Plays E<first>..E<last> once each.
  static void PlayRange(int first, int last) {
    // The second argument 1 plays once; the looping tests use 0. Only variant 0 is played, so each
    // effect loads one wave.
    for (int i = first; i <= last; ++i) Server()->PlaySound(Tolm::MakeFS("E%d", i), 1, 0);
  }
};

TEST_F(SvrPlaySoundTest, ReadsNamesVariantsAndVolumes) {
  WriteEtx("Rc/SoundEffect.ini",
           "[SoundEffect_0]\nSEName = SE_WALK\nSE0 = /Rc/Sound/w0.wav\nSE1 = /Rc/Sound/w1.wav\nSE3 = /Rc/x.wav\n"
           "VOL = -300\n"
           "[SoundEffect_1]\nSEName = SE_QUIET\nSE0 = /Rc/Sound/q.wav\n"
           "[SoundEffect_2]\nSEName = SE_WALK\nSE0 = /Rc/Sound/other.wav\nVOL = -9\n"
           "[SoundEffect_4]\nSEName = SE_AFTER_A_GAP\nSE0 = /Rc/Sound/g.wav\n");
  Start();
  const auto& table = Server()->GetTable();
  // Two names are read. The duplicate SE_WALK adds nothing, and section 3 is missing, so section 4
  // is never reached.
  ASSERT_EQ(table.size(), 2u);
  const SvrPlaySound::Effect& walk = table.at("SE_WALK");
  // SE3 is skipped because SE2 is missing: the variants stop at the first gap.
  EXPECT_EQ(walk.waves, (std::vector<std::string>{"/Rc/Sound/w0.wav", "/Rc/Sound/w1.wav"}));
  EXPECT_EQ(walk.volume, -300);  // the first entry of a name stays
  // A variant beyond the effect's waves still reports the effect's volume.
  EXPECT_EQ(Server()->GetVolume("SE_WALK", 7), -300);
  EXPECT_EQ(Server()->GetVolume("SE_QUIET", 0), 0);  // no VOL: full volume
  // An unknown name answers 1, which no entry's volume here takes.
  EXPECT_EQ(Server()->GetVolume("SE_NOWHERE", 0), 1);
  // The kernel registers the sound server under id 18.
  EXPECT_EQ(Kernel::FindSvr(18), Server());
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(SvrPlaySoundTest, WithoutTheTableTheProgramStops) {
  std::remove("Rc/SoundEffect.ini");
  // Init still returns true: the missing table shows in the error file and as a pending quit.
  ASSERT_TRUE(Kernel::Init(nullptr));
  const std::vector<std::string> errors = ErrLines();
  EXPECT_NE(std::find(errors.begin(), errors.end(), "cannot find sound description file : /Rc/SoundEffect.ini"),
            errors.end());
  EXPECT_TRUE(DrainQuit());
  EXPECT_TRUE(Server()->GetTable().empty());
}

TEST_F(SvrPlaySoundTest, PlaysTheVariantAtFullVolumeWhateverTheTablesVolume) {
  StartWithEffects(2);
  Server()->PlaySound("E0", 1, 1);
  // Waves load when they are first played, so variant 1 loads only e0b.wav.
  RcWave* wave = Loaded("/Rc/Sound/e0b.wav");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(Loaded("/Rc/Sound/e0.wav"), nullptr);
  EXPECT_EQ(wave->IsPlaying(), 1);
  EXPECT_FALSE(wave->IsLooping());
  // 128 is the mixer's full volume.
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{128});  // VOL -600 is only stored
  EXPECT_EQ(Server()->GetVolume("E0", 1), -600);
  EXPECT_EQ(Server()->GetRecent(), std::vector<std::string>{"E0"});

  Server()->PlaySound("E1", 0, 0);
  ASSERT_NE(Loaded("/Rc/Sound/e1.wav"), nullptr);
  // Play mode 0 loops.
  EXPECT_TRUE(Loaded("/Rc/Sound/e1.wav")->IsLooping());
  // Stop takes a name and a variant, and it leaves the wave loaded.
  Server()->Stop("E1", 0);
  EXPECT_EQ(Loaded("/Rc/Sound/e1.wav")->IsPlaying(), 0);
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(SvrPlaySoundTest, ASetVolumeStaysForLaterPlaysAndTheTableKeepsItsOwn) {
  StartWithEffects(1);
  Server()->SetVolume("E0", -600, 0);
  Server()->PlaySound("E0", 1, 0);
  // A volume set by call does reach the channel: -600 gives 64 of 128. The table's -600 left the
  // channel at 128.
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{64});
  EXPECT_EQ(Server()->GetVolume("E0", 0), -600);
}

// Whatever a call then plays, it first drops the oldest listed effect once
// more than thirty are listed, unless that effect is the one asked for.
struct CallCase {
  // The text gtest prints for this case.
  const char* what;
  const char* name;
  unsigned variant;
  // Exact error lines expected after the call; empty means none.
  std::vector<std::string> warnings;
  // Whether E0's wave and list entry are dropped.
  bool evicts;
};

// gtest calls this to print the case, so failures name it rather than dumping bytes.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.what; }

class SvrPlaySoundCallTest : public SvrPlaySoundTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(SvrPlaySoundCallTest, APlayCallWithThirtyOneListedFirstEvictsTheOldest) {
  const CallCase& c = GetParam();
  // Thirty-three effects leave E31 and E32 in the table but unplayed, for calls that must not load
  // anything listed.
  StartWithEffects(33);
  // Thirty-one effects with one wave each make 31 loaded waves and 31 listed names.
  PlayRange(0, 30);
  ASSERT_EQ(LoadedCount(), 31u);
  ASSERT_EQ(Server()->GetRecent().size(), 31u);

  // The silent name, the unknown name and the missing variant add no new wave, so an eviction
  // leaves 30 loaded.
  Server()->PlaySound(c.name, 1, c.variant);
  EXPECT_EQ(NewErrors(), c.warnings);
  if (c.evicts) {
    EXPECT_EQ(Loaded("/Rc/Sound/e0.wav"), nullptr);
    EXPECT_EQ(LoadedCount(), 30u);
    EXPECT_EQ(Server()->GetRecent().size(), 30u);
    EXPECT_EQ(Server()->GetRecent().front(), "E1");
  } else {
    EXPECT_NE(Loaded("/Rc/Sound/e0.wav"), nullptr);
    EXPECT_EQ(LoadedCount(), 31u);
    EXPECT_EQ(Server()->GetRecent().size(), 31u);
  }
}

// For E0 replayed, the oldest is the one asked for, so nothing is dropped. The list stays at 31,
// since a replay moves the name rather than adding it.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, SvrPlaySoundCallTest,
    ::testing::Values(CallCase{"the silent name", SvrPlaySound::kSilentName, 0, {}, true},
                      CallCase{"a name not in the table", "SE_NOWHERE", 0, {"SvrPlaySound : cannot find SE_NOWHERE"},
                               true},
                      CallCase{"a variant the effect lacks", "E32", 5, {}, true},
                      CallCase{"the oldest itself, replayed", "E0", 0, {}, false}));

TEST_F(SvrPlaySoundTest, TheSoundSwitchOffPlaysNothing) {
  // Music stays on and sound effects are off.
  WriteUserSwitches(true, false);
  StartWithEffects(1);
  ASSERT_FALSE(SvrEnv::GetInst()->m_bSound);
  Server()->PlaySound("E0", 0, 0);
  // Nothing is loaded and nothing is listed, so the "EffSnd" group may not exist; LoadedCount
  // answers 0 either way.
  EXPECT_EQ(LoadedCount(), 0u);
  EXPECT_TRUE(Server()->GetRecent().empty());
  EXPECT_TRUE(PlayingChannelVolumes().empty());
}

TEST_F(SvrPlaySoundTest, ThePlayAfterThirtyOneEffectsEvictsEveryVariantOfTheOldest) {
  StartWithEffects(33);
  Server()->PlaySound("E0", 1, 1);  // both variants of E0 loaded
  // E0 is listed once for both variants, so the list holds E0 and E1..E30, 31 names in all.
  Server()->PlaySound("E0", 1, 0);
  PlayRange(1, 30);
  ASSERT_EQ(Server()->GetRecent().size(), 31u);
  ASSERT_NE(Loaded("/Rc/Sound/e0.wav"), nullptr);
  ASSERT_NE(Loaded("/Rc/Sound/e0b.wav"), nullptr);

  // E31 drops every loaded wave of E0, and the list stays at 31 because E31 takes E0's place.
  Server()->PlaySound("E31", 1, 0);
  EXPECT_EQ(Loaded("/Rc/Sound/e0.wav"), nullptr);
  EXPECT_EQ(Loaded("/Rc/Sound/e0b.wav"), nullptr);
  EXPECT_NE(Loaded("/Rc/Sound/e31.wav"), nullptr);
  EXPECT_EQ(Server()->GetRecent().size(), 31u);
  EXPECT_EQ(Server()->GetRecent().front(), "E1");
  EXPECT_EQ(Server()->GetRecent().back(), "E31");

  // Played again, the oldest is loaded again (and the next oldest goes).
  Server()->PlaySound("E0", 1, 0);
  EXPECT_NE(Loaded("/Rc/Sound/e0.wav"), nullptr);
  EXPECT_EQ(Loaded("/Rc/Sound/e1.wav"), nullptr);
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(SvrPlaySoundTest, AnEvictedEffectKeepsOnlyTheWaveStillLooping) {
  StartWithEffects(33);
  Server()->PlaySound("E0", 1, 0);
  // Variant 1 loops with mode 0, while variant 0 played once.
  Server()->PlaySound("E0", 0, 1);  // an entity's looping sound
  PlayRange(1, 30);
  // E31 arrives with 31 listed and evicts E0. Only the looping e0b.wav survives, though E0 leaves
  // the list.
  Server()->PlaySound("E31", 1, 0);

  EXPECT_EQ(Loaded("/Rc/Sound/e0.wav"), nullptr);
  RcWave* looping = Loaded("/Rc/Sound/e0b.wav");
  ASSERT_NE(looping, nullptr);
  EXPECT_TRUE(looping->IsLooping());
  EXPECT_NE(Loaded("/Rc/Sound/e1.wav"), nullptr);  // only the oldest goes
  EXPECT_EQ(Server()->GetRecent().front(), "E1");
  EXPECT_EQ(Server()->GetRecent().size(), 31u);
  // Whoever started it still stops it.
  Server()->Stop("E0", 1);
  EXPECT_EQ(looping->IsPlaying(), 0);
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(SvrPlaySoundTest, AReplayedNameMovesToTheEndOnlyWhenMoreThanTwentyAreListed) {
  StartWithEffects(33);
  // These calls list E0 to E14, which is 15 names.
  PlayRange(0, 14);
  Server()->PlaySound("E0", 1, 0);
  EXPECT_EQ(Server()->GetRecent().front(), "E0");  // 15 listed: stays
  // Adding E15 to E24 makes 25 names, more than twenty.
  PlayRange(15, 24);
  ASSERT_EQ(Server()->GetRecent().size(), 25u);
  // The replay moves E0 to the end without adding an entry.
  Server()->PlaySound("E0", 1, 0);
  EXPECT_EQ(Server()->GetRecent().front(), "E1");
  EXPECT_EQ(Server()->GetRecent().back(), "E0");
  EXPECT_EQ(Server()->GetRecent().size(), 25u);
}

}  // namespace

namespace {

// The demo data set: every effect the game plays by name is in the table,
// and each of its waves sounds.
class DemoSoundData : public SoundTest {
 protected:
  // The demo effect table replaces the one-effect table from SetUp, hence overwrite_existing. The
  // wave and music folders are copied whole from the distribution folder given at build time.
  void SetUp() override {
    SoundTest::SetUp();
    const std::filesystem::path dist(OSTRAVEL_DIST_DIR);
    std::filesystem::copy(dist / "Rc" / "SoundEffect.ini", "Rc/SoundEffect.ini",
                          std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(dist / "Rc" / "Sound", "Rc/Sound", std::filesystem::copy_options::recursive);
    std::filesystem::copy(dist / "Rc" / "BGM", "Rc/BGM", std::filesystem::copy_options::recursive);
  }
};

TEST_F(DemoSoundData, NamesEveryEffectTheGamePlaysAndEachWaveSounds) {
  Start();
  // These are the names the game plays; each must appear exactly once in the table.
  const char* const kGameEffects[] = {
      "SE_BUTTONCLICK", "SE_LOGIN",     "SE_WALK",     "SE_RUN",          "SE_ITEM_CATCH",
      "SE_LOOTING",     "SE_GOLD",      "SE_RAREITEM", "SE_POTION",       "SE_HEALING",
      "SE_CASTING",     "SE_FROZEN_SPEAR", "SE_MAGIC_LEARNING", "SE_CRITICAL_HIT", "SE_LV_UP",
      "SE_TOWN_PORTAL", "SE_INFORM"};
  const auto& table = SvrPlaySound::GetInst()->GetTable();
  for (const char* name : kGameEffects) EXPECT_EQ(table.count(name), 1u) << name;
  for (const auto& [name, effect] : table) {
    ASSERT_FALSE(effect.waves.empty()) << name;
    for (unsigned variant = 0; variant < effect.waves.size(); ++variant) {
      // Each wave is checked right after its own play, since later plays in this loop can evict
      // older effects.
      SvrPlaySound::GetInst()->PlaySound(name, 1, variant);
      RcGroup* group = MgrRc::GetInst()->FindGp(RcGroupName::kEffSnd);
      ASSERT_NE(group, nullptr);
      auto* wave = dynamic_cast<RcWave*>(group->Find(effect.waves[variant]));
      ASSERT_NE(wave, nullptr) << name;
      EXPECT_TRUE(wave->HasSound()) << name;
    }
  }
  EXPECT_TRUE(NewErrors().empty());
  // The demo's character-select music must load and last more than a second.
  ASSERT_TRUE(SvrMedia::GetInst()->Load("/Rc/BGM/ChSel.mp3"));
  EXPECT_GT(SvrMedia::GetInst()->GetPlayer()->Duration(), 1.0);
}

}  // namespace
