// The play logic's battle events in the demo village: a queued result is
// shown between the two characters it names (kinds included), with the
// battle message for the own character's fights, criticals, misses and
// arrows; a pair whose character has gone is dropped; the pending approach
// attacks once in reach and chases until then.
#include <gtest/gtest.h>

#include <string>

#include "BattleTestSupport.h"
#include "SvrEnv.h"
#include "catalogue/EffectSet.h"
#include "character/EntChar.h"
#include "platform/sys/clock.h"

namespace {

constexpr u32 kBattleColour = 0xFFA8F6D1;
constexpr u32 kHitLinkedEffect = EntChar::kHitEffect;
constexpr u32 kCriticalLinkedEffect = 10;

BattleRecord Result(u8 hit, u32 damage, u8 critical, u16 value = 0) {
  BattleRecord record;
  record.wValue = value;
  record.byHit = hit;
  record.dwDamage = damage;
  record.byCritical = critical;
  return record;
}

class BattleEventTest : public BattleWorldTest {};

TEST_F(BattleEventTest, TheOwnCharactersBlowsAreTold) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 10.0f, kOwnZ);
  EntChar* tarn = AddPlayer(31, "Tarn", kOwnX - 10.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  ASSERT_NE(tarn, nullptr);
  const std::string wolfName = wolf->GetName();
  const struct {
    const char* what;
    u32 attackerKind, attackerId, targetKind, targetId;
    BattleRecord record;
    std::string line;  // empty: no new line
    bool criticalEffect;
  } kCases[] = {
      {"own hit", 0, kOwnId, 1, 9, Result(1, 12, 0), ">Mirelle hits " + wolfName + " for 12 damage.", false},
      {"own critical", 0, kOwnId, 1, 9, Result(1, 30, 1),
       ">Mirelle lands a critical hit on " + wolfName + " for 30 damage.", true},
      {"hit on the own character", 1, 9, 0, kOwnId, Result(1, 5, 0), ">" + wolfName + " hits Mirelle for 5 damage.",
       false},
      {"own miss", 0, kOwnId, 1, 9, Result(0, 12, 1), "", false},
      {"someone else's critical", 0, 31, 1, 9, Result(1, 40, 1), "", false},
  };
  for (const auto& c : kCases) {
    wolf->GetEffect().GetSet()->Clear();
    own_->GetEffect().GetSet()->Clear();
    const size_t lines = ChatLineCount();
    BattleRecord record = c.record;
    EXPECT_EQ(play_->OnBattleEvent(c.attackerKind, c.attackerId, c.targetKind, c.targetId, &record),
              IBattleEvent::kShown)
        << c.what;
    if (c.line.empty()) {
      EXPECT_EQ(ChatLineCount(), lines) << c.what;
    } else {
      u32 colour = 0;
      EXPECT_EQ(NewestChatLine(&colour), c.line) << c.what;
      EXPECT_EQ(colour, kBattleColour) << c.what;
    }
    EntChar* target = c.targetKind == 1 ? wolf : own_;
    EXPECT_EQ(target->GetEffect().Has(kCriticalLinkedEffect), c.criticalEffect) << c.what;
    // Both characters take part in the blow.
    EntChar* attacker = c.attackerKind == 1 ? wolf : (c.attackerId == kOwnId ? own_ : tarn);
    EXPECT_TRUE(attacker->GetAni().IsState("Battle")) << c.what;
  }
}

TEST_F(BattleEventTest, AMessageTextFromDataCannotMisuseItsArguments) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 10.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  std::vector<std::string>& messages = SvrEnv::GetInst()->m_SysMsg;
  ASSERT_GT(messages.size(), 10u);
  const std::string kept = messages[8];
  // Too many conversions, a writing one, and a number where a name goes.
  messages[8] = "%d %s %s %n %s %s %s";
  BattleRecord record = Result(1, 7, 0);
  EXPECT_EQ(play_->OnBattleEvent(0, kOwnId, 1, 9, &record), IBattleEvent::kShown);
  const std::string line = NewestChatLine();
  messages[8] = kept;
  // Conversions that do not fit their argument are left out; the rest stand.
  EXPECT_EQ(line.rfind("> " + wolf->GetName(), 0), 0u) << line;
  EXPECT_EQ(line.find("%n"), std::string::npos) << line;
}

