// The server's messages about characters, NPCs and movement, each played
// into the play logic over a freshly entered small world, with their effect
// on the two character lists and on the characters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CharsTestSupport.h"
#include "SubLogicList.h"
#include "UiTestSupport.h"
#include "platform/sys/clock.h"
#include "sublogic/SubAutoCreate.h"

namespace {

// Expected sizes of the player list and the NPC list after a single message is played into a
// freshly entered world.
struct ListCase {
  const char* what;
  std::function<void(L003_Map&)> message;
  size_t players, npcs;
};

class CharHandlerTest : public CharsTest {
 protected:
  // revivalAfter_ is saved because the death tests change the shared SvrEnv value. Every case
  // counts from a baseline of 2 players and 2 NPCs.
  void SetUp() override {
    CharsTest::SetUp();
    revivalAfter_ = SvrEnv::GetInst()->m_fRevivalAfter;
    ASSERT_TRUE(Enter());
    EnterWorld();
    ASSERT_NE(play_->GetMyChar(), nullptr);
    ASSERT_EQ(Players(), 2u);
    ASSERT_EQ(Npcs(), 2u);
  }
  void TearDown() override {
    // The own character's death leaves a SubAutoCreate in the singleton list, so it is removed
    // here to keep it out of the next test.
    SubLogicList::GetInst()->Remove(SubAutoCreate::kName);
    SvrEnv::GetInst()->m_fRevivalAfter = revivalAfter_;
    CharsTest::TearDown();
  }

