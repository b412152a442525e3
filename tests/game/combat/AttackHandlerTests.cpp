// Attack results from the server are queued for playback with the pair's
// kinds and the result's hit, critical, damage and motion; the own
// character stops for a blow unless it chases fast; the NPC the own
// character strikes becomes the target whose gauge is shown. Results about
// characters that are not live queue nothing.
#include <gtest/gtest.h>

#include "CombatTestSupport.h"
#include "play/BattleQueue.h"

namespace {

// Selects which of the three attack handlers a case calls, and so which kinds the pair's key
// holds.
enum class Attack { kPcOnPc, kPcOnNpc, kNpcOnPc };

// One attack result and what the queue should show for it. queued tells whether a record is
// expected; hit and critical are the expected record flags.
struct AttackCase {
  const char* what;
  Attack attack;
  u8 result;
  u32 attacker;
  u32 target;
  bool queued;
  u8 hit;
  u8 critical;
};

class AttackHandlerTest : public CombatTest {
 protected:
  // Calls the matching handler. The NPC handler takes an extra argument, which is 999 here and is
  // not checked.
  void Play(const AttackCase& c, u16 damage, u8 motion) {
    switch (c.attack) {
      case Attack::kPcOnPc: play_->OnProtocolPCAttackPC(c.result, c.attacker, c.target, damage, motion); break;
      case Attack::kPcOnNpc: play_->OnProtocolPCAttackNPC(c.result, c.attacker, c.target, 999, damage, motion); break;
      case Attack::kNpcOnPc: play_->OnProtocolNPCAttackPC(c.result, c.attacker, c.target, damage, motion); break;
    }
  }
  // The attacker is an NPC only in kNpcOnPc and the target is an NPC only in kPcOnNpc; the key
  // combines both kinds with both ids.
  static QuadKey_u32 KeyOf(const AttackCase& c) {
    const u32 attackerKind = c.attack == Attack::kNpcOnPc ? BattleQueue::kNpc : BattleQueue::kPlayer;
    const u32 targetKind = c.attack == Attack::kPcOnNpc ? BattleQueue::kNpc : BattleQueue::kPlayer;
    return BattleQueue::Key(attackerKind, c.attacker, targetKind, c.target);
  }
};

TEST_F(AttackHandlerTest, EachResultIsQueuedUnderItsPairWithHitAndCritical) {
  // The result byte maps to the flags: 0 gives hit 1 and critical 0, 1 gives a hit with critical,
  // 2 and 3 give no hit. Any party that is not live queues nothing.
  const AttackCase kCases[] = {
      {"own strikes the wolf", Attack::kPcOnNpc, 0, kOwnId, kWolf, true, 1, 0},
      {"own lands a critical", Attack::kPcOnNpc, 1, kOwnId, kWolf, true, 1, 1},
      {"own misses", Attack::kPcOnNpc, 2, kOwnId, kWolf, true, 0, 0},
      {"another player on the own", Attack::kPcOnPc, 1, kOtherId, kOwnId, true, 1, 1},
      {"the guard on another player", Attack::kNpcOnPc, 3, kGuard, kOtherId, true, 0, 0},
      {"the wolf on the own", Attack::kNpcOnPc, 0, kWolf, kOwnId, true, 1, 0},
      {"a stranger attacks", Attack::kPcOnPc, 0, kStranger, kOwnId, false, 0, 0},
      {"on a stranger", Attack::kPcOnPc, 0, kOtherId, kStranger, false, 0, 0},
      {"on an NPC that is gone", Attack::kPcOnNpc, 0, kOtherId, 0x00010009, false, 0, 0},
      {"an NPC that is gone", Attack::kNpcOnPc, 0, 0x00010009, kOwnId, false, 0, 0},
      // The player list is not asked for NPC keys.
      {"a player id as the NPC", Attack::kPcOnNpc, 0, kOwnId, kOtherId, false, 0, 0},
  };
  EnterWorld();
  for (const AttackCase& c : kCases) {
    // Cleared for each case, so PairCount counts only the pair this case queues.
    play_->GetBattleQueue().Reset();
    // Damage 37 should land in dwDamage and motion 2 in wValue.
    Play(c, 37, 2);
    BattleRecordQueue* queue = play_->GetBattleQueue().Find(KeyOf(c));
    ASSERT_EQ(queue != nullptr, c.queued) << c.what;
    EXPECT_EQ(play_->GetBattleQueue().PairCount(), c.queued ? 1u : 0u) << c.what;
    if (queue != nullptr) {
      BattleRecord record;
      ASSERT_TRUE(queue->Front(&record)) << c.what;
      EXPECT_EQ(record.byHit, c.hit) << c.what;
      EXPECT_EQ(record.byCritical, c.critical) << c.what;
      EXPECT_EQ(record.dwDamage, 37u) << c.what;
      EXPECT_EQ(record.wValue, 2u) << c.what;
    }
  }
}

TEST_F(AttackHandlerTest, ABurstOfResultsStaysInOrderUnderOnePair) {
  EnterWorld();
  // Three wolf blows of 5, 6 and 7 damage share one key, and Front and Pop return them in the
  // order they arrived.
  for (u16 damage : {5, 6, 7}) play_->OnProtocolNPCAttackPC(0, kWolf, kOwnId, damage, 0);
  BattleRecordQueue* queue = play_->GetBattleQueue().Find(BattleQueue::Key(BattleQueue::kNpc, kWolf, BattleQueue::kPlayer, kOwnId));
  ASSERT_NE(queue, nullptr);
  for (u32 damage : {5u, 6u, 7u}) {
    BattleRecord record;
    ASSERT_TRUE(queue->Front(&record));
    EXPECT_EQ(record.dwDamage, damage);
    queue->Pop();
  }
}

TEST_F(AttackHandlerTest, TheOwnCharacterStopsForABlowUnlessItChasesFast) {
  const struct {
    const char* what;
    Attack attack;
    u32 attacker;
    u32 target;
    u16 modeBefore;
    u16 modeAfter;
  } kCases[] = {
      {"own strikes while running", Attack::kPcOnNpc, kOwnId, kWolf, CharMove::kRun, CharMove::kStanding},
      {"own strikes while chasing fast", Attack::kPcOnNpc, kOwnId, kWolf, CharMove::kFastChase, CharMove::kFastChase},
      {"own strikes an NPC already gone", Attack::kPcOnNpc, kOwnId, 0x00010009, CharMove::kRun, CharMove::kStanding},
      {"struck by an NPC while walking", Attack::kNpcOnPc, kWolf, kOwnId, CharMove::kWalk, CharMove::kStanding},
      {"struck by an NPC in a fast chase", Attack::kNpcOnPc, kWolf, kOwnId, CharMove::kFastChase, CharMove::kFastChase},
      {"struck by a player even in a fast chase", Attack::kPcOnPc, kOtherId, kOwnId, CharMove::kFastChase,
       CharMove::kStanding},
      {"another player's blow elsewhere", Attack::kPcOnNpc, kOtherId, kWolf, CharMove::kRun, CharMove::kRun},
  };
  EnterWorld();
  for (const auto& c : kCases) {
    // Starts a move 5 units ahead in the case's mode, so the handler has a movement to stop or
    // keep.
    Own()->SetMoveTarget(Own()->GetPos() + Vec3D(5.0f, 0.0f, 0.0f), c.modeBefore);
    // Result 0 with damage 1; only the own character's move mode is checked.
    Play(AttackCase{c.what, c.attack, 0, c.attacker, c.target, true, 1, 0}, 1, 0);
    EXPECT_EQ(Own()->GetMove().GetMode(), c.modeAfter) << c.what;
  }
}

TEST_F(AttackHandlerTest, TheNpcTheOwnCharacterStrikesBecomesTheGaugesTarget) {
  EnterWorld();
  // An NPC struck by another player does not become the gauge target.
  play_->OnProtocolPCAttackNPC(0, kOtherId, kGuard, 0, 3, 0);
  EXPECT_EQ(play_->GetAttackTarget(), 0u) << "another player's blow";
  play_->OnProtocolPCAttackNPC(2, kOwnId, kWolf, 0, 3, 0);
  EXPECT_EQ(play_->GetAttackTarget(), kWolf) << "a miss names the target too";
  // A strike on an NPC that is gone leaves the earlier target in place.
  play_->OnProtocolPCAttackNPC(0, kOwnId, 0x00010009, 0, 3, 0);
  EXPECT_EQ(play_->GetAttackTarget(), kWolf) << "an NPC that is gone names none";
}

}  // namespace
