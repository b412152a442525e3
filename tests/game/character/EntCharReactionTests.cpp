// The character's reactions to the server's messages, on the demo figure:
// each reaction's motion as a table, moves in and out of view, battle
// motions against players and NPCs with their effects, magic hits, death,
// revival, speech, and the news that keeps a character from being removed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EntCharTestSupport.h"
#include "Camera.h"
#include "SvrEnv.h"
#include "angles.h"
#include "character/EntChar.h"

namespace {

// The fixture builds a fresh cast after the base setup. Every character is released in TearDown
// before the base fixture tears down.
class EntCharReactionTest : public EntCharTest {
 protected:
  void SetUp() override {
    EntCharTest::SetUp();
    MakeCast();
  }
  // Four characters in view: two players (one with a sword), a wolf, a giant.
  void MakeCast() {
    me = MakePlayer();
    rival = MakePlayer(kSword);
    wolf = MakeNpc(7);
    giant = MakeNpc(30);
    // All four are marked in view, so moves play as motions. AMoveOutOfView shows that a character
    // out of view is placed at once instead.
    for (EntChar* ch : {me.get(), rival.get(), wolf.get(), giant.get()}) ch->SetFlag(EntChar::kFlagInView);
  }
  void TearDown() override {
    me.reset();
    rival.reset();
    wolf.reset();
    giant.reset();
    EntCharTest::TearDown();
  }
  // A missing state answers an empty name, so a comparison fails cleanly and does not dereference
  // null.
  static std::string StateOf(const EntChar& ch) { return ch.GetState() != nullptr ? ch.GetState()->GetName() : ""; }