TEST_F(BattleEventTest, PairsThatSwapKindsAnimateTheirOwnCharacters) {
  // Player 1002 (the own character) strikes NPC 9 while NPC 1002 strikes
  // player 9: the same two ids, four different characters.
  EntChar* wolf9 = AddNpc(9, kWolf, kOwnX + 10.0f, kOwnZ);
  EntChar* wolf1002 = AddNpc(kOwnId, kWolf, kOwnX, kOwnZ + 30.0f);
  EntChar* odo9 = AddPlayer(9, "Odo", kOwnX + 10.0f, kOwnZ + 30.0f);
  ASSERT_NE(wolf9, nullptr);
  ASSERT_NE(wolf1002, nullptr);
  ASSERT_NE(odo9, nullptr);
  BattleQueue& queue = play_->GetBattleQueue();
  queue.Add(BattleQueue::Key(0, kOwnId, 1, 9), Result(1, 3, 0));
  queue.Add(BattleQueue::Key(1, kOwnId, 0, 9), Result(1, 4, 0));
  const size_t lines = ChatLineCount();
  Pass(20);
  EXPECT_TRUE(wolf9->GetEffect().Has(kHitLinkedEffect));
  EXPECT_TRUE(odo9->GetEffect().Has(kHitLinkedEffect)) << "the NPC's blow landed on the wrong character";
  EXPECT_TRUE(wolf1002->GetAni().IsState("Battle"));
  // Only the own character's blow is told: the NPC sharing its id is not it.
  ASSERT_EQ(ChatLineCount(), lines + 1);
  EXPECT_EQ(NewestChatLine(), ">Mirelle hits " + wolf9->GetName() + " for 3 damage.");
  EXPECT_EQ(queue.PairCount(), 2u);
  Pass(20);
  EXPECT_EQ(queue.PairCount(), 0u);
}

TEST_F(BattleEventTest, APairWhoseCharacterHasGoneIsDroppedWhole) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 10.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  const struct {
    const char* what;
    u32 attackerKind, attackerId, targetKind, targetId;
  } kGone[] = {{"unknown attacker", 1, 77, 0, kOwnId},
               {"unknown target", 0, kOwnId, 1, 78},
               {"own character as an NPC", 1, kOwnId, 1, 9},
               {"kind beyond the lists", 2, 9, 0, kOwnId},
               {"kind beyond the lists as target", 0, kOwnId, 5, 9}};
  for (const auto& c : kGone) {
    BattleRecord record = Result(1, 1, 0);
    EXPECT_EQ(play_->OnBattleEvent(c.attackerKind, c.attackerId, c.targetKind, c.targetId, &record),
              IBattleEvent::kPairGone)
        << c.what;
  }
  // Three results queued for a wolf that is no longer live go at once.
  BattleQueue& queue = play_->GetBattleQueue();
  for (u32 i = 0; i < 3; ++i) queue.Add(BattleQueue::Key(1, 9, 0, kOwnId), Result(1, i, 0));
  wolf->ClrFlag(PlayerList::kFlagLive);
  Pass(20);
  EXPECT_FALSE(queue.Has(1, 9, 0, kOwnId));
}

