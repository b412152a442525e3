// Character animation and motion states on the fake clock: stand and idle
// timing, walking, running, battle, casting, dying; one-frame motions,
// motions and follow-up states the description lacks, and the bone keys.
#include <gtest/gtest.h>

#include <memory>

#include "CharTestSupport.h"
#include "ChBone.h"
#include "ConfigTestSupport.h"
#include "ModelTestSupport.h"
#include "PsrCd.h"
#include "SvrEnv.h"
#include "character/CharEffect.h"
#include "character/MotionState.h"
#include "platform/sys/clock.h"

namespace {

// The motion description the tests load. Row 0 of MOTION_ORG lists two idle variants, Idle1 and
// Idle2, and the Spell cast; row 1 leaves Idle and Cast empty. Attack1 and Lie use one.bon,
// written from a one-frame skeleton. The last two fields of each motion name its follow-ups, such
// as Die going on to Dead and Lie.
const char kMotionCd[] =
    "SHAPE_DEF Body { /Rc/Ch/body.skn, 2, /Rc/Mdl/default.jpg }\r\n"
    "SHAPE_DEF Body2 { /Rc/Ch/body.skn, 2, /Rc/Mdl/default.jpg }\r\n"
    "MOTION_DEF Stand { Stand, L, /Rc/Ch/stand.bon, None, LOOP, 30, B, None, None }\r\n"
    "MOTION_DEF Idle1 { Stand, L, /Rc/Ch/walk.bon, None, LOOP, 30, B, None, None }\r\n"
    "MOTION_DEF Idle2 { Stand, L, /Rc/Ch/stand.bon, None, LOOP, 30, B, None, None }\r\n"
    "MOTION_DEF Walk { Move, L, /Rc/Ch/walk.bon, None, LOOP, 30, NB, None, None }\r\n"
    "MOTION_DEF Run { Move, L, /Rc/Ch/stand.bon, None, LOOP, 30, NB, None, None }\r\n"
    "MOTION_DEF Attack1 { Battle, L, /Rc/Ch/one.bon, None, ONE, 30, NB, BattleStand, BattleStand }\r\n"
    "MOTION_DEF Spell { Cast, L, /Rc/Ch/walk.bon, None, ONE, 10, NB, Stand, Stand }\r\n"
    "MOTION_DEF Die { Dead, L, /Rc/Ch/stand.bon, None, ONE, 30, NB, Dead, Lie }\r\n"
    "MOTION_DEF Lie { Dead, L, /Rc/Ch/one.bon, None, LOOP, 30, NB, None, None }\r\n"
    "SHAPE_TYPE { Skin0, Skin1 }\r\n"
    "SHAPE_ORG { Body, Body2 }\r\n"
    "SHAPE_ORG { Body2, Body }\r\n"
    "MOTION_TYPE { Stand, Idle, Walk, Run, Attack, Cast, Die, Lie }\r\n"
    "MOTION_ORG { Stand, { Idle1, Idle2 }, Walk, Run, Attack1, Spell, Die, Lie }\r\n"
    "MOTION_ORG { Stand, , Walk, Run, Attack1, , Die, Lie }\r\n";

class CharAniTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The fake clock lets Tick move time by exact amounts; TearDown switches back to the real
    // clock.
    plat::sys::UseFakeClock(100000, 0);
    modelwrite::WriteFile("Rc/Ch/body.skn", modelwrite::SkinBytes(QuadRigidSkin(1)));
    modelwrite::WriteFile("Rc/Ch/stand.bon", modelwrite::SkeletonBytes(TwoBoneSkeleton(4)));
    modelwrite::WriteFile("Rc/Ch/walk.bon", modelwrite::SkeletonBytes(TwoBoneSkeleton(2)));
    modelwrite::WriteFile("Rc/Ch/one.bon", modelwrite::SkeletonBytes(TwoBoneSkeleton(1)));
    WriteEtx("Rc/PC.cd", kMotionCd);
    ASSERT_TRUE(cd.Load("/Rc/PC.cd"));
    table.RegisterDefaults();
    // The animation reads the loaded description; Enter then puts the character into the Stand
    // state with the Stand motion.
    ch.ani.Create(&cd);
    MotionDesc desc{"Stand", "Stand", 0};
    state = table.Enter(ch, &desc, param);
  }
  void TearDown() override {
    plat::sys::UseRealClock();
    ModelTest::TearDown();
  }
  // A reaction: the current state leaves, the request replaces its follow-up.
  void Order(const MotionDesc& request) {
    MotionDesc desc;
    // Leave fills desc with the state's own follow-up, and the request then overwrites all of it,
    // so the caller's request always wins.
    state->Leave(ch, &desc, param);
    desc = request;
    state = table.Enter(ch, &desc, param);
  }
  // One character update of `seconds`.
  void Tick(float seconds) {
    // The clock moves by whole milliseconds, seconds × 1000 truncated: 0.1 s is 100 ms and 0.05 s
    // is 50 ms.
    plat::sys::AdvanceFakeClock(static_cast<uint64_t>(seconds * 1000));
    // The frame advances before the state table runs, so a motion that has just finished can be
    // seen as done in the same tick.
    ch.ani.AdvanceFrame(seconds);
    table.Advance(ch, &state, param, seconds);
  }

  PsrCd cd;
  MotionTable table;
  TestChar ch;
  MotionParam param;
  MotionState* state = nullptr;
};