 public:  // for the reaction table's steps
  std::unique_ptr<EntChar> me, rival, wolf, giant;
};

struct Reaction {
  const char* what;
  // The act returns the character to check, since some rows act on the wolf and not on me.
  std::function<EntChar*(EntCharReactionTest&)> act;  // answers the character that reacted
  const char* state;
  const char* motion;
};

TEST_F(EntCharReactionTest, EachReactionPlaysItsMotion) {
  using T = EntCharReactionTest;
  // Each row gives an action and the state name and motion it must leave. NPCs answer a player's
  // miss or an NPC's hit with BattleStand here.
  const Reaction reactions[] = {
      {"expression", [](T& t) { t.me->OnProtocolExpMotion("ISelCh"); return t.me.get(); }, "Exp", "ISelCh"},
      {"attack", [](T& t) { t.me->OnProtocolAttack(t.rival.get(), 1, 1, 0); return t.me.get(); }, "Battle", "PhyAtk0"},
      {"player hit by a player's weapon",
       [](T& t) { t.me->OnProtocolAttack(t.rival.get(), 0, 1, 0); return t.me.get(); }, "Battle", "Hitten2"},
      {"player ducks a player's weapon",
       [](T& t) { t.me->OnProtocolAttack(t.rival.get(), 0, 0, 0); return t.me.get(); }, "Battle", "Ducking2"},
      // Index 3 stands for variant 1 of the two.
      {"player hit by an NPC", [](T& t) { t.me->OnProtocolAttack(t.wolf.get(), 0, 1, 3); return t.me.get(); },
       "Battle", "HitByNPC7"},
      {"player ducks an NPC", [](T& t) { t.me->OnProtocolAttack(t.wolf.get(), 0, 0, 3); return t.me.get(); },
       "Battle", "DuckNPC7"},
      {"NPC hit by a player", [](T& t) { t.wolf->OnProtocolAttack(t.rival.get(), 0, 1, 0); return t.wolf.get(); },
       "Battle", "Hitten2"},
      {"NPC ducks a player", [](T& t) { t.wolf->OnProtocolAttack(t.rival.get(), 0, 0, 1); return t.wolf.get(); },
       "Battle", "BattleStand"},
      {"NPC hit by an NPC", [](T& t) { t.wolf->OnProtocolAttack(t.giant.get(), 0, 1, 0); return t.wolf.get(); },
       "Battle", "BattleStand"},
      {"casting", [](T& t) { t.me->OnProtocolCasting(1, 0, 0, 0); return t.me.get(); }, "Cast", "Casting0"},
      {"casting with a quake", [](T& t) { t.me->OnProtocolCasting(1, 0, 0, 1); return t.me.get(); }, "Cast",
       "Casting0"},
      {"no casting", [](T& t) { t.me->OnProtocolCasting(0, 0, 0, 0); return t.me.get(); }, "Stand", "Stand"},
      {"magic cast", [](T& t) { t.me->OnProtocolMagicHit(t.wolf.get(), 1, 1, 0, kBolt, 0, 5); return t.me.get(); },
       "Battle", "MagAtk0"},
      {"magic cast that the dictionary lacks",
       [](T& t) { t.me->OnProtocolMagicHit(t.wolf.get(), 1, 1, 0, 999, 0, 5); return t.me.get(); }, "Battle",
       "MagAtk0"},
      {"magic over",
       [](T& t) {
         // Casting comes first so the next call, whose third argument is 0, is seen ending the
         // magic and returning to Stand.
         t.me->OnProtocolCasting(1, 0, 0, 0);
         t.me->OnProtocolMagicHit(t.wolf.get(), 1, 0, 0, kBolt, 0, 0);
         return t.me.get();
       },
       "Stand", "Stand"},
      {"NPC hit by magic",
       [](T& t) { t.wolf->OnProtocolMagicHit(t.rival.get(), 0, 1, 0, kBolt, 0, 5); return t.wolf.get(); },
       "Battle", "Hitten2"},
      {"death", [](T& t) { t.wolf->OnProtocolHPShort(); return t.wolf.get(); }, "Dead", "Die"},
      {"revival",
       [](T& t) {
         // Revival is tested on a character that has just died, so it leaves Dead for Stand.
         t.me->OnProtocolHPShort();
         t.me->OnProtocolRevive(4.0f, 0.0f, 5.0f);
         return t.me.get();
       },
       "Stand", "Stand"},
      {"motion by name", [](T& t) { t.me->ChangeMotion("Battle", "BattleStand", 0); return t.me.get(); }, "Battle",
       "BattleStand"},
      {"walk", [](T& t) { t.me->OnProtocolMoveTo(10, 0, 10, CharMove::kWalk); return t.me.get(); }, "Move", "Walk"},
      {"run", [](T& t) { t.me->OnProtocolMoveTo(10, 0, 10, CharMove::kRun); return t.me.get(); }, "Move", "Run"},
      {"chase", [](T& t) { t.me->OnProtocolMoveTo(10, 0, 10, CharMove::kChase); return t.me.get(); }, "Move", "Run"},
  };
  for (const Reaction& r : reactions) {
    SCOPED_TRACE(r.what);
    // Each row starts from a new cast, so one row's state, effects and timers cannot reach the
    // next.
    MakeCast();
    // Ten seconds of updates come before the act, so a remove timer of 0 afterwards shows that the
    // reaction reset it.
    for (EntChar* ch : {me.get(), wolf.get()}) ch->Update(10.0f, nullptr);
    EntChar* ch = r.act(*this);
    EXPECT_EQ(StateOf(*ch), r.state);
    EXPECT_TRUE(ch->GetAni().IsMotion(r.motion)) << ch->GetAni().GetMotionName();
    EXPECT_FLOAT_EQ(ch->GetRemoveTimer(), 0.0f) << "a reaction is news";
  }
}

// Out of view, the move is applied at once: the position jumps to the target and the state stays
// Stand. The remove timer keeps the 5 seconds from the update, because this move does not count as
// news.
TEST_F(EntCharReactionTest, AMoveOutOfViewPlacesTheCharacterAtOnce) {
  me->ClrFlag(EntChar::kFlagInView);
  me->Update(5.0f, nullptr);
  me->OnProtocolMoveTo(30.0f, 0.0f, -40.0f, CharMove::kRun);
  EXPECT_FLOAT_EQ(me->GetPos().x, 30.0f);
  EXPECT_FLOAT_EQ(me->GetPos().z, -40.0f);
  EXPECT_EQ(StateOf(*me), "Stand");
  EXPECT_FLOAT_EQ(me->GetRemoveTimer(), 5.0f);
}

TEST_F(EntCharReactionTest, ASecondOrderOfTheSameModeKeepsWalkingTowardsTheNewTarget) {
  me->OnProtocolMoveTo(10.0f, 0.0f, 0.0f, CharMove::kWalk);
  const MotionState* walking = me->GetState();
  me->Update(0.1f, nullptr);
  // A second walk order reuses the same state object and only retargets. Its heading for -x is
  // 3π/2 - π = π/2, the opposite of the +x heading in the table below.
  me->OnProtocolMoveTo(-10.0f, 0.0f, 0.0f, CharMove::kWalk);
  EXPECT_EQ(me->GetState(), walking);
  EXPECT_TRUE(me->GetAni().IsMotion("Walk"));
  EXPECT_FLOAT_EQ(me->GetMove().GetTarget().x, -10.0f);
  EXPECT_NEAR(me->GetRot().y, 3.0f * kPi / 2.0f - kPi, 1e-4f);  // facing -x
  // Changing the mode from walk to run switches the motion to Run.
  me->OnProtocolMoveTo(-10.0f, 0.0f, 0.0f, CharMove::kRun);
  EXPECT_TRUE(me->GetAni().IsMotion("Run"));
}

TEST_F(EntCharReactionTest, AMoveWhileStoppingIsIgnored) {
  // While Stop plays, a move order changes neither the motion nor the target, which stays at its
  // initial x of 0.
  ASSERT_TRUE(me->ChangeMotion("Move", "Stop", 0));
  me->OnProtocolMoveTo(10.0f, 0.0f, 10.0f, CharMove::kRun);
  EXPECT_TRUE(me->GetAni().IsMotion("Stop"));
  EXPECT_FLOAT_EQ(me->GetMove().GetTarget().x, 0.0f);
}

// Straight towards -z the heading is exactly 0, which is a heading like any other.
TEST_F(EntCharReactionTest, EveryMoveHeadingTurnsTheCharacterExceptFastChase) {
  struct Case {
    float x, z;
    u16 mode;
    float heading;
  };
  // Headings are -z → 0, +x → 3π/2 and +z → π. Fast chase is the one mode that leaves the heading
  // untouched.
  const Case cases[] = {{0.0f, -10.0f, CharMove::kWalk, 0.0f},
                        {10.0f, 0.0f, CharMove::kRun, 3.0f * kPi / 2.0f},
                        {0.0f, 10.0f, CharMove::kWalk, kPi},
                        {10.0f, 10.0f, CharMove::kFastChase, 1.0f}};  // keeps the old heading
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.z << " mode " << c.mode);
    me->SetPos(0.0f, 0.0f, 0.0f);
    // Each case starts from a heading of 1, so the fast-chase row can show that value surviving.
    me->SetRot(0.0f, 1.0f, 0.0f);
    me->OnProtocolMoveTo(c.x, 0.0f, c.z, c.mode);
    EXPECT_NEAR(me->GetRot().y, c.heading, 1e-4f);
  }
}

