// Character descriptions: the shape and motion tables with their cells and
// variants, the definitions behind them, the command words from the user
// options, comments, and the errors the reader names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MgrRc.h"
#include "ModelTestSupport.h"
#include "PsrCd.h"
#include "RcBone.h"
#include "RcSkin.h"

namespace {

// Each test gets a rigid skin and two skeletons of 4 and 2 frames on disk for the definitions to
// name. The error mark comes last so output from writing them is not counted.
class PsrCdTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    modelwrite::WriteFile("Rc/Ch/body.skn", modelwrite::SkinBytes(QuadRigidSkin(1)));
    modelwrite::WriteFile("Rc/Ch/stand.bon", modelwrite::SkeletonBytes(TwoBoneSkeleton(4)));
    modelwrite::WriteFile("Rc/Ch/walk.bon", modelwrite::SkeletonBytes(TwoBoneSkeleton(2)));
    MarkErrors();
  }
  // Writes the text at Rc/PC.cd in the working directory and loads it by the engine path, which
  // starts with a slash.
  bool LoadText(PsrCd& cd, const std::string& text) {
    WriteEtx("Rc/PC.cd", text);
    return cd.Load("/Rc/PC.cd");
  }
  // Looks in the SBPool pool, so tests can check a definition holds the very skeleton object the
  // pool keeps for a path.
  static RcBone* Skeleton(const char* name) {
    return dynamic_cast<RcBone*>(MgrRc::GetInst()->FindRc("SBPool", name, RcType::kBone));
  }
};

// Shape fields: skin path, texture channel, texture. Motion fields: state name, side, two skeleton
// paths, mode, frame speed, block word, two next motions. The tests below show which words map to
// which values: LOOP, ONE and others for the mode; B, NB, XM and others for the block word.
const std::string kDefs =
    "SHAPE_DEF Body { /Rc/Ch/body.skn, 2, /Rc/Mdl/default.jpg }\r\n"
    "MOTION_DEF Stand { Stand, L, /Rc/Ch/stand.bon, /Rc/Ch/walk.bon, LOOP, 30.0, B, None, None }\r\n"
    "MOTION_DEF Attack1 { Battle, R, /Rc/Ch/stand.bon, /Rc/Ch/walk.bon, ONE, 24.5, NB, BattleStand, Stand }\r\n"
    "MOTION_DEF Attack2 { Battle, l, None, None, Once, 15, XM, Stand, None }\r\n"
    "MOTION_DEF Walk { Move, L, /Rc/Ch/walk.bon, None, LOOP, 30, ZZ, None, None }\r\n";

