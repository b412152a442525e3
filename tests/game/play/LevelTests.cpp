// The level server: a level switch loads its land, sets its fog and music
// by the player's options, names the level and marks arenas; the weather
// follows the own character; an empty land is a level too.
#include <gtest/gtest.h>

#include <cstring>

#include "EntBase.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "PlayTestSupport.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "SvrMedia.h"
#include "UiTestSupport.h"
#include "platform/gfx/device.h"
#include "platform/gfx/recording.h"
#include "play/Level.h"

namespace {

using plat::gfx::RenderState;

// Levels 1, 2 and 4 stand on the demo valley, the land of type 6: the level
// number the game goes by is the land type.
const char* const kLevelTable =
    "[Etc]\n"
    "LandIni = \"/Rc/Land/Land.ini\"\n"
    "[Level_1_0]\n"
    "LandType = 6\nLandSubType = 1\nFogMode = 1\nFogColor = -7358240\nFogStart = 250\nFogEnd = 900\n"
    "BGM = \"/Rc/BGM/ChSel.mp3\"\nName = \"The Arena\"\n"
    "[Level_2_0]\n"
    "LandType = 6\nLandSubType = 1\nFogMode = 0\nBGM = \"None\"\nName = \"Meadow\"\n"
    "[Level_3_0]\n"
    "LandType = 9\nLandSubType = 9\nName = \"Nowhere\"\n"
    "[Level_4_0]\n"
    "LandType = 6\nLandSubType = 1\nFogMode = 2\nFogDensity = 0.25\nBGM = \"/Rc/BGM/Missing.mp3\"\n"
    "Name = \"\xB0\xDD\xC5\xF5\xC0\xE5\"\n";

class LevelTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    CopyDemoData({"Rc/Land", "Rc/World", "Rc/Sfx", "Rc/Weather.ini", "Rc/BGM"});
    WriteEtxText("Rc/Locale/LevelDesc0.ini", kLevelTable);
    ASSERT_TRUE(Kernel::Init(nullptr));
    SvrEnv* env = SvrEnv::GetInst();
    fog_ = env->m_bFog;
    music_ = env->m_bBGM;
  }
  void TearDown() override {
    SvrEnv* env = SvrEnv::GetInst();
    env->m_bFog = fog_;
    env->m_bBGM = music_;
    Kernel::Uninit();
    DrainQuit();
    KernelTestDir::TearDown();
  }
  bool CreateLevel() { return level_.Create(const_cast<char*>("/Rc/Locale/LevelDesc0.ini")); }
  static u32 State(RenderState s) { return SvrD3D::GetInst()->Get3DDev()->GetRenderState(s); }
  static float FloatState(RenderState s) {
    const u32 bits = State(s);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }

  Level level_;
  bool fog_ = true;
  bool music_ = true;
};

TEST_F(LevelTest, ALevelSwitchLoadsItsLandFogAndNameAndMarksArenas) {
  ASSERT_TRUE(CreateLevel());
  EXPECT_EQ(level_.GetLevelNumber(), 0);
  ASSERT_TRUE(level_.SetLevel(1, 0));
  EXPECT_TRUE(SvrLand::GetInst()->IsActive());
  EXPECT_EQ(level_.GetLevelNumber(), 6);
  EXPECT_EQ(level_.GetLandSubType(), 1);
  EXPECT_EQ(level_.GetName(), "The Arena");
  EXPECT_TRUE(level_.IsArena());
  EXPECT_EQ(level_.GetFogColor(), 0xFF8FB8E0u);
  EXPECT_EQ(State(RenderState::kFogEnable), 1u);
  EXPECT_FLOAT_EQ(FloatState(RenderState::kFogStart), 250.0f);
  EXPECT_FLOAT_EQ(FloatState(RenderState::kFogEnd), 900.0f);

  ASSERT_TRUE(level_.SetLevel(2, 0));
  EXPECT_EQ(level_.GetName(), "Meadow");
  EXPECT_FALSE(level_.IsArena());
  EXPECT_EQ(State(RenderState::kFogEnable), 0u);

  // The arena's own name in the game's code page marks it too; a level
  // without a fog start begins its fog at the camera.
  ASSERT_TRUE(level_.SetLevel(4, 0));
  EXPECT_TRUE(level_.IsArena());
  EXPECT_EQ(level_.GetFog().GetMode(), 2);
  EXPECT_FLOAT_EQ(level_.GetFog().GetStart(), 0.0f);
  EXPECT_FLOAT_EQ(FloatState(RenderState::kFogDensity), 0.25f);
}

TEST_F(LevelTest, WithTheFogOptionOffNoLevelHasFog) {
  SvrEnv::GetInst()->m_bFog = false;
  ASSERT_TRUE(CreateLevel());
  ASSERT_TRUE(level_.SetLevel(1, 0));
  EXPECT_EQ(level_.GetFog().GetMode(), 0);
  EXPECT_EQ(State(RenderState::kFogEnable), 0u);
}

