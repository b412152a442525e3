#pragma once
// The play logic's handler of the battle queue's events: one queued attack
// result to show, and the pending approach to retry.
#include "TolmTypes.h"

struct BattleRecord;

class IBattleEvent {
 public:
  // Answers of OnBattleEvent.
  static constexpr u16 kShown = 1;      // drop the record
  static constexpr u16 kPairGone = 100;  // drop the whole pair

  // Shows a copy of the pair's oldest record; kShown, kPairGone, or any
  // other value to keep the record for the next tick.
  virtual u16 OnBattleEvent(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId,
                            BattleRecord* record) = 0;
  // Retries the pending approach on the character of that kind and id.
  virtual bool OnBattleApproach(u32 kind, u32 id) = 0;
  virtual ~IBattleEvent() = default;
};