  float revivalAfter_ = 0.0f;
};

TEST_F(CharHandlerTest, MessagesAddMoveAndRemoveTheRightCharacters) {
  // Each expected count is relative to the baseline of 2 and 2. For example, an appearing unknown
  // NPC gives 2 and 3, and another player leaving gives 1 and 2.
  const ListCase kCases[] = {
      {"a new NPC appears", [](L003_Map& p) { p.OnProtocolNPCAppear(0x00010003, 0, 350.0f, 210.0f, 60, 0); }, 2, 3},
      {"a known NPC appears again", [](L003_Map& p) { p.OnProtocolNPCAppear(kNpcA, 0, 340.0f, 225.0f, 60, 0); }, 2,
       2},
      {"an unknown NPC moves in", [](L003_Map& p) { p.OnProtocolNPCMove(0x00010009, 0, 345.0f, 220.0f, 0); }, 2, 3},
      {"a known NPC moves", [](L003_Map& p) { p.OnProtocolNPCMove(kNpcB, 0, 392.0f, 199.0f, 1); }, 2, 2},
      {"an NPC disappears", [](L003_Map& p) { p.OnProtocolNPCDisappear(kNpcA); }, 2, 1},
      {"an unknown NPC disappears", [](L003_Map& p) { p.OnProtocolNPCDisappear(0x00770001); }, 2, 2},
      {"an NPC is removed", [](L003_Map& p) { p.OnProtocolNPCRemove(kNpcB); }, 2, 1},
      {"an NPC of the own id stays", [](L003_Map& p) {
         // An NPC entry with the own id is added by the appear, and neither the disappear nor the
         // remove takes it away, so the NPC count ends at 3.
         p.OnProtocolNPCAppear(kOwn, 0, 350.0f, 210.0f, 60, 0);
         p.OnProtocolNPCDisappear(kOwn);
         p.OnProtocolNPCRemove(kOwn);
       }, 2, 3},
      {"another player leaves", [](L003_Map& p) { p.OnProtocolMainInterfaceExit(kOther); }, 1, 2},
      {"an unknown player leaves", [](L003_Map& p) { p.OnProtocolMainInterfaceExit(4444); }, 2, 2},
      {"the own character leaves: only it stays", [](L003_Map& p) { p.OnProtocolMainInterfaceExit(kOwn); }, 1, 0},
      {"a shape reply with shape byte 1 not 0", [](L003_Map& p) {
         // Everything matches the new-player case below except shape byte 1 being 1 instead of 0,
         // and the list is left unchanged.
         p.OnProtocolMainInterfaceUserShape(0, 3003, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 380.0f, 8.0f, 220.0f, 0, "Nobody");
       }, 2, 2},
      {"a failed shape reply", [](L003_Map& p) {
         p.OnProtocolMainInterfaceUserShape(1, 3003, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 380.0f, 8.0f, 220.0f, 0, "Nobody");
       }, 2, 2},
      {"a shape reply of a new player", [](L003_Map& p) {
         p.OnProtocolMainInterfaceUserShape(0, 3003, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 380.0f, 8.0f, 220.0f, 0, "Corra");
       }, 3, 2},
      {"a move of an unknown player creates nobody", [](L003_Map& p) {
         p.OnProtocolPCMove(0, 5555, 0, 370.0f, 8.0f, 210.0f, 1);
       }, 2, 2},
      {"an entry of an unknown player only asks for its shape", [](L003_Map& p) {
         p.OnProtocolMainInterfaceEnter(5555, 370.0f, 8.0f, 210.0f);
       }, 2, 2},
  };
  // EnterWorld restores the baseline before each case. Whatever the message, the own character
  // must stay listed and remain GetMyChar.
  for (const ListCase& c : kCases) {
    EnterWorld();
    c.message(*play_);
    EXPECT_EQ(Players(), c.players) << c.what;
    EXPECT_EQ(Npcs(), c.npcs) << c.what;
    EXPECT_NE(Player(kOwn), nullptr) << c.what;
    EXPECT_EQ(play_->GetMyChar(), Player(kOwn)) << c.what;
  }
}

TEST_F(CharHandlerTest, AppearingAndMovingNpcsAreLiveWhereTheServerSays) {
  // The last argument 5 is binary 101, so it sets condition marks 0 and 2, which land in
  // dwCondition[3] and [5].
  play_->OnProtocolNPCAppear(0x00010003, 0, 350.0f, 210.0f, 60, 5);
  EntChar* fresh = Npc(0x00010003);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(PlayerList::IsLive(fresh));
  EXPECT_EQ(fresh->GetStatus().HP, 60u);
  EXPECT_FLOAT_EQ(fresh->GetPos().x, 350.0f);
  EXPECT_FLOAT_EQ(fresh->GetPos().z, 210.0f);
  EXPECT_EQ(fresh->GetStatus().dwCondition[3], 1u);
  EXPECT_EQ(fresh->GetStatus().dwCondition[5], 1u);

  // An NPC first seen through a move gets 100 for both HP and MaxHP.
  play_->OnProtocolNPCMove(0x00010009, 0, 345.0f, 220.0f, 0);
  EntChar* walkedIn = Npc(0x00010009);
  ASSERT_NE(walkedIn, nullptr);
  EXPECT_EQ(walkedIn->GetStatus().HP, 100u);
  EXPECT_EQ(walkedIn->GetStatus().MaxHP, 100u);
  EXPECT_TRUE(PlayerList::IsLive(walkedIn));

  EntChar* known = Npc(kNpcB);
  play_->OnProtocolNPCMove(kNpcB, 0, 392.0f, 199.0f, 1);
  EXPECT_EQ(Npc(kNpcB), known) << "a known NPC is moved, not made anew";
  EXPECT_FLOAT_EQ(known->GetMove().GetTarget().x, 392.0f);
  EXPECT_FLOAT_EQ(known->GetMove().GetTarget().z, 199.0f);

  play_->OnProtocolNPCAppear(kNpcA, 0, 340.0f, 225.0f, 60, 0);
  EXPECT_FLOAT_EQ(Npc(kNpcA)->GetMove().GetTarget().x, 340.0f);
}

TEST_F(CharHandlerTest, PlayerMovesByTypeAndWhoseCharacterItIs) {
  struct Move {
    const char* what;
    u8 type;
    u32 id;
    // The check uses exact float equality with the sent x, so an unchanged target never matches by
    // accident.
    bool moves;  // the character's move target becomes the point
    bool placed;  // the character stands at the point at once
  };
  const Move kMoves[] = {
      {"another player walks", 0, kOther, true, false},
      {"another player is placed", 1, kOther, true, true},
      {"a move of type 2 does nothing", 2, kOther, false, false},
      {"the own character's echo moves nothing", 0, kOwn, false, false},
      {"the own character is placed", 1, kOwn, true, true},
  };
  for (const Move& m : kMoves) {
    EnterWorld();
    EntChar* who = Player(m.id);
    ASSERT_NE(who, nullptr) << m.what;
    // In view, a walk is a walk (out of view the character is put there).
    who->SetFlag(PlayerList::kFlagInView);
    const Vec3D before = who->GetPos();
    const Vec3D targetBefore = who->GetMove().GetTarget();
    const Vec3D to(before.x + 6.0f, before.y, before.z - 4.0f);
    play_->OnProtocolPCMove(m.type, m.id, 0, to.x, to.y, to.z, 1);
    EXPECT_EQ(who->GetMove().GetTarget().x == to.x, m.moves) << m.what;
    if (!m.moves) {
      EXPECT_FLOAT_EQ(who->GetMove().GetTarget().x, targetBefore.x) << m.what;
    }
    EXPECT_EQ(who->GetPos().x == to.x, m.placed) << m.what;
  }

  // A character that is known but not live is made live where it is reported.
  EnterWorld();
  // Clearing the live flag leaves the character in the list but no longer live.
  Player(kOther)->ClrFlag(PlayerList::kFlagLive);
  play_->OnProtocolPCMove(0, kOther, 0, 390.0f, 8.0f, 230.0f, 0);
  EXPECT_TRUE(PlayerList::IsLive(Player(kOther)));
  EXPECT_FLOAT_EQ(Player(kOther)->GetPos().x, 390.0f);
}

TEST_F(CharHandlerTest, AShapeReplyReplacesTheCharacterOfThatIdOrTheOwnLook) {
  EntChar* before = Player(kOther);
  ShapeOther(kOther, 0, 0, 2, 3, "Tobin");
  // The count stays at 2 because the reply replaces the kOther entry rather than adding one.
  EXPECT_EQ(Players(), 2u);
  EntChar* after = Player(kOther);
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(PlayerList::IsLive(after));
  EXPECT_FALSE(after->IsMine());
  EXPECT_EQ(after->GetName(), "Tobin");
  EXPECT_EQ(after->GetStatus().dwCondition[3], 1u) << "the condition marks of the last byte";
  EXPECT_EQ(after->GetStatus().dwCondition[4], 1u);
  (void)before;  // gone: the list deleted it

  // Shape byte 3 of 0 makes the first figure, not a wrapped-round one.
  ShapeOther(3003, 0, 0, 0, 0, "Corra");
  ASSERT_NE(Player(3003), nullptr);
  EXPECT_EQ(Player(3003)->GetSubType(), 0);

  // The own id: only the look of the fourth default changes.
  ShapeOther(kOwn, 0, 0, 1, 0, "Mirelle");
  // The count is 3 because the 3003 entry from above is still listed, and the own id adds no
  // entry.
  EXPECT_EQ(Players(), 3u);
  EXPECT_EQ(Player(kOwn), play_->GetMyChar());
}

TEST_F(CharHandlerTest, HitPointsReachTheOwnCharacterOnlyWhileItLives) {
  EntChar* own = play_->GetMyChar();
  // The second and fourth values end up as HP and dwStat[0]. The other two are not checked here.
  play_->OnProtocolPCHPMP(kOwn, 150, 120, 80, 70);
  EXPECT_EQ(own->GetStatus().HP, 120u);
  EXPECT_EQ(own->GetStatus().dwStat[0], 70u);

  const u32 otherHP = Player(kOther)->GetStatus().HP;
  play_->OnProtocolPCHPMP(kOther, 150, 3, 80, 2);
  EXPECT_EQ(Player(kOther)->GetStatus().HP, otherHP) << "another player's HP is the party panel's";

  // Once the own character is dead, later HP messages leave its values where they were.
  own->OnProtocolHPShort();
  ASSERT_TRUE(IsDead(own));
  play_->OnProtocolPCHPMP(kOwn, 150, 90, 80, 10);
  EXPECT_EQ(own->GetStatus().HP, 120u) << "dead";
  EXPECT_EQ(own->GetStatus().dwStat[0], 70u) << "dead";
}

TEST_F(CharHandlerTest, AnNpcsHitPointsShowOnlyForTheAttackTarget) {
  const u32 before = Npc(kNpcB)->GetStatus().HP;
  // Only the current attack target's HP is applied, so the kNpcB message is dropped.
  play_->SetAttackTarget(kNpcA);
  play_->OnProtocolNPCHPMP(kNpcB, 90, 12, 0, 0);
  EXPECT_EQ(Npc(kNpcB)->GetStatus().HP, before);
  play_->OnProtocolNPCHPMP(kNpcA, 90, 45, 0, 0);
  EXPECT_EQ(Npc(kNpcA)->GetStatus().HP, 45u);
  EXPECT_EQ(Npc(kNpcA)->GetStatus().MaxHP, 90u);
  const Dwarf_T* gauge = play_->GetInterface().Get_Deco(L003_Map::kTargetGauge);
  ASSERT_NE(gauge, nullptr);
  // The gauge shows HP over MaxHP, so 45 of 90 gives 0.5.
  EXPECT_FLOAT_EQ(gauge->GetGage(), 0.5f);
  play_->SetAttackTarget(0);
  // This only exercises a message for key 0 with no target set, and nothing is asserted.
  play_->OnProtocolNPCHPMP(0, 90, 12, 0, 0);  // no NPC answers to key 0
}

TEST_F(CharHandlerTest, ConditionMarksTakeThreeBitsAndIgnoreLargerValues) {
  struct Marks {
    u8 condition;
    u32 marks[3];
  };
  // Bits 0 to 2 map to marks 0 to 2, so 6 (binary 110) gives {0,1,1}. The rows run in order on the
  // same character, so rows 8 and 255 expect the marks left by row 7, because values above 7 are
  // ignored.
  const Marks kMarks[] = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {0, 1, 0}}, {3, {1, 1, 0}}, {4, {0, 0, 1}},
                          {5, {1, 0, 1}}, {6, {0, 1, 1}}, {7, {1, 1, 1}}, {8, {1, 1, 1}}, {255, {1, 1, 1}}};
  const struct {
    const char* who;
    std::function<void(u8)> send;
    std::function<EntChar*()> character;
  } kTargets[] = {
      {"player", [this](u8 c) { play_->OnProtocolPCCondition(kOther, c); }, [this] { return Player(kOther); }},
      {"npc", [this](u8 c) { play_->OnProtocolNPCCondition(kNpcA, c); }, [this] { return Npc(kNpcA); }},
  };
  for (const auto& target : kTargets) {
    for (const Marks& m : kMarks) {
      target.send(m.condition);
      // The three marks occupy dwCondition[3] through [5].
      const u32* words = target.character()->GetStatus().dwCondition;
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(words[3 + i], m.marks[i]) << target.who << " condition " << int(m.condition) << " mark " << i;
      }
    }
  }
  // Unknown ids are ignored.
  play_->OnProtocolPCCondition(9999, 7);
  play_->OnProtocolNPCCondition(0x00990001, 7);
}

