#pragma once
// The play logic's handler of the battle queue's events. The queue raises
// none yet, so there is nothing to handle.
class IBattleEvent {
 public:
  virtual ~IBattleEvent() = default;
};
