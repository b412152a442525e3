// The demo's sounds: each sound name that the demo's tables (items, magics,
// characters) and the game's own code name has an entry in the demo's sound
// effect table, each wave the table names is installed, and each demo
// magic's cast sound, played by the magic itself as the game does when a
// cast is shown, plays its wave once. That a cast in play sounds is checked
// where the game fights the demo server (tests/game/combat).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "MgrRc.h"
#include "PsrIni.h"
#include "RcWave.h"
#include "SoundTestSupport.h"
#include "SvrPlaySound.h"
#include "catalogue/MagicDic.h"

namespace {

namespace fs = std::filesystem;

// The keys of the demo tables whose values name sound effects.
constexpr const char* kSoundKeys[] = {"DropSnd", "UseSnd", "ApplySnd", "EquipSnd", "ActSnd", "AttackSound", "DeadSound"};
constexpr const char* kSoundTables[] = {"/Rc/Locale/ItemDesc0.ini", "/Rc/Locale/MagicDesc0.ini",
                                        "/Rc/Locale/ChDesc0.ini"};

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsSilent(const std::string& name) { return name.empty() || SameText(name, SvrPlaySound::kSilentName); }

class DemoSoundTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    for (const char* part : {"Rc/SoundEffect.ini", "Rc/Sound", "Rc/Locale"}) {
      fs::copy(fs::path(OSTRAVEL_DIST_DIR) / part, part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    Start();
  }
  static const std::map<std::string, SvrPlaySound::Effect>& Table() { return SvrPlaySound::GetInst()->GetTable(); }

  // "<table> [section] key = name" for each sound name of the demo tables.
  static std::vector<std::pair<std::string, std::string>> TableSoundNames() {
    std::vector<std::pair<std::string, std::string>> names;
    for (const char* file : kSoundTables) {
      PsrIni table;
      EXPECT_TRUE(table.Load(file)) << file;
      for (const auto& item : table.GetItems()) {
        const std::string& section = item.first.first;
        const std::string& key = item.first.second;
        if (std::none_of(std::begin(kSoundKeys), std::end(kSoundKeys), [&](const char* k) { return SameText(k, key); }))
          continue;
        std::string name;
        table.GetValueString(name, section, key);
        names.emplace_back(std::string(file) + " [" + section + "] " + key, name);
      }
    }
    return names;
  }
  // Every "SE_..." text the game's sources play by name.
  static std::set<std::string> CodeSoundNames() {
    std::set<std::string> names;
    const std::regex literal("\"(SE_[A-Z0-9_]+)\"");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUORL_SOURCE_DIR) / "game")) {
      if (!entry.is_regular_file() || (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
  }
};

TEST_F(DemoSoundTest, EverySoundTheDemoDataNamesIsInTheTable) {
  const auto names = TableSoundNames();
  // The tables name drop, use, equip, magic and character sounds.
  ASSERT_GE(names.size(), 10u);
  for (const auto& [where, name] : names) {
    if (IsSilent(name)) continue;
    EXPECT_EQ(Table().count(name), 1u) << where << " names " << name << ", which the sound table lacks";
  }
}

TEST_F(DemoSoundTest, EverySoundTheGameNamesIsInTheTable) {
  const std::set<std::string> names = CodeSoundNames();
  ASSERT_GE(names.size(), 10u);
  for (const std::string& name : names) EXPECT_EQ(Table().count(name), 1u) << name << " is played but not in the table";
}

TEST_F(DemoSoundTest, EveryWaveTheTableNamesIsInstalled) {
  ASSERT_FALSE(Table().empty());
  for (const auto& [name, effect] : Table()) {
    ASSERT_FALSE(effect.waves.empty()) << name;
    for (const std::string& wave : effect.waves) {
      EXPECT_TRUE(fs::is_regular_file(fs::path(OSTRAVEL_DIST_DIR) / wave.substr(1))) << name << ": " << wave;
    }
  }
}

TEST_F(DemoSoundTest, EachDemoMagicsCastSoundPlaysItsWaveOnce) {
  PsrIni desc;
  ASSERT_TRUE(desc.Load("/Rc/Locale/MagicDesc0.ini"));
  MagicDic magics;
  ASSERT_TRUE(magics.Load(&desc));
  const struct {
    u32 id;
    const char* sound;
  } cases[] = {{1, "SE_MAGIC_FIRE"}, {2, "SE_MAGIC_HEAL"}, {3, "SE_MAGIC_QUAKE"}};
  for (const auto& c : cases) {
    MagicInfo* magic = magics.Get(c.id);
    ASSERT_NE(magic, nullptr) << c.id;
    ASSERT_EQ(magic->GetActSnd(), c.sound);
    magic->PlayActSnd();
    const std::vector<std::string>& recent = SvrPlaySound::GetInst()->GetRecent();
    ASSERT_FALSE(recent.empty()) << c.sound;
    EXPECT_EQ(recent.back(), c.sound);
    const std::string& wave = Table().at(c.sound).waves.front();
    auto* played = dynamic_cast<RcWave*>(MgrRc::GetInst()->FindGp(RcGroupName::kEffSnd)->Find(wave));
    ASSERT_NE(played, nullptr) << wave;
    EXPECT_EQ(played->IsPlaying(), 1) << c.sound;
    EXPECT_FALSE(played->IsLooping()) << "a cast sounds once";
  }
  EXPECT_TRUE(NewErrors().empty());
}

}  // namespace