TEST_F(CharHandlerTest, TheOwnConditionValuesFollowSetAndExpiry) {
  const struct {
    const char* what;
    std::function<void(L003_Map&)> message;
    u32 first, second;
  } kSteps[] = {
      {"set 1", [](L003_Map& p) { p.OnProtocolActionSetCondition(1); }, 1, 0},
      {"set 2", [](L003_Map& p) { p.OnProtocolActionSetCondition(2); }, 0, 1},
      {"set 3 changes nothing", [](L003_Map& p) { p.OnProtocolActionSetCondition(3); }, 0, 1},
      {"expiry clears both", [](L003_Map& p) { p.OnProtocolMainInterfaceExpireCondition(9); }, 0, 0},
  };
  for (const auto& step : kSteps) {
    step.message(*play_);
    EXPECT_EQ(play_->GetMyChar()->GetStatus().dwCondition[0], step.first) << step.what;
    EXPECT_EQ(play_->GetMyChar()->GetStatus().dwCondition[1], step.second) << step.what;
  }
}

TEST_F(CharHandlerTest, DeathsFindTheKillerInTheListOfItsKindAndIgnoreOtherKinds) {
  struct Death {
    const char* what;
    bool npc;       // an NPC dies, else the other player
    u8 killerKind;
    u32 killer;
    bool message;   // "<name> has fallen." is printed
  };
  const Death kDeaths[] = {
      {"player killed by the own character", false, 0, kOwn, true},
      {"player killed by an NPC", false, 1, kNpcA, true},
      {"player, killer kind 5", false, 5, kNpcA, false},
      {"player, killer unknown", false, 0, 7777, false},
      {"NPC killed by the own character", true, 0, kOwn, true},
      {"NPC killed by an NPC", true, 1, kNpcA, true},
      {"NPC, killer kind 5", true, 5, kOwn, false},
  };
  for (const Death& d : kDeaths) {
    EnterWorld();
    play_->GetChatBox().GetConsole().AddMsg("before", 0xFFFFFFFF);
    EntChar* dead = d.npc ? Npc(kNpcB) : Player(kOther);
    // Conditions 0 and 4 are preset so the check below can see a player's death clear them.
    dead->GetStatus().dwCondition[0] = 1;
    dead->GetStatus().dwCondition[4] = 1;
    // The target window is opened first so the NPC cases can see whether the death closes it.
    if (Dwarf_W* gauge = play_->GetInterface().Get_Wnd(L003_Map::kTargetWindow)) gauge->Set_Active(1);
    if (d.npc) {
      play_->OnProtocolNPCDeath(kNpcB, d.killerKind, d.killer);
    } else {
      play_->OnProtocolPCDeath(kOther, d.killerKind, d.killer);
    }
    EXPECT_TRUE(IsDead(dead)) << d.what;
    const std::string expected = std::string(dead->GetName()) + " has fallen.";
    EXPECT_EQ(NewestChat().find(expected) != std::string::npos, d.message) << d.what << ": " << NewestChat();
    if (!d.npc) {
      EXPECT_EQ(dead->GetStatus().dwCondition[0], 0u) << d.what;
      EXPECT_EQ(dead->GetStatus().dwCondition[4], 0u) << d.what;
    } else {
      EXPECT_TRUE(dead->HasEffect(11)) << d.what;
      // The window is expected to close only when the own character killed the NPC, and to stay
      // open for every other killer.
      const bool ownKill = d.message && d.killer == kOwn;
      EXPECT_EQ(WindowActive(L003_Map::kTargetWindow), !ownKill) << d.what;
    }
    // None of these deaths is the own character's, so no revival wait is ever started.
    EXPECT_EQ(SubLogicList::GetInst()->Find(SubAutoCreate::kName), nullptr) << d.what;
  }
  // Deaths of characters that are not there change nothing.
  play_->OnProtocolPCDeath(8888, 0, kOwn);
  play_->OnProtocolNPCDeath(0x00880001, 1, kNpcA);
}