TEST_F(CharAniTest, StandTurnsToIdleAndBackOnTheClock) {
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(ch.ani.IsState("Stand"));
  EXPECT_TRUE(ch.ani.IsMotion("Stand"));
  // Effect 40 is the idle effect that starts together with idle variant 0.
  ch.idleEff = 40;
  // 2.9 s is still short of StandToIdle; 0.2 s more, 3.1 s in all, passes it.
  Tick(2.9f);
  EXPECT_TRUE(ch.ani.IsMotion("Stand"));
  Tick(0.2f);  // past StandToIdle
  EXPECT_TRUE(ch.ani.IsMotion("Idle"));
  EXPECT_TRUE(ch.ani.IsState("Stand"));
  const std::string first = ch.ani.GetBone()->GetName();
  EXPECT_TRUE(first == "Idle1" || first == "Idle2");
  EXPECT_EQ(ch.HasEffect(40), first == "Idle1");  // the idle effect comes with variant 0
  // The looping idle runs until IdleToStand, then a new variant starts and the timer restarts.
  Tick(9.9f);
  EXPECT_FALSE(ch.ani.IsElapsed(10000));
  EXPECT_EQ(ch.ani.GetCounter().GetElapsedTime() > 9.0f, true);
  Tick(0.2f);
  EXPECT_TRUE(ch.ani.IsMotion("Idle"));
  EXPECT_FALSE(ch.ani.IsElapsed(100));
  EXPECT_EQ(ch.effects[40] <= 2, true);
}

TEST_F(CharAniTest, IdleOfADescriptionWithoutItKeepsStanding) {
  // Row 1 of MOTION_ORG leaves Idle empty, so GetRandomIndex answers 0, and 10 s of ticks never
  // leave Stand.
  ch.gender = 1;  // row 1 has no "Idle"
  ch.ani.SetGender(1);
  EXPECT_EQ(ch.ani.GetRandomIndex("Idle"), 0);
  EXPECT_EQ(ch.ani.GetRandomIndex("Nothing"), 0);
  for (int i = 0; i < 5; ++i) Tick(2.0f);
  EXPECT_TRUE(ch.ani.IsMotion("Stand"));
  EXPECT_TRUE(ch.ani.IsState("Stand"));
}