TEST_F(BattleEventTest, ABowsHitSendsAnArrowToTheTarget) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 40.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  ASSERT_NE(Wield(own_, 2, 60), nullptr);
  ASSERT_TRUE(own_->GetEquip().GetWeapon()->IsRangedWeapon());
  BattleRecord miss = Result(0, 0, 0);
  play_->OnBattleEvent(0, kOwnId, 1, 9, &miss);
  EXPECT_EQ(play_->GetMissileList().Count(), 0u) << "a miss flies nothing";
  BattleRecord hit = Result(1, 8, 0);
  play_->OnBattleEvent(0, kOwnId, 1, 9, &hit);
  ASSERT_EQ(play_->GetMissileList().Count(), 1u);
  const Missile* arrow = play_->GetMissileList().Get(0);
  EXPECT_EQ(arrow->dwEffectId, 4u);
  EXPECT_EQ(arrow->dwCasterId, kOwnId);
  EXPECT_EQ(arrow->dwTargetId, 9u);
  EXPECT_EQ(arrow->dwTargetType, 1u);
  EXPECT_EQ(arrow->wFrames, 30);
  // A sword's hit flies nothing.
  ASSERT_NE(Wield(own_, 1, 10), nullptr);
  play_->OnBattleEvent(0, kOwnId, 1, 9, &hit);
  EXPECT_EQ(play_->GetMissileList().Count(), 1u);
}

class ApproachTest : public BattleWorldTest {
 protected:
  void SetUp() override {
    BattleWorldTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(Wield(own_, 1, 20), nullptr);
    // Running somewhere: what the approach changes or leaves.
    own_->SetMoveTarget(own_->GetPos() + Vec3D(0.0f, 0.0f, -5.0f), CharMove::kRun);
  }
  // Ticks of the battle queue until just past one approach interval.
  void WaitForRetry() {
    const u32 interval = static_cast<u32>(SvrEnv::GetInst()->m_fBtlAprchCheck);
    for (u32 t = 0; t <= interval; t += BattleQueue::kBattleIntervalMs) Pass(BattleQueue::kBattleIntervalMs);
  }
};

TEST_F(ApproachTest, ATargetInReachIsAttackedAndTheApproachEnds) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 15.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  BattleQueue& queue = play_->GetBattleQueue();
  queue.SetApproach(1, 9);
  EXPECT_TRUE(play_->OnBattleApproach(1, 9));
  EXPECT_EQ(own_->GetMoveMode(), CharMove::kStanding);
  EXPECT_EQ(queue.GetApproachID(), 0u);
}

TEST_F(ApproachTest, AResultStillQueuedHoldsTheAttackBackButEndsTheApproach) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 15.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  BattleQueue& queue = play_->GetBattleQueue();
  queue.Add(BattleQueue::Key(0, kOwnId, 1, 9), Result(1, 1, 0));
  queue.SetApproach(1, 9);
  EXPECT_TRUE(play_->OnBattleApproach(1, 9));
  EXPECT_EQ(own_->GetMoveMode(), CharMove::kRun) << "no attack was ordered";
  EXPECT_EQ(queue.GetApproachID(), 0u);
  // A dead target is not attacked either.
  queue.Destroy();
  wolf->OnProtocolHPShort();
  ASSERT_TRUE(wolf->GetAni().IsState("Dead"));
  queue.SetApproach(1, 9);
  play_->OnBattleApproach(1, 9);
  EXPECT_EQ(own_->GetMoveMode(), CharMove::kRun);
  EXPECT_EQ(queue.GetApproachID(), 0u);
}

TEST_F(ApproachTest, ATargetOutOfReachIsChasedUntilItIsReachedOrGone) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 80.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  BattleQueue& queue = play_->GetBattleQueue();
  queue.SetApproach(1, 9);
  WaitForRetry();
  EXPECT_EQ(own_->GetMoveMode(), CharMove::kChase);
  EXPECT_EQ(queue.GetApproachID(), 9u) << "the approach stays until the target is in reach";
  // The chase goes to a point between the two, within the weapon's reach
  // of the wolf.
  const Vec3D goal = own_->GetMove().GetTarget();
  EXPECT_GT(goal.x, kOwnX);
  EXPECT_LT(goal.x, kOwnX + 80.0f);
  // The wolf leaves: the next retry ends the approach.
  play_->GetNpcs().Remove(wolf);
  WaitForRetry();
  EXPECT_EQ(queue.GetApproachID(), 0u);
}

}  // namespace