// A land description without a grid (type 9 has none) loads an empty land:
// the level comes up on it with its own number and name.
TEST_F(LevelTest, AnEmptyLandIsALevelAllTheSame) {
  ASSERT_TRUE(CreateLevel());
  ASSERT_TRUE(level_.SetLevel(1, 0));
  EXPECT_TRUE(level_.SetLevel(3, 0));
  EXPECT_FALSE(SvrLand::GetInst()->IsActive());
  EXPECT_EQ(level_.GetLevelNumber(), 9);
  EXPECT_EQ(level_.GetLandSubType(), 9);
  EXPECT_EQ(level_.GetName(), "Nowhere");
  EXPECT_FALSE(level_.IsArena());
  // The next level with a grid comes up as usual.
  ASSERT_TRUE(level_.SetLevel(2, 0));
  EXPECT_TRUE(SvrLand::GetInst()->IsActive());
  EXPECT_EQ(level_.GetLevelNumber(), 6);
}

TEST_F(LevelTest, MissingTablesFailTheCreation) {
  EXPECT_FALSE(level_.Create(const_cast<char*>("/Rc/Locale/LevelDesc7.ini")));
  WriteEtxText("Rc/Locale/LevelDesc5.ini", "[Etc]\nLandIni = \"/Rc/Land/None.ini\"\n");
  Level other;
  EXPECT_FALSE(other.Create(const_cast<char*>("/Rc/Locale/LevelDesc5.ini")));
  EXPECT_NE(ReadFile(PathOf("Varnoth.err")).find("ini loading failure : /Rc/Land/None.ini"), std::string::npos);
  DrainQuit();
}

TEST_F(LevelTest, LevelNamesCountFromZeroOnTheWire) {
  ASSERT_TRUE(CreateLevel());
  std::string name = "kept";
  level_.GetLevelName(1, name);
  EXPECT_EQ(name, "Meadow");
  level_.GetLevelName(40, name);
  EXPECT_EQ(name, "Meadow");
  EXPECT_EQ(Level::LevelKey(1, 0), "Level_1_0");
}

TEST_F(LevelTest, TheMusicFollowsTheLevelAndTheMusicOption) {
  ASSERT_TRUE(CreateLevel());
  plat::audio::MusicPlayer* player = SvrMedia::GetInst()->GetPlayer();
  if (player == nullptr) GTEST_SKIP() << "no sound device";
  ASSERT_TRUE(level_.SetLevel(1, 0));
  EXPECT_TRUE(player->HasMusic());
  EXPECT_EQ(player->GetState(), plat::audio::MusicPlayer::State::kRunning);
  // "None" keeps the music that plays.
  ASSERT_TRUE(level_.SetLevel(2, 0));
  EXPECT_EQ(player->GetState(), plat::audio::MusicPlayer::State::kRunning);
  // A file that cannot be loaded is a warning; the level still comes up.
  ASSERT_TRUE(level_.SetLevel(4, 0));
  EXPECT_NE(ReadFile(PathOf("Varnoth.err")).find("Cannot load bgm file : /Rc/BGM/Missing.mp3"), std::string::npos);
  EXPECT_EQ(level_.GetLevelNumber(), 6);
}

TEST_F(LevelTest, WithTheMusicOptionOffALevelLeavesTheMusicAlone) {
  ASSERT_TRUE(CreateLevel());
  SvrEnv::GetInst()->m_bBGM = false;
  ASSERT_TRUE(level_.SetLevel(4, 0));
  EXPECT_EQ(ReadFile(PathOf("Varnoth.err")).find("Cannot load bgm file"), std::string::npos);
}

TEST_F(LevelTest, TheWeatherFollowsTheOwnCharacterAndIsDrawnOnlyWhenShown) {
  ASSERT_TRUE(CreateLevel());
  ASSERT_TRUE(level_.SetLevel(1, 0));
  EXPECT_TRUE(level_.SetWeather(1));
  EXPECT_FALSE(level_.SetWeather(3));
  EntBase own;
  own.SetPos(120.0f, 8.0f, 340.0f);
  level_.Update(0.1f, &own);
  EXPECT_FLOAT_EQ(level_.GetFollowPos().x, 120.0f);
  EXPECT_FLOAT_EQ(level_.GetFollowPos().z, 340.0f);
  // Without a character the weather stays where it was.
  level_.Update(0.1f, nullptr);
  EXPECT_FLOAT_EQ(level_.GetFollowPos().x, 120.0f);
  plat::gfx::Recording* recording = plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  ASSERT_NE(recording, nullptr);
  recording->Clear();
  level_.RenderWeather(0.1f, 0);
  EXPECT_TRUE(recording->Draws().empty());
  level_.Update(2.0f, &own);
  level_.RenderWeather(0.1f, 1);
  EXPECT_FALSE(recording->Draws().empty());
}

}  // namespace