// The killing blow arrives with the death, before its turn in the queue: the
// death erases the killer's queued blows on the dead one untold, and only
// the death line reaches the chat.
TEST_F(CharHandlerTest, ADeathErasesTheKillersQueuedBlowsWithoutTellingThem) {
  struct Kill {
    const char* what;
    u8 killerKind;
    u32 killer;
    bool npc;  // an NPC dies, else the other player
    std::vector<std::string> lines;  // the chat's newest lines, oldest first; "@" the dead one's name
  };
  const Kill kKills[] = {
      {"the own character kills an NPC", 0, kOwn, true, {">before", ">@ has fallen."}},
      {"an NPC kills another player", 1, kNpcA, false, {">before", ">@ has fallen."}},
  };
  for (const Kill& k : kKills) {
    EnterWorld();
    play_->GetChatBox().GetConsole().AddMsg("before", 0xFFFFFFFF);
    const u32 dead = k.npc ? kNpcB : kOther;
    // The key is built from the killer's kind and id, then the dead one's kind (1 for an NPC, 0
    // for a player) and id. Queue.Has takes the same four values.
    const QuadKey_u32 pair = BattleQueue::Key(k.killerKind, k.killer, k.npc ? 1 : 0, dead);
    BattleQueue& queue = play_->GetBattleQueue();
    queue.Add(pair, BattleRecord{0, 1, 7, 0});
    queue.Add(pair, BattleRecord{0, 0, 0, 0});  // a miss shows no damage
    queue.Add(pair, BattleRecord{0, 1, 19, 1});
    if (k.npc) {
      play_->OnProtocolNPCDeath(dead, k.killerKind, k.killer);
    } else {
      play_->OnProtocolPCDeath(dead, k.killerKind, k.killer);
    }
    EXPECT_FALSE(queue.Has(k.killerKind, k.killer, k.npc ? 1 : 0, dead)) << k.what;
    const std::string name = (k.npc ? Npc(dead) : Player(dead))->GetName();
    std::vector<std::string> expected;
    for (std::string line : k.lines) {
      const size_t at = line.find('@');
      if (at != std::string::npos) line.replace(at, 1, name);
      expected.push_back(line);
    }
    std::vector<std::string> newest;
    // Console rows count from the newest. Inserting each row at the front therefore leaves the
    // vector ordered oldest first, matching k.lines.
    for (u32 row = 0; row < k.lines.size(); ++row) {
      Dwarf_T text;
      play_->GetChatBox().GetConsole().GetText(row, &text);
      newest.insert(newest.begin(), text.GetText() != nullptr ? text.GetText() : "");
    }
    EXPECT_EQ(newest, expected) << k.what;
  }
}

