#pragma once
// The queue of attack results and the pending approach of the own
// character. It holds no battles yet: creating and updating it changes
// nothing.
#include "IEntity.h"
#include "TolmTypes.h"

class BattleQueue : public IEntity {
 public:
  // param: the play logic's IBattleEvent (not owned).
  bool Create(void*) override { return true; }
  bool Update(float, void*) override { return true; }
  virtual ~BattleQueue() = default;

  // Used by the play logic; built with the queue.
  bool Has(u32, u32, u32, u32) { return false; }
  void SetApproach(u32, u32) {}
};