TEST_F(PsrCdTest, MotionRowsHoldCellsOfVariants) {
  PsrCd cd;
  // The type names four columns. The braces make one cell of two variants. The second row's cells
  // after Stand are empty.
  ASSERT_TRUE(LoadText(cd, kDefs +
                               "MOTION_TYPE { Stand, Attack, Walk, Spare }\r\n"
                               "MOTION_ORG { Stand, { Attack1, Attack2 }, Walk }\r\n"
                               "MOTION_ORG { Walk, Stand, , }\r\n"));
  // Each MOTION_ORG statement adds one row.
  ASSERT_EQ(cd.GetMotionRowCount(), 2u);
  EXPECT_EQ(cd.GetMotionNum(0, "Stand"), 1u);
  EXPECT_EQ(cd.GetMotionNum(0, "Attack"), 2u);
  EXPECT_EQ(cd.GetChBone(0, "Attack", 0)->GetName(), "Attack1");
  EXPECT_EQ(cd.GetChBone(0, "Attack", 1)->GetName(), "Attack2");
  // An index past a cell's variants gives nullptr rather than wrapping.
  EXPECT_EQ(cd.GetChBone(0, "Attack", 2), nullptr);
  EXPECT_EQ(cd.GetMotionNum(0, "Spare"), 0u);  // a row of three cells
  // Row 1's second cell, Stand, sits in the Attack column.
  EXPECT_EQ(cd.GetMotionNum(1, "Attack"), 1u);
  EXPECT_EQ(cd.GetMotionNum(1, "Walk"), 0u);   // empty cells before and at the closing brace
  EXPECT_EQ(cd.GetMotionNum(1, "Spare"), 0u);
  // Columns can be addressed by number as well as by type name; column 0 is the first type, Stand.
  EXPECT_EQ(cd.GetChBone(1, 0, 0)->GetName(), "Walk");
  // Asking for a row beyond the statements gives 0, not an error.
  EXPECT_EQ(cd.GetMotionNum(2, "Stand"), 0u);
  EXPECT_EQ(cd.GetMotionNum(0, "Run"), 0u);
  EXPECT_EQ(cd.GetChBone(0, "Run", 0), nullptr);
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(PsrCdTest, MotionDefinitionsFillTheirParts) {
  PsrCd cd;
  ASSERT_TRUE(LoadText(cd, kDefs + "MOTION_TYPE { Stand, Attack, Walk }\r\nMOTION_ORG { Stand, { Attack1, Attack2 }, Walk }\r\n"));
  const ChBone* stand = cd.GetChBone(0, "Stand", 0);
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->GetStateName(), "Stand");
  EXPECT_TRUE(stand->IsLeft());
  // Stand is "L" and gets the first of its two paths; Attack1, below, names the same two paths but
  // is not "L" and gets the second.
  EXPECT_EQ(stand->GetBone(), Skeleton("/Rc/Ch/stand.bon"));
  EXPECT_EQ(stand->GetAniMode(), ChBone::kLoop);
  EXPECT_EQ(stand->GetBlocked(), PsrCd::kBlocked);
  const ChBone* attack1 = cd.GetChBone(0, "Attack", 0);
  EXPECT_FALSE(attack1->IsLeft());  // any word but "L"
  EXPECT_EQ(attack1->GetBone(), Skeleton("/Rc/Ch/walk.bon"));
  EXPECT_EQ(attack1->GetAniMode(), ChBone::kOnce);
  // The frame speed is read as a float, so 24.5 keeps its fraction.
  EXPECT_FLOAT_EQ(attack1->GetFrameSpeed(), 24.5f);
  EXPECT_EQ(attack1->GetBlocked(), PsrCd::kNotBlocked);
  std::string next1, next2;
  attack1->GetNextMotion(next1, next2);
  EXPECT_EQ(next1, "BattleStand");
  EXPECT_EQ(next2, "Stand");
  const ChBone* attack2 = cd.GetChBone(0, "Attack", 1);
  EXPECT_FALSE(attack2->IsLeft());  // "l" is not "L"
  EXPECT_EQ(attack2->GetBone(), nullptr);  // "None" twice: no skeleton at all
  EXPECT_EQ(attack2->GetTotalFrameNum(), 0u);
  // "Once" is not "ONE", so the mode word is matched case by case and falls to kOther.
  EXPECT_EQ(attack2->GetAniMode(), ChBone::kOther);
  // XM gives kExempt, NB kNotBlocked, and B or an unknown word kBlocked.
  EXPECT_EQ(attack2->GetBlocked(), PsrCd::kExempt);
  EXPECT_EQ(cd.GetChBone(0, "Walk", 0)->GetBlocked(), PsrCd::kBlocked);  // an unknown word
}