TEST_F(CharHandlerTest, ADeathDropsTheKillersQueuedBlowsOnTheDeadOneOnly) {
  struct Queued {
    const char* what;
    std::function<void(L003_Map&)> death;
    bool killerBlowsStay;
  };
  const Queued kDeaths[] = {
      {"another player killed by an NPC", [](L003_Map& p) { p.OnProtocolPCDeath(kOther, 1, kNpcA); }, false},
      {"another player, killer kind 5", [](L003_Map& p) { p.OnProtocolPCDeath(kOther, 5, kNpcA); }, false},
      {"the own character: the queue is left alone", [](L003_Map& p) { p.OnProtocolPCDeath(kOwn, 1, kNpcA); }, true},
  };
  for (const Queued& q : kDeaths) {
    EnterWorld();
    // The previous iteration's own death may have left a revival wait, so it is removed before the
    // next case. The last one is removed by TearDown.
    SubLogicList::GetInst()->Remove(SubAutoCreate::kName);
    BattleQueue& queue = play_->GetBattleQueue();
    const u32 dead = q.killerBlowsStay ? kOwn : kOther;
    queue.Add(BattleQueue::Key(1, kNpcA, 0, dead), BattleRecord{});
    queue.Add(BattleQueue::Key(1, kNpcB, 0, dead), BattleRecord{});
    // This is the killer's blow on someone other than the dead one, and it must survive the death.
    queue.Add(BattleQueue::Key(1, kNpcA, 0, kOwn == dead ? kOther : kOwn), BattleRecord{});
    q.death(*play_);
    EXPECT_EQ(queue.Has(1, kNpcA, 0, dead), q.killerBlowsStay) << q.what;
    EXPECT_TRUE(queue.Has(1, kNpcB, 0, dead)) << q.what << ": another attacker's";
    EXPECT_TRUE(queue.Has(1, kNpcA, 0, kOwn == dead ? kOther : kOwn)) << q.what << ": the killer's on another";
  }

  // An NPC's death drops its killer's blows on it.
  EnterWorld();
  BattleQueue& queue = play_->GetBattleQueue();
  queue.Add(BattleQueue::Key(0, kOwn, 1, kNpcB), BattleRecord{});
  queue.Add(BattleQueue::Key(0, kOwn, 1, kNpcA), BattleRecord{});
  play_->OnProtocolNPCDeath(kNpcB, 0, kOwn);
  EXPECT_FALSE(queue.Has(0, kOwn, 1, kNpcB));
  EXPECT_TRUE(queue.Has(0, kOwn, 1, kNpcA));
  // A new own character starts with an empty queue.
  ShapeOwn();
  EXPECT_EQ(queue.PairCount(), 0u);
}

