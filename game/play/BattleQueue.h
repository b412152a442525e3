#pragma once
// The queue of attack results and the pending approach of the own
// character. The server reports each blow at once; the queue plays the
// results of each attacker-target pair back one per 20 ms tick, so a burst
// shows as a sequence of blows. The same object retries one pending
// approach (an attack ordered on a character still out of reach) at the
// configured interval.
#include <cstdint>
#include <deque>
#include <map>

#include "IBattleEvent.h"
#include "IEntity.h"
#include "Keys.h"
#include "TimeTrigger.h"
#include "TolmTypes.h"

// One queued attack result.
struct BattleRecord {
  u16 wValue = 0;      // the attack's motion index, handed to both characters
  u8 byHit = 0;        // 0 for a miss
  u32 dwDamage = 0;    // shown in the battle message
  u8 byCritical = 0;   // 1 for a critical hit
};

// The results of one pair, oldest first.
class BattleRecordQueue {
 public:
  virtual ~BattleRecordQueue() = default;
  void Push(const BattleRecord& record) { m_Records.push_back(record); }
  // Copies the oldest record; false when empty.
  bool Front(BattleRecord* record) const;
  // Drops the oldest record; false when empty.
  bool Pop();
  bool Empty() const { return m_Records.empty(); }
  size_t Size() const { return m_Records.size(); }

 private:
  std::deque<BattleRecord> m_Records;
};

// The pair's order: attacker id, then target id, then the attacker's and the
// target's kinds. The kinds take part so that player 7 against NPC 9 and
// NPC 7 against player 9 stay two pairs (the engine's own key order leaves
// them out).
struct BattleKeyOrder {
  bool operator()(const QuadKey_u32& a, const QuadKey_u32& b) const;
};

class BattleQueue : public IEntity {
 public:
  // Kinds of the key: the index of the character's list.
  static constexpr u32 kPlayer = 0;
  static constexpr u32 kNpc = 1;
  static constexpr u32 kBattleIntervalMs = 20;
  static constexpr float kDefaultApproachMs = 1000.0f;

  // The key of a pair: (attacker kind, attacker id, target kind, target id).
  static QuadKey_u32 Key(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId) {
    return QuadKey_u32(attackerKind, attackerId, targetKind, targetId);
  }

  BattleQueue();
  virtual ~BattleQueue();
  BattleQueue(const BattleQueue&) = delete;
  BattleQueue& operator=(const BattleQueue&) = delete;

  // param: the handler, an IBattleEvent (not owned). The approach interval
  // is [EntChar] BtlAprchCheck in whole milliseconds.
  bool Create(void* param) override;
  // Removes every pair with its records.
  void Destroy() override;
  // Destroy, and no pending approach.
  void Reset() override;
  // One playback step when the 20 ms tick is due: at most one record of
  // each pair goes to the handler, then the approach is retried when its
  // interval has passed. Neither argument is used.
  bool Update(float elapsed, void* param) override;

  // Appends the record to the pair's queue, starting the pair when new.
  void Add(const QuadKey_u32& key, const BattleRecord& record);
  // The pair's queue (exact key, kinds included) or null.
  BattleRecordQueue* Find(const QuadKey_u32& key);
  // Removes the pair of exactly this key with its records; false when none.
  bool Erase(const QuadKey_u32& key);
  // Removes every pair of this attacker id against this target id, whatever
  // their kinds: what the death handlers need when they know the killer's
  // and the dead one's ids (a killer's blows on the dead one are dropped).
  // Answers how many pairs went.
  u32 EraseBetween(u32 attackerId, u32 targetId);
  bool Has(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId);
  // Replaces the pending approach; id 0 clears it.
  void SetApproach(u32 kind, u32 id);

  u32 GetApproachKind() const { return m_dwApproachKind; }
  u32 GetApproachID() const { return m_dwApproachID; }
  size_t PairCount() const { return m_mapQueue.size(); }

 private:
  // A pair's queue with the serial of its start, which tells a pair that a
  // handler erased and started again apart from the one it was shown.
  struct Pair {
    BattleRecordQueue queue;
    std::uint64_t serial = 0;
  };
  using PairMap = std::map<QuadKey_u32, Pair, BattleKeyOrder>;

  void PlayBack();

  IBattleEvent* m_pHandler = nullptr;
  PairMap m_mapQueue;
  u32 m_dwApproachKind = 0;
  u32 m_dwApproachID = 0;
  TimeTrigger m_ttApproach;
  TimeTrigger m_ttBattle;
  std::uint64_t m_qwNextSerial = 1;
};
