// The battle queue on the fake clock: results of a pair are handed out one
// per 20 ms tick in the order they came, pairs that differ only in their
// kinds stay apart, the death handlers' erase drops every pair between a
// killer and the dead one, a handler may add and erase pairs while the
// queue is walked, and the pending approach is retried at its interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KernelTestDir.h"
#include "SvrEnv.h"
#include "platform/sys/clock.h"
#include "play/BattleQueue.h"

namespace {

struct Shown {
  u32 attackerKind, attackerId, targetKind, targetId;
  u16 value;
  bool operator==(const Shown& o) const {
    return attackerKind == o.attackerKind && attackerId == o.attackerId && targetKind == o.targetKind &&
           targetId == o.targetId && value == o.value;
  }
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.attackerKind << ":" << s.attackerId << "->" << s.targetKind << ":" << s.targetId << " #" << s.value;
}

// Records what the queue hands over; answers kShown unless told otherwise,
// and runs a test's reaction inside the call, as a real handler would.
class RecordingHandler : public IBattleEvent {
 public:
  u16 OnBattleEvent(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId, BattleRecord* record) override {
    shown.push_back({attackerKind, attackerId, targetKind, targetId, record->wValue});
    if (during) during(shown.back());
    return answer;
  }
  bool OnBattleApproach(u32 kind, u32 id) override {
    approaches.push_back(plat::sys::TickCount64());
    approachTarget = {kind, id};
    return true;
  }

  u16 answer = kShown;
  std::function<void(const Shown&)> during;
  std::vector<Shown> shown;
  std::vector<std::uint64_t> approaches;
  std::pair<u32, u32> approachTarget{0, 0};
};

BattleRecord Blow(u16 value, u8 hit = 1) {
  BattleRecord record;
  record.wValue = value;
  record.byHit = hit;
  record.dwDamage = value;
  return record;
}

constexpr u32 kPc = BattleQueue::kPlayer;
constexpr u32 kNpc = BattleQueue::kNpc;

class BattleQueueTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    approachMs_ = SvrEnv::GetInst()->m_fBtlAprchCheck;
    plat::sys::UseFakeClock(50000, 0);
  }
  void TearDown() override {
    SvrEnv::GetInst()->m_fBtlAprchCheck = approachMs_;
    KernelTestDir::TearDown();
  }
  void CreateQueue(float approachMs = 1000.0f) {
    SvrEnv::GetInst()->m_fBtlAprchCheck = approachMs;
    ASSERT_TRUE(queue_.Create(&handler_));
  }
  // Advances the fake clock by one playback tick and updates once.
  std::vector<Shown> Tick(std::uint64_t ms = BattleQueue::kBattleIntervalMs) {
    handler_.shown.clear();
    plat::sys::AdvanceFakeClock(ms);
    EXPECT_TRUE(queue_.Update(0.0f, nullptr));
    return handler_.shown;
  }
  void Add(u32 ak, u32 aid, u32 tk, u32 tid, u16 value) { queue_.Add(BattleQueue::Key(ak, aid, tk, tid), Blow(value)); }

  RecordingHandler handler_;
  BattleQueue queue_;
  float approachMs_ = 0.0f;
};

TEST_F(BattleQueueTest, EachPairShowsOneResultATickOldestFirst) {
  CreateQueue();
  Add(kPc, 7, kNpc, 9, 1);
  Add(kPc, 7, kNpc, 9, 2);
  Add(kPc, 7, kNpc, 9, 3);
  Add(kNpc, 9, kPc, 7, 50);
  // Key order: attacker id, then target id, whatever came first.
  Add(kNpc, 3, kPc, 7, 30);
  // Between ticks nothing is shown.
  EXPECT_TRUE(Tick(19).empty());
  EXPECT_EQ(Tick(1), (std::vector<Shown>{{kNpc, 3, kPc, 7, 30}, {kPc, 7, kNpc, 9, 1}, {kNpc, 9, kPc, 7, 50}}));
  EXPECT_TRUE(Tick(10).empty());
  EXPECT_EQ(Tick(10), (std::vector<Shown>{{kPc, 7, kNpc, 9, 2}}));
  EXPECT_EQ(Tick(), (std::vector<Shown>{{kPc, 7, kNpc, 9, 3}}));
  // An emptied pair stays until a tick finds it empty.
  EXPECT_EQ(queue_.PairCount(), 1u);
  EXPECT_TRUE(Tick().empty());
  EXPECT_EQ(queue_.PairCount(), 0u);
  EXPECT_FALSE(queue_.Has(kPc, 7, kNpc, 9));
}

