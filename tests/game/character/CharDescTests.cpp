// The demo character descriptions as the game reads them: every motion the
// game plays and both skins with their texture channel, for every demo
// class and gender with and without a weapon, and for the NPC kinds of
// either motion set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ChBone.h"
#include "ChSkin.h"
#include "CharTestSupport.h"
#include "ConfigTestSupport.h"
#include "PsrCd.h"

namespace {

const char* const kGameMotions[] = {"Stand",    "Idle",     "Walk",  "Run",     "BattleStand", "PhyAtk0",
                                    "MagAtk0",  "Casting0", "Die",   "Hitten0", "Ducking0",    "HitByNPC0",
                                    "DuckNPC0", "ISelCh",   "IIdle", "Stop",    "Lie"};

class CharDescTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    namespace fs = std::filesystem;
    fs::copy(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Ch", PathOf("Rc/Ch"), fs::copy_options::recursive);
    for (const char* cd : {"PC.cd", "NPC.cd"})
      fs::copy(std::string(OSTRAVEL_DIST_DIR) + "/Rc/" + cd, PathOf(std::string("Rc/") + cd));
  }

  // The character's skins on their texture channel and every game motion at
  // the rows its animation computes (the animation itself keeps what it had
  // when a row lacks one).
  static void ExpectComplete(const PsrCd& cd, TestChar& ch, u8 gender, u16 weapon, int channel) {
    ch.ani.SetGender(gender);
    ch.ani.SetBoneChoice(weapon);
    for (u16 column : {0, 1}) {
      const ChSkin* skin = cd.GetChSkin(ch.ani.GetSkinKey(), column);
      ASSERT_NE(skin, nullptr) << "skin " << column << " of row " << ch.ani.GetSkinKey();
      EXPECT_EQ(skin->GetTexChnl(), channel) << "skin " << column;
      EXPECT_NE(skin->GetSkin(), nullptr) << "skin " << column;
    }
    for (const char* motion : kGameMotions) {
      const ChBone* bone = cd.GetChBone(ch.ani.GetBoneKey(), motion, 0);
      ASSERT_NE(bone, nullptr) << motion << " of row " << ch.ani.GetBoneKey();
      EXPECT_GT(bone->GetTotalFrameNum(), 0u) << motion;
      ch.ani.PlayMotion("Stand", motion, 0);
      EXPECT_EQ(ch.ani.GetBone(), bone) << motion;
    }
    // A one-shot motion names the state it hands over to and the motion played there.
    const struct {
      const char* motion;
      const char* nextState;
      const char* nextMotion;
    } followUps[] = {{"Stop", "Stand", "Stand"},          {"PhyAtk0", "Battle", "BattleStand"},
                     {"Hitten0", "Battle", "BattleStand"}, {"ISelCh", "Exp", "IIdle"},
                     {"Die", "Dead", "Lie"},              {"Lie", "None", "None"},
                     {"Stand", "None", "None"}};
    for (const auto& f : followUps) {
      const ChBone* bone = cd.GetChBone(ch.ani.GetBoneKey(), f.motion, 0);
      ASSERT_NE(bone, nullptr) << f.motion;
      std::string state, motion;
      bone->GetNextMotion(state, motion);
      EXPECT_EQ(state, f.nextState) << f.motion;
      EXPECT_EQ(motion, f.nextMotion) << f.motion;
    }
  }
};

TEST_F(CharDescTest, EveryDemoClassAndGenderHasEveryMotion) {
  PsrCd cd;
  ASSERT_TRUE(cd.Load("/Rc/PC.cd"));
  for (u8 cls : {1, 3, 5, 8}) {
    for (u8 gender : {0, 1}) {
      for (u16 weapon : {0, 1}) {  // the bare hand and the demo sword
        SCOPED_TRACE("class " + std::to_string(cls) + " gender " + std::to_string(gender) + " weapon " +
                     std::to_string(weapon));
        TestChar ch;
        ch.cls = cls;
        ch.gender = gender;
        ch.subType = gender;
        ch.ani.Create(&cd);
        ch.ani.SetSkinChoice(cls);
        // A woman wears the looks of the texture description's second row.
        ExpectComplete(cd, ch, gender, weapon, gender);
      }
    }
  }
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(CharDescTest, BothNpcMotionSetsHaveEveryMotion) {
  PsrCd cd;
  ASSERT_TRUE(cd.Load("/Rc/NPC.cd"));
  // The first look value picks the set: a gender's rows, or the NPC rows.
  for (u8 first : {0, 1, 2}) {
    for (u16 weapon : {0, 1}) {
      SCOPED_TRACE("first value " + std::to_string(first) + " weapon " + std::to_string(weapon));
      TestChar ch;
      ch.player = false;
      ch.subType = first == 2 ? 2 : 1;
      ch.npcParm0 = first;
      ch.ani.Create(&cd);
      ExpectComplete(cd, ch, first, weapon, 0);
    }
  }
  EXPECT_TRUE(NewErrors().empty());
}

}  // namespace
