#pragma once
// Repeats a held left mouse button as a message to the play module, once per
// interval, for as long as the button stays down.
#include "SubLogic.h"
#include "TimeTrigger.h"

class SubAutoClick : public SubLogic {
 public:
  static constexpr const char* kName = "SubAutoClick";

  // target: the receiver of the click messages, not owned (see ForgetTarget).
  SubAutoClick(IMsgChnl* target, u32 intervalMs);

  bool Update(float elapsed, void* param) override;

  // Ends a running SubAutoClick that sends to `target`, so that a receiver
  // about to go away is never called again; true when one was removed.
  static bool ForgetTarget(const IMsgChnl* target);

  const IMsgChnl* GetTarget() const { return m_pTarget; }

 private:
  TimeTrigger m_Trigger;
};