TEST_F(BattleQueueTest, PairsThatSwapKindsStayApart) {
  CreateQueue();
  // Player 7 on NPC 9 and NPC 7 on player 9: the same ids, other characters.
  Add(kPc, 7, kNpc, 9, 1);
  Add(kNpc, 7, kPc, 9, 2);
  Add(kNpc, 7, kPc, 9, 3);
  EXPECT_EQ(queue_.PairCount(), 2u);
  ASSERT_NE(queue_.Find(BattleQueue::Key(kPc, 7, kNpc, 9)), nullptr);
  EXPECT_EQ(queue_.Find(BattleQueue::Key(kPc, 7, kNpc, 9))->Size(), 1u);
  EXPECT_EQ(queue_.Find(BattleQueue::Key(kNpc, 7, kPc, 9))->Size(), 2u);
  EXPECT_EQ(queue_.Find(BattleQueue::Key(kPc, 7, kPc, 9)), nullptr);
  EXPECT_TRUE(queue_.Has(kNpc, 7, kPc, 9));
  EXPECT_FALSE(queue_.Has(kNpc, 7, kNpc, 9));
  // Each record is handed over with its own pair's kinds.
  const std::vector<Shown> first = Tick();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NE(std::find(first.begin(), first.end(), Shown{kPc, 7, kNpc, 9, 1}), first.end());
  EXPECT_NE(std::find(first.begin(), first.end(), Shown{kNpc, 7, kPc, 9, 2}), first.end());
  EXPECT_EQ(Tick(), (std::vector<Shown>{{kNpc, 7, kPc, 9, 3}}));
}

TEST_F(BattleQueueTest, TheHandlersAnswerDecidesWhatHappensToTheRecord) {
  const struct {
    u16 answer;
    size_t left;  // records of the pair after one tick (of two)
    bool pair;    // the pair still there
  } kAnswers[] = {{IBattleEvent::kShown, 1, true}, {IBattleEvent::kPairGone, 0, false}, {0, 2, true}, {7, 2, true}};
  for (const auto& c : kAnswers) {
    queue_.Destroy();
    CreateQueue();
    handler_.answer = c.answer;
    Add(kPc, 1, kNpc, 2, 10);
    Add(kPc, 1, kNpc, 2, 11);
    EXPECT_EQ(Tick().size(), 1u) << c.answer;
    BattleRecordQueue* records = queue_.Find(BattleQueue::Key(kPc, 1, kNpc, 2));
    ASSERT_EQ(records != nullptr, c.pair) << c.answer;
    if (records == nullptr) continue;
    EXPECT_EQ(records->Size(), c.left) << c.answer;
    // A kept record is offered again on the next tick.
    const std::vector<Shown> next = Tick();
    ASSERT_EQ(next.size(), 1u) << c.answer;
    EXPECT_EQ(next[0].value, c.left == 2 ? 10 : 11) << c.answer;
  }
}

