#pragma once
// Changes the play logic shows before the server has answered the request
// behind them: a potion piece used up, money taken out of the purse as a
// money item. Each kind holds at most one change. The reply handlers call
// Confirm when the server agrees and Restore when it refuses, so a refused
// request loses nothing on this side.
#include <array>
#include <functional>

#include "TolmTypes.h"

class PendingChanges {
 public:
  enum Kind : u8 { kPotionUse, kMoneyOut, kKinds };

  // Records how to undo a change of that kind; an older change of the kind
  // counts as confirmed.
  void Begin(Kind kind, std::function<void()> undo);
  // The server agreed: the change stays.
  void Confirm(Kind kind);
  // The server refused: the change is undone. False when none was pending.
  bool Restore(Kind kind);
  bool IsPending(Kind kind) const;
  // Play ends: whatever is still pending stays as it is shown.
  void ConfirmAll();

 private:
  std::array<std::function<void()>, kKinds> m_Undo;
};