TEST_F(PsrCdTest, ShapeRowsNameDefinitions) {
  PsrCd cd;
  ASSERT_TRUE(LoadText(cd, kDefs +
                               "SHAPE_TYPE { Body, Head, Body }\r\n"
                               "SHAPE_TYPE { Legs }\r\n"
                               "SHAPE_ORG { Body, Missing }\r\n"
                               "SHAPE_ORG {\r\n# a note between the names\r\n Missing, Body }\r\n"));
  // Two SHAPE_ORG statements make two rows; the SHAPE_TYPE statements do not add rows.
  ASSERT_EQ(cd.GetShapeRowCount(), 2u);
  ChSkin* body = cd.GetChSkin(0, "Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetName(), "Body");
  EXPECT_EQ(body->GetTexChnl(), 2);
  // The skin is the pool's object for the path, not a private copy.
  EXPECT_EQ(body->GetSkin(), MgrRc::GetInst()->FindRc("SBPool", "/Rc/Ch/body.skn", RcType::kSkin));
  EXPECT_NE(body->GetTex(), nullptr);
  EXPECT_EQ(cd.GetChSkin(0, "Head"), nullptr);  // no definition of that name
  // Both type statements name their first column 0, so "Legs" and "Body" reach the same cell.
  EXPECT_EQ(cd.GetChSkin(0, "Legs"), cd.GetChSkin(0, 0));  // each statement counts from 0
  // The comment inside the block is a name of the row: the columns after it
  // move one on, as the texture description's reader does with its blocks.
  EXPECT_EQ(cd.GetChSkin(1, 0), nullptr);
  EXPECT_EQ(cd.GetChSkin(1, 2), body);
  // A row past the two statements gives nullptr.
  EXPECT_EQ(cd.GetChSkin(2, 0), nullptr);
  EXPECT_EQ(cd.GetChSkin(0, "Arms"), nullptr);
}

TEST_F(PsrCdTest, ASecondDefinitionOfANameIsDropped) {
  PsrCd cd;
  // The duplicates change the texture channel to 7 and Stand's state name to Other; the checks
  // below show neither change is kept.
  ASSERT_TRUE(LoadText(cd, kDefs +
                               "SHAPE_DEF Body { /Rc/Ch/body.skn, 7, /Rc/Mdl/default.jpg }\r\n"
                               "MOTION_DEF Stand { Other, L, None, None, ONE, 1, B, None, None }\r\n"
                               "SHAPE_TYPE { Body }\r\nSHAPE_ORG { Body }\r\n"
                               "MOTION_TYPE { Stand }\r\nMOTION_ORG { Stand }\r\n"));
  EXPECT_EQ(cd.GetSkinCount(), 1u);
  // The four motions of kDefs; the second Stand adds none.
  EXPECT_EQ(cd.GetBoneCount(), 4u);
  // The first Body, with channel 2, is the one kept.
  EXPECT_EQ(cd.GetChSkin(0, 0)->GetTexChnl(), 2);
  EXPECT_EQ(cd.GetChBone(0, "Stand", 0)->GetStateName(), "Stand");
}

TEST_F(PsrCdTest, ValidMotionsAreLookedUpInTheCharactersOwnRow) {
  PsrCd cd;
  ASSERT_TRUE(LoadText(cd, kDefs + "MOTION_TYPE { Stand, Attack }\r\n"
                                   "MOTION_ORG { Stand }\r\n"
                                   "MOTION_ORG { Walk, { Attack1, Attack2 } }\r\n"));
  // Without a row number the check uses row 0. The arguments are the definition's state name, the
  // column's type and the variant index.
  EXPECT_TRUE(cd.IsValidMotion("Stand", "Stand", 0));  // row 0
  // Row 0 has only the Stand column filled, so no Attack variant exists there.
  EXPECT_FALSE(cd.IsValidMotion("Battle", "Attack", 1));
  EXPECT_TRUE(cd.IsValidMotion(1, "Battle", "Attack", 1));
  // Row 1's Stand column holds Walk, whose state name is Move; the state checked is the
  // definition's, not the column's.
  EXPECT_TRUE(cd.IsValidMotion(1, "Move", "Stand", 0));
  EXPECT_FALSE(cd.IsValidMotion(1, "Stand", "Stand", 0));
  // There is no row 2, so nothing is valid there.
  EXPECT_FALSE(cd.IsValidMotion(2, "Stand", "Stand", 0));
}

TEST_F(PsrCdTest, CommandWordsComeFromTheUserOptions) {
  // Written in binary so the CRLF line ends reach the reader unchanged. Sit is given an empty word
  // and Dance none.
  std::ofstream("UserOption.ini", std::ios::binary)
      << "[Option]\r\nLang=0\r\n[ExpMotion]\r\nBow=bow\r\nWave=hello\r\nClap=hello\r\nSit=\r\n";
  PsrCd cd;
  ASSERT_TRUE(LoadText(cd, "MOTION_TYPE { Wave, Bow, Clap, Sit, Dance }\r\n"));
  EXPECT_STREQ(cd.GetMotionName("bow"), "Bow");
  EXPECT_STREQ(cd.GetMotionName("hello"), "Wave");  // the later type in byte order wins
  // Sit's empty word is not registered, so asking for "" finds nothing.
  EXPECT_EQ(cd.GetMotionName(""), nullptr);
  // Dance has no entry in ExpMotion, so its name is not a command word.
  EXPECT_EQ(cd.GetMotionName("dance"), nullptr);
}

TEST_F(PsrCdTest, GrammarErrorsNameTheirToken) {
  struct Case {
    const char* name;
    std::string text;
    const char* token;
  } cases[] = {
      {"SHAPE_TYPE without its brace", "SHAPE_TYPE Body", "Body"},
      {"MOTION_ORG without its brace", "\r\nMOTION_ORG Stand", "Stand"},
      {"a definition without its brace", "SHAPE_DEF Body /Rc/Ch/body.skn }", "/Rc/Ch/body.skn"},
      {"a missing comma in a motion", "MOTION_DEF M { Stand L None, None, LOOP, 30, B, None, None }", "L"},
      {"a tenth motion field", "MOTION_DEF M { S, L, None, None, LOOP, 30, B, a, b, c }", ","},
      {"a group without its comma", "MOTION_ORG { { a b } }", "b"},
      {"the text ends inside a statement, recording no token", "\r\nSHAPE_ORG { a,", ""},
  };
  // Each case must fail with exactly one error line holding "/ Str : " and the token the reader
  // was at. In the last case that token is empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mark is taken per case so each case counts only the errors from its own load.
    MarkErrors();
    PsrCd cd;
    EXPECT_FALSE(LoadText(cd, c.text));
    const std::vector<std::string> errors = NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("/ Str : ") + c.token + ")"), std::string::npos) << errors[0];
    DrainQuit();
  }
}