TEST_F(EntCharReactionTest, ABlowThatLandsMarksTheOpponent) {
  // A sword hit gives the wolf both the hit spark and effect 13. The giant gets kHitEffectLarge
  // instead of kHitEffect.
  rival->OnProtocolAttack(wolf.get(), 1, 1, 0);  // sword: spark and impact
  EXPECT_TRUE(wolf->HasEffect(EntChar::kHitEffect));
  EXPECT_TRUE(wolf->GetEffect().Has(13));
  rival->OnProtocolAttack(giant.get(), 1, 1, 0);  // the large kind's own spark
  EXPECT_TRUE(giant->HasEffect(EntChar::kHitEffectLarge));
  EXPECT_FALSE(giant->HasEffect(EntChar::kHitEffect));

  // No weapon at all: the spark, no impact, and no fault.
  ASSERT_EQ(me->GetEquip().GetWeapon(), nullptr);
  // A new target, so no effect left by the earlier hits is counted.
  std::unique_ptr<EntChar> target = MakeNpc(7);
  me->OnProtocolAttack(target.get(), 1, 1, 0);
  EXPECT_TRUE(target->HasEffect(EntChar::kHitEffect));
  EXPECT_FALSE(target->GetEffect().Has(13));
  EXPECT_TRUE(me->GetAni().IsMotion("PhyAtk0"));

  // A miss marks nothing; the own character gets no impact.
  std::unique_ptr<EntChar> dodger = MakeNpc(7);
  rival->OnProtocolAttack(dodger.get(), 1, 0, 0);
  EXPECT_FALSE(dodger->HasEffect(EntChar::kHitEffect));
  // Once me is the own character, a landed blow on it still sparks but adds no effect 13.
  me->SetMine(true);
  wolf->OnProtocolAttack(me.get(), 1, 1, 0);
  EXPECT_TRUE(me->HasEffect(EntChar::kHitEffect));
  EXPECT_FALSE(me->GetEffect().Has(13));
}

