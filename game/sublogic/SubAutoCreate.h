#pragma once
// Raises one local event (revival, town portal) after a delay, then ends.
#include <memory>

#include "SubLogic.h"
#include "TimeTrigger.h"

class SubAutoCreate : public SubLogic {
 public:
  static constexpr const char* kName = "SubAutoCreate";

  SubAutoCreate(u32 eventType, u32 delayMs);

  bool Update(float elapsed, void* param) override;

  // Hands a new one to the sub-logic list; while another one still waits,
  // the new one is refused and freed (false).
  static bool Start(u32 eventType, u32 delayMs);

  u32 GetEventType() const { return m_dwEventType; }

 private:
  u32 m_dwEventType;
  TimeTrigger m_Trigger;
};