TEST_F(BattleQueueTest, TheDeathHandlersEraseDropsEveryPairOfKillerAndDeadOne) {
  CreateQueue();
  Add(kPc, 7, kNpc, 9, 1);   // killer 7 on the dead 9 ...
  Add(kNpc, 7, kNpc, 9, 2);  // ... whatever the kinds the message named
  Add(kNpc, 7, kPc, 9, 3);
  Add(kNpc, 9, kPc, 7, 4);   // the dead one's own blows stay
  Add(kPc, 7, kNpc, 8, 5);   // and so do the killer's on others
  Add(kPc, 6, kNpc, 9, 6);
  EXPECT_EQ(queue_.EraseBetween(7, 9), 3u);
  EXPECT_FALSE(queue_.Has(kPc, 7, kNpc, 9));
  EXPECT_FALSE(queue_.Has(kNpc, 7, kNpc, 9));
  EXPECT_FALSE(queue_.Has(kNpc, 7, kPc, 9));
  EXPECT_TRUE(queue_.Has(kNpc, 9, kPc, 7));
  EXPECT_TRUE(queue_.Has(kPc, 7, kNpc, 8));
  EXPECT_TRUE(queue_.Has(kPc, 6, kNpc, 9));
  EXPECT_EQ(queue_.EraseBetween(7, 9), 0u);
  // Erase by key is exact: the kinds must match.
  EXPECT_FALSE(queue_.Erase(BattleQueue::Key(kNpc, 9, kNpc, 7)));
  EXPECT_TRUE(queue_.Erase(BattleQueue::Key(kNpc, 9, kPc, 7)));
  EXPECT_FALSE(queue_.Erase(BattleQueue::Key(kNpc, 9, kPc, 7)));
  // Ids at the ends of the range.
  Add(kNpc, 0xFFFFFFFFu, kPc, 0xFFFFFFFFu, 7);
  Add(kPc, 0xFFFFFFFFu, kPc, 0xFFFFFFFFu, 8);
  EXPECT_EQ(queue_.EraseBetween(0xFFFFFFFFu, 0xFFFFFFFFu), 2u);
  EXPECT_EQ(queue_.PairCount(), 2u);
  // Reset drops every pair and the approach.
  queue_.SetApproach(kNpc, 9);
  queue_.Reset();
  EXPECT_EQ(queue_.PairCount(), 0u);
  EXPECT_EQ(queue_.GetApproachID(), 0u);
}

TEST_F(BattleQueueTest, AHandlerMayAddAndEraseWhileTheQueueIsWalked) {
  CreateQueue();
  Add(kPc, 1, kNpc, 2, 1);
  Add(kPc, 1, kNpc, 3, 2);
  Add(kPc, 1, kNpc, 4, 3);
  Add(kPc, 5, kNpc, 6, 4);
  // The first blow kills NPC 3 (its pair goes before its turn), starts a
  // new pair and erases itself; the last one resets the whole queue.
  handler_.during = [&](const Shown& s) {
    if (s.value == 1) {
      EXPECT_EQ(queue_.EraseBetween(1, 3), 1u);
      Add(kNpc, 0, kPc, 0, 90);
      Add(kPc, 9, kNpc, 9, 91);
      EXPECT_TRUE(queue_.Erase(BattleQueue::Key(kPc, 1, kNpc, 2)));
    }
    if (s.value == 3) queue_.Erase(BattleQueue::Key(kPc, 5, kNpc, 6));
  };
  EXPECT_EQ(Tick(), (std::vector<Shown>{{kPc, 1, kNpc, 2, 1}, {kPc, 1, kNpc, 4, 3}}));
  // Pairs started during the walk are shown from the next tick on.
  handler_.during = nullptr;
  EXPECT_EQ(Tick(), (std::vector<Shown>{{kNpc, 0, kPc, 0, 90}, {kPc, 9, kNpc, 9, 91}}));

  // A pair erased and started again inside the call keeps its new record:
  // the answer was about the old one.
  queue_.Destroy();
  Add(kPc, 1, kNpc, 2, 1);
  handler_.during = [&](const Shown& s) {
    if (s.value != 1) return;
    queue_.Erase(BattleQueue::Key(kPc, 1, kNpc, 2));
    Add(kPc, 1, kNpc, 2, 2);
  };
  Tick();
  ASSERT_TRUE(queue_.Has(kPc, 1, kNpc, 2));
  handler_.during = nullptr;
  EXPECT_EQ(Tick(), (std::vector<Shown>{{kPc, 1, kNpc, 2, 2}}));

  // Records added to the pair being shown follow the shown one.
  Add(kPc, 1, kNpc, 2, 3);
  handler_.during = [&](const Shown& s) {
    if (s.value == 3) Add(kPc, 1, kNpc, 2, 4);
  };
  EXPECT_EQ(Tick(), (std::vector<Shown>{{kPc, 1, kNpc, 2, 3}}));
  EXPECT_EQ(Tick(), (std::vector<Shown>{{kPc, 1, kNpc, 2, 4}}));

  // Everything gone from inside the call.
  Add(kPc, 1, kNpc, 2, 5);
  Add(kPc, 3, kNpc, 4, 6);
  handler_.during = [&](const Shown&) { queue_.Reset(); };
  EXPECT_EQ(Tick().size(), 1u);
  EXPECT_EQ(queue_.PairCount(), 0u);
}