TEST_F(CharHandlerTest, TheOwnDeathWaitsForOneRevivalFromTheLatestDeath) {
  plat::sys::UseFakeClock(5000000, 0);
  SvrEnv::GetInst()->m_fRevivalAfter = 60000.0f;
  play_->OnProtocolPCDeath(kOwn, 3, 1);
  EntChar* own = play_->GetMyChar();
  EXPECT_TRUE(IsDead(own));
  EXPECT_EQ(own->GetStatus().HP, 0u) << "no killer: the own HP shows 0";
  SubLogic* waiting = SubLogicList::GetInst()->Find(SubAutoCreate::kName);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(static_cast<SubAutoCreate*>(waiting)->GetEventType(), 2000u);

  // Revived by other means, then dead again with a shorter wait: the revival
  // comes that much after the second death, not a minute after the first.
  plat::sys::AdvanceFakeClock(10000);
  // Reviving through the character itself does not cancel the wait started by the first death.
  own->OnProtocolRevive(kX, kY, kZ);
  SvrEnv::GetInst()->m_fRevivalAfter = 5000.0f;
  play_->OnProtocolPCDeath(kOwn, 1, kNpcA);
  // The second death happens at +10000 with a 5000 wait, so the revival falls due at +15000. At
  // +14000 it is still pending, and at +15500 it has fired.
  plat::sys::AdvanceFakeClock(4000);
  SubLogicList::GetInst()->Update(0.0f, nullptr);
  ASSERT_NE(SubLogicList::GetInst()->Find(SubAutoCreate::kName), nullptr) << "still waiting";
  plat::sys::AdvanceFakeClock(1500);
  SubLogicList::GetInst()->Update(0.0f, nullptr);
  EXPECT_EQ(SubLogicList::GetInst()->Find(SubAutoCreate::kName), nullptr) << "the revival event went";
}