TEST_F(CharAniTest, RandomIdleVariantsStayInRange) {
  bool seen[2] = {false, false};
  // 200 draws must hit both variants and never reach 2; Walk has a single motion, so its index is
  // 0.
  for (int i = 0; i < 200; ++i) {
    const u16 index = ch.ani.GetRandomIndex("Idle");
    ASSERT_LT(index, 2);
    seen[index] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  EXPECT_EQ(ch.ani.GetRandomIndex("Walk"), 0);
}

TEST_F(CharAniTest, WalkAndRunTurnMoveAndSound) {
  struct Row { u32 mode; const char* motion; const char* sound; };
  // Modes 1 and 3 both run with +SE_RUN, mode 0 walks with +SE_WALK, and mode 2 walks without a
  // sound; every row must end with -SE_RUN on arrival.
  const Row rows[] = {{0, "Walk", "+SE_WALK"}, {1, "Run", "+SE_RUN"}, {3, "Run", "+SE_RUN"}, {2, "Walk", nullptr}};
  for (const Row& row : rows) {
    ch.sounds.clear();
    param.mode = row.mode;
    // With the target at +x, the expected rotation.y of 4.712389 is 3π/2.
    param.target = Vec3D(10, 0, 0);
    // Two steps left keep the move going for two ticks; the third tick arrives.
    ch.stepsLeft = 2;
    Order({"Move", row.motion, 0});
    EXPECT_TRUE(ch.ani.IsState("Move"));
    EXPECT_TRUE(ch.ani.IsMotion(row.motion));
    EXPECT_EQ(ch.moveMode, row.mode);
    EXPECT_NEAR(ch.rotation.y, 4.712389f, 1e-5f);  // facing +x
    if (row.sound != nullptr) {
      ASSERT_EQ(ch.sounds.size(), 1u);
      EXPECT_EQ(ch.sounds[0], row.sound);
    } else {
      EXPECT_TRUE(ch.sounds.empty());
    }
    Tick(0.1f);
    Tick(0.1f);
    EXPECT_TRUE(ch.ani.IsState("Move"));
    Tick(0.1f);  // arrived: the walk's follow-up is "None", which is no state: stand
    EXPECT_TRUE(ch.ani.IsState("Stand"));
    EXPECT_TRUE(ch.ani.IsMotion("Stand"));
    EXPECT_EQ(ch.sounds.back(), "-SE_RUN");
  }
}

TEST_F(CharAniTest, NpcMoveEffectComesAndGoes) {
  // An NPC gets its move effect 7 and no footstep sound; with one step left the move ends within
  // two ticks and the effect is removed.
  ch.player = false;
  ch.moveEff = 7;
  ch.stepsLeft = 1;
  param.mode = 0;
  Order({"Move", "Walk", 0});
  EXPECT_TRUE(ch.HasEffect(7));
  EXPECT_TRUE(ch.sounds.empty());
  Tick(0.1f);
  Tick(0.1f);
  EXPECT_FALSE(ch.HasEffect(7));
}

TEST_F(CharAniTest, AOneFrameBattleMotionEndsAndAnUnknownFollowUpStands) {
  // Attack1 uses the one-frame one.bon, so it is done as soon as it starts; its follow-up,
  // BattleStand, falls back to Stand on the next tick.
  Order({"Battle", "Attack", 0});
  EXPECT_TRUE(ch.ani.IsState("Battle"));
  EXPECT_TRUE(ch.ani.IsMotionDone());  // one frame: done at once
  Tick(0.01f);
  // "BattleStand" is not a registered state.
  EXPECT_TRUE(ch.ani.IsState("Stand"));
  EXPECT_TRUE(ch.ani.IsMotion("Stand"));
  EXPECT_NE(state, nullptr);
}

TEST_F(CharAniTest, AMissingMotionLeavesTheCurrentOne) {
  // Battle has no motion named Nothing: the state object changes, but Stand keeps playing.
  Order({"Battle", "Nothing", 0});
  // The state object changed but the motion did not; the loop stands on.
  EXPECT_TRUE(ch.ani.IsMotion("Stand"));
  EXPECT_TRUE(ch.ani.IsState("Stand"));
  // The test expects PlayMotion to return the current bone, still named Stand, when asked for Walk
  // under Stand; Walk is defined with the Move state.
  EXPECT_EQ(ch.ani.PlayMotion("Stand", "Walk", 5), ch.ani.GetBone());
  EXPECT_EQ(ch.ani.GetBone()->GetName(), "Stand");
  Tick(0.1f);
  Tick(0.1f);
  EXPECT_TRUE(ch.ani.IsMotion("Stand"));
}

TEST_F(CharAniTest, CastHidesHeldItemsAndRemovesOnlyItsEffect) {
  // Effect 2 is unrelated and effect 3 is the casting glow; casting raises 3 to 2, and leaving the
  // cast lowers only 3 back to 1, leaving 2 at 1.
  ch.effects[2] = 1;
  ch.effects[3] = 1;  // another casting glow already running
  Order({"Cast", "Cast", 0});
  EXPECT_FALSE(ch.showHeld);
  EXPECT_EQ(ch.effects[3], 2);
  ASSERT_FALSE(ch.sounds.empty());
  EXPECT_EQ(ch.sounds.back(), "*SE_CASTING");
  // Spell is a ONE motion; at most four 0.05 s ticks must bring the state back to Stand through
  // its follow-up.
  for (int i = 0; i < 4 && ch.ani.IsState("Cast"); ++i) Tick(0.05f);
  EXPECT_TRUE(ch.ani.IsState("Stand"));
  EXPECT_TRUE(ch.showHeld);
  EXPECT_EQ(ch.effects[3], 1);
  EXPECT_EQ(ch.effects[2], 1);
}

TEST_F(CharAniTest, ExpressionHidesHeldItemsUntilItEnds) {
  // Exp with the one-frame Attack motion ends on the first tick, which shows the held items again.
  Order({"Exp", "Attack", 0});
  EXPECT_FALSE(ch.showHeld);
  Tick(0.01f);
  EXPECT_TRUE(ch.showHeld);
}

TEST_F(CharAniTest, DyingEndsLyingDead) {
  // Die plays first, then goes on to the Dead state with Lie, which loops: 0.3 s in all reaches
  // Lie, and 2.5 s more stays there.
  Order({"Dead", "Die", 0});
  EXPECT_TRUE(ch.ani.IsMotion("Die"));
  Tick(0.05f);
  EXPECT_TRUE(ch.ani.IsMotion("Die"));
  for (int i = 0; i < 5; ++i) Tick(0.05f);
  EXPECT_TRUE(ch.ani.IsState("Dead"));
  EXPECT_TRUE(ch.ani.IsMotion("Lie"));
  for (int i = 0; i < 5; ++i) Tick(0.5f);
  EXPECT_TRUE(ch.ani.IsMotion("Lie"));
}

TEST_F(CharAniTest, KeysFollowGenderClassWeaponAndTheNpcSet) {
  ch.gender = 1;
  ch.cls = 3;
  ch.ani.SetSkinChoice(2);
  // Gender 1 with skin choice 2 must give key 5.
  EXPECT_EQ(ch.ani.GetSkinKey(), 5);
  ch.ani.SetBoneChoice(4);
  // Bone choice 4 and class 3 with gender 1 must give 1 + 2 × (4 + 6 × 3) = 1 + 2 × 22 = 45.
  EXPECT_EQ(ch.ani.GetBoneKey(), 1 + 2 * (4 + 6 * 3));
  TestChar npc;
  npc.player = false;
  // An NPC with npcParm0 2 and bone choice 3 must give key 99 from the same loaded description.
  npc.npcParm0 = 2;
  npc.ani.Create(&cd);
  npc.ani.SetBoneChoice(3);
  EXPECT_EQ(npc.ani.GetBoneKey(), 99);
}

TEST_F(CharAniTest, SkinsOfAMissingIndexKeepThePrevious) {
  ChSkin* skin = ch.ani.GetSkin();
  ASSERT_NE(skin, nullptr);
  // GetSkin(1) switches to row 0's skin 1; index 9 does not exist, so the previous skin stays, and
  // the skin in use before differs from it.
  EXPECT_EQ(ch.ani.GetSkin(1), cd.GetChSkin(0, 1));
  EXPECT_EQ(ch.ani.GetSkin(9), cd.GetChSkin(0, 1));
  EXPECT_NE(skin, cd.GetChSkin(0, 1));
}

// The move effect shows in "Move" only while running, in mode 255 whatever
// the state; the dead effect in "Dead".
TEST_F(CharAniTest, MoveAndDeadEffectsFollowStateAndMode) {
  // CharEffect reads the character's state and move mode; no dynamic effects are set up, so the
  // render calls below only have to run.
  CharEffect effects(&ch, nullptr);
  struct Row { MotionDesc desc; u16 mode; bool move; bool dead; };
  // Run in mode 1 shows the move effect and Walk in mode 0 does not; Stand shows it only in mode
  // 255; Dead shows the dead effect with either motion, and the move effect only in mode 255.
  const Row rows[] = {{{"Move", "Run", 0}, 1, true, false},  {{"Move", "Walk", 0}, 0, false, false},
                      {{"Stand", "Stand", 0}, 1, false, false}, {{"Stand", "Stand", 0}, 255, true, false},
                      {{"Dead", "Die", 0}, 255, true, true},     {{"Dead", "Lie", 0}, 4, false, true}};
  for (const Row& row : rows) {
    param.mode = row.mode;
    Order(row.desc);
    // The Move state can take moveMode from param, as the walk test expects; setting it again
    // keeps every row, Stand and Dead included, on the row's own mode.
    ch.moveMode = row.mode;
    EXPECT_EQ(effects.ShowsMove(), row.move) << row.desc.motion << " " << row.mode;
    EXPECT_EQ(effects.ShowsDead(), row.dead) << row.desc.motion;
    effects.RenderMove(0.1f);  // no dynamic effects yet: nothing to draw
    effects.RenderDead(0.1f);
  }
}

}  // namespace