TEST_F(BattleQueueTest, ThePendingApproachIsRetriedAtItsInterval) {
  CreateQueue(1000.0f);
  const std::uint64_t start = plat::sys::TickCount64();
  queue_.SetApproach(kNpc, 42);
  for (int i = 0; i < 150; ++i) Tick();  // three seconds of ticks
  EXPECT_EQ(handler_.approaches, (std::vector<std::uint64_t>{start + 1000, start + 2000, start + 3000}));
  EXPECT_EQ(handler_.approachTarget, (std::pair<u32, u32>{kNpc, 42}));
  // The timer is asked on playback ticks only: a second that ends between
  // two ticks waits for the next one.
  handler_.approaches.clear();
  Tick(999);
  EXPECT_TRUE(handler_.approaches.empty());
  Tick(1);
  EXPECT_TRUE(handler_.approaches.empty());
  Tick(19);
  EXPECT_EQ(handler_.approaches, (std::vector<std::uint64_t>{start + 4019}));
  // Id 0 is no approach.
  handler_.approaches.clear();
  queue_.SetApproach(kNpc, 0);
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_TRUE(handler_.approaches.empty());
}

TEST_F(BattleQueueTest, ApproachIntervalsFromTheConfiguration) {
  const struct {
    float configured;
    u32 retriesInOneSecond;
  } kIntervals[] = {{1000.9f, 1}, {1001.0f, 0}, {250.0f, 3}, {0.0f, 50}, {-5.0f, 50}, {1e12f, 0}};
  for (const auto& c : kIntervals) {
    CreateQueue(c.configured);
    handler_.approaches.clear();
    queue_.SetApproach(kPc, 3);
    for (int i = 0; i < 50; ++i) Tick();
    EXPECT_EQ(handler_.approaches.size(), c.retriesInOneSecond) << c.configured;
  }
}

TEST(BattleRecordQueueTest, FrontAndPopOnAnEmptyQueueAnswerFalse) {
  BattleRecordQueue records;
  BattleRecord record = Blow(5);
  EXPECT_FALSE(records.Front(&record));
  EXPECT_EQ(record.wValue, 5);
  EXPECT_FALSE(records.Pop());
  records.Push(Blow(1));
  records.Push(Blow(2));
  ASSERT_TRUE(records.Front(&record));
  EXPECT_EQ(record.wValue, 1);
  EXPECT_TRUE(records.Pop());
  ASSERT_TRUE(records.Front(&record));
  EXPECT_EQ(record.wValue, 2);
  const BattleRecord fresh;
  EXPECT_EQ(fresh.wValue + fresh.byHit + fresh.dwDamage + fresh.byCritical, 0u);
}

}  // namespace