TEST_F(PsrCdTest, TheDemoDescriptionsDescribeEveryMotionTheGameNames) {
  for (const char* file : {"PC.cd", "NPC.cd"}) {
    SCOPED_TRACE(file);
    const std::string dist = OSTRAVEL_DIST_DIR;
    // Files must be overwritten because the fixture already wrote under Rc/Ch and the second pass
    // copies the tree again.
    std::filesystem::copy_file(dist + "/UserOption.ini", "UserOption.ini", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(dist + "/Rc", "Rc", std::filesystem::copy_options::recursive |
                                                  std::filesystem::copy_options::overwrite_existing);
    PsrCd cd;
    ASSERT_TRUE(cd.Load(std::string("/Rc/") + file));
    const std::vector<std::string> motions = {"Stand", "Walk", "Run", "BattleStand", "PhyAtk0", "Die", "Idle",
                                              "MagAtk0", "Casting0", "Hitten3", "Ducking3", "HitByNPC30",
                                              "DuckNPC30", "ISelCh", "IIdle", "Stop"};
    // A sample of rows; each must have every listed motion with a skeleton of at least one frame,
    // and two variants of HitByNPC7.
    for (u16 row : {0, 1, 37, 96, 111}) {
      for (const std::string& motion : motions) {
        ASSERT_GE(cd.GetMotionNum(row, motion), 1u) << motion << " in row " << row;
        const ChBone* bone = cd.GetChBone(row, motion, 0);
        ASSERT_NE(bone, nullptr) << motion;
        EXPECT_GE(bone->GetTotalFrameNum(), 1u) << motion;
      }
      EXPECT_EQ(cd.GetMotionNum(row, "HitByNPC7"), 2u);
    }
    EXPECT_NE(cd.GetChSkin(19, "Body"), nullptr);
    EXPECT_NE(cd.GetChSkin(0, "Figure"), nullptr);
    EXPECT_STREQ(cd.GetMotionName("wave"), "ISelCh");
  }
  // Counts from the fixture's mark, so both descriptions must load with no error at all.
  EXPECT_TRUE(NewErrors().empty());
}

}  // namespace