TEST_F(CharHandlerTest, WornItemsOfOtherPlayersFollowTheirMessagesWithinTheWornPositions) {
  // Item kind 0 shows in look slot 2.
  const struct {
    const char* what;
    u32 id;
    u8 slot;
    u16 kind;
    u16 expected;
  } kItems[] = {
      {"another player wears it", kOther, 4, 0, 77},
      {"money is never worn", kOther, 4, 14, 0},
      {"a position past the worn ones", kOther, 9, 0, 0},
      {"a position far past", kOther, 200, 0, 0},
      {"an unknown player", 6666, 4, 0, 0},
  };
  for (const auto& item : kItems) {
    EnterWorld();
    play_->OnProtocolMainInterfaceAppearItemBag(item.id, item.slot, 0, item.kind, 77, 0, 0);
    EXPECT_EQ(Player(kOther)->GetStatus().wLook[2], item.expected) << item.what;
  }
  // The own id is left to the bag's own messages.
  const u16 ownLook = play_->GetMyChar()->GetStatus().wLook[2];
  // Item id 88 would change the own look if the message were applied, so an unchanged slot shows
  // it was skipped.
  play_->OnProtocolMainInterfaceAppearItemBag(kOwn, 4, 0, 0, 88, 0, 0);
  EXPECT_EQ(play_->GetMyChar()->GetStatus().wLook[2], ownLook);
  // Taking off at positions past the worn ones, or of nobody, is ignored.
  for (u8 position : {u8{4}, u8{9}, u8{255}}) {
    play_->OnProtocolPCChangeEquip(kOther, position);
    play_->OnProtocolPCChangeEquip(6666, position);
    play_->OnProtocolPCChangeEquip(kOwn, position);
  }
}

TEST_F(CharHandlerTest, TheRemovedLootNpcClosesTheLootWindow) {
  Dwarf_W* loot = play_->GetInterface().Get_Wnd(700);
  ASSERT_NE(loot, nullptr);
  loot->Set_Active(1);
  // The loot panel is tied to kNpcA, so removing kNpcB must leave the window open.
  play_->GetLootPanel().SetNpcKey(kNpcA);
  play_->OnProtocolNPCRemove(kNpcB);
  EXPECT_TRUE(loot->IsActive()) << "another NPC";
  play_->OnProtocolNPCRemove(kNpcA);
  EXPECT_FALSE(loot->IsActive());
  EXPECT_EQ(Npc(kNpcA), nullptr);
}

}  // namespace