TEST_F(EntCharReactionTest, TheOwnCharacterAttackingAnNpcShowsItsGaugeAndTheDeadDoNotFight) {
  me->SetMine(true);
  me->OnProtocolAttack(wolf.get(), 1, 0, 0);
  // Only the own character attacking an NPC records one gauge, holding the target; the attack on
  // the rival player adds none.
  ASSERT_EQ(data.gauges.size(), 1u);
  EXPECT_EQ(data.gauges[0].second, wolf.get());
  me->OnProtocolAttack(rival.get(), 1, 0, 0);
  EXPECT_EQ(data.gauges.size(), 1u);

  // After HPShort the wolf stays Dead and in Die even when told to attack.
  wolf->OnProtocolHPShort();
  wolf->OnProtocolAttack(rival.get(), 1, 1, 0);
  EXPECT_EQ(StateOf(*wolf), "Dead");
  EXPECT_TRUE(wolf->GetAni().IsMotion("Die"));
}

// Hit points never wrap below zero.
TEST_F(EntCharReactionTest, MagicFromTheOwnCharacterTakesHitPointsDownToZero) {
  // The rival becomes the own character, so only its magic counts as own magic below.
  rival->SetMine(true);
  struct Case {
    const char* what;
    u32 damage;
    bool own;
    u32 hp;
  };
  // HP starts at 100. Own damage of 30 leaves 70, while 500 or exactly 100 both stop at 0. Someone
  // else's magic leaves HP at 100 and records no gauge.
  const Case cases[] = {{"a wound", 30, true, 70}, {"a killing blow", 500, true, 0}, {"exactly all", 100, true, 0},
                        {"someone else's magic", 30, false, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<EntChar> target = MakeNpc(7, 100);
    // Cleared for each case, so the size counts only this case's hit.
    data.gauges.clear();
    target->OnProtocolMagicHit(c.own ? rival.get() : me.get(), 0, 1, 0, kBolt, 0, c.damage);
    EXPECT_EQ(target->GetStatus().HP, c.hp);
    EXPECT_TRUE(target->HasEffect(EntChar::kHitEffect));
    EXPECT_EQ(data.gauges.size(), c.own ? 1u : 0u);
  }
}

TEST_F(EntCharReactionTest, APlayerHitByMagicSparksUnlessTheMagicIsMeantForPlayers) {
  // Magic of kDuelMagic lands without a spark on a player, while kBolt sparks. Neither changes the
  // player's Stand state.
  me->OnProtocolMagicHit(rival.get(), 0, 1, 0, kDuelMagic, 0, 5);
  EXPECT_FALSE(me->HasEffect(EntChar::kHitEffect));
  me->OnProtocolMagicHit(rival.get(), 0, 1, 0, kBolt, 0, 5);
  EXPECT_TRUE(me->HasEffect(EntChar::kHitEffect));
  EXPECT_EQ(StateOf(*me), "Stand");  // a player's own motion is not changed
}

TEST_F(EntCharReactionTest, AMotionTheDescriptionLacksChangesNothing) {
  me->OnProtocolExpMotion("ISelCh");
  // An unknown motion name, or a known name with variant 7, answers false and leaves the Exp state
  // and the ISelCh motion as they were.
  EXPECT_FALSE(me->ChangeMotion("Battle", "Somersault", 0));
  EXPECT_FALSE(me->ChangeMotion("Battle", "BattleStand", 7));
  EXPECT_EQ(StateOf(*me), "Exp");
  EXPECT_TRUE(me->GetAni().IsMotion("ISelCh"));
}

// The balloon counts down one frame per drawing, and only where the camera sees it.
TEST_F(EntCharReactionTest, SpeechShowsForTheConfiguredFrames) {
  me->OnProtocolSay("Well met");
  EXPECT_EQ(me->GetChatText(), "Well met");
  // The count starts at the environment's m_fChatMsgCount, which is 150 here.
  EXPECT_EQ(me->GetChatCount(), static_cast<u32>(SvrEnv::GetInst()->m_fChatMsgCount));
  EXPECT_EQ(me->GetChatCount(), 150u);
  Camera* camera = Camera::GetInst();
  // The camera is placed so that me at the origin is in its view.
  camera->SetPos(Vec3D(0.0f, 10.0f, -60.0f));
  camera->SetAt(Vec3D(0.0f, 0.0f, 0.0f));
  camera->Update(0.0f, nullptr);
  for (int frame = 0; frame < 3; ++frame) me->RenderName();
  // Three drawings take the count from 150 to 147.
  EXPECT_EQ(me->GetChatCount(), 147u);
  me->SetPos(0.0f, 0.0f, -500.0f);  // behind the camera
  me->RenderName();
  // Behind the camera, a drawing leaves the count at 147.
  EXPECT_EQ(me->GetChatCount(), 147u);
}

// When a motion ends, the next one its description names follows and a
// running idle effect stops.
TEST_F(EntCharReactionTest, AnEndedMotionHandsOverToItsFollowUpAndStopsTheIdleEffect) {
  wolf->AddLinkedEffect(wolf->GetIdleEff());
  // The wolf's idle effect is entry 5, the entry checked after the motion ends.
  ASSERT_TRUE(wolf->HasEffect(5));
  wolf->OnProtocolExpMotion("ISelCh");
  // At most 200 frames of 0.1 s, so a motion that never ends fails the test instead of looping
  // forever.
  for (int frame = 0; frame < 200 && wolf->GetAni().IsMotion("ISelCh"); ++frame) {
    wolf->GetAni().AdvanceFrame(0.1f);
    wolf->Update(0.1f, nullptr);
  }
  EXPECT_FALSE(wolf->GetAni().IsMotion("ISelCh"));
  ASSERT_NE(wolf->GetState(), nullptr);
  EXPECT_FALSE(wolf->HasEffect(5));
}

// A fallen character lies where it fell: still dead (so an NPC can be
// looted and not attacked) long after its fall has played.
TEST_F(EntCharReactionTest, AFallenCharacterLiesDeadAfterItsFall) {
  // Both an NPC and a player are tested. Each gets 100 frames of 0.1 s, ten seconds in all, far
  // past the fall.
  for (EntChar* fallen : {wolf.get(), me.get()}) {
    fallen->OnProtocolHPShort();
    for (int frame = 0; frame < 100; ++frame) {
      fallen->GetAni().AdvanceFrame(0.1f);
      fallen->Update(0.1f, nullptr);
    }
    EXPECT_EQ(StateOf(*fallen), "Dead") << fallen->GetName();
    EXPECT_TRUE(fallen->GetAni().IsMotion("Lie")) << fallen->GetName();
  }
}

TEST_F(EntCharReactionTest, SetUpReactionsNameAndPlaceTheCharacter) {
  std::unique_ptr<EntChar> npc = Make(EntChar::kTypeNpc, 7);
  // The NPC gets ID 42, HP 80 of a maximum of 90, and the position (3, 1, -2). Its name comes from
  // the game data, and its main bounding volume moves with it.
  npc->OnProtocolNPCInit(42, 0, 80, 90, 3.0f, 1.0f, -2.0f);
  EXPECT_EQ(npc->GetID(), 42u);
  EXPECT_EQ(npc->GetName(), "Wolf");
  EXPECT_EQ(npc->GetStatus().HP, 80u);
  EXPECT_EQ(npc->GetStatus().MaxHP, 90u);
  EXPECT_FLOAT_EQ(npc->GetPos().x, 3.0f);
  EXPECT_FLOAT_EQ(npc->GetMainBV()->GetPos().z, -2.0f);

  std::unique_ptr<EntChar> pc = Make(EntChar::kTypePlayer, 0);
  // This player ends up with gender 1, class 3 and a position y of 2.
  pc->OnProtocolShape(9, 2, "Ann", 1.0f, 2.0f, 3.0f, 0, 2, CharLookValues(), 0, 3, 0);
  EXPECT_EQ(pc->GetName(), "Ann");
  EXPECT_EQ(pc->GetGender(), 1);
  EXPECT_EQ(pc->GetClass(), 3);
  EXPECT_FLOAT_EQ(pc->GetPos().y, 2.0f);
  // A gender byte of 0 (no "gender + 1") is read as gender 0, not 255.
  pc->OnProtocolOtherShape(0, "Bo", 0, CharLookValues(), 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(pc->GetGender(), 0);
  EXPECT_EQ(pc->GetClass(), 0);
}

}  // namespace
