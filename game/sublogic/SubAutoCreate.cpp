/*
 * Waits for its timer, sends its one event with zero arguments, then returns false so the
 * sub-logic list drops it.
 */
#include "SubAutoCreate.h"

#include "AddSubLogic.h"
#include "corvant/Corvant.h"

SubAutoCreate::SubAutoCreate(u32 eventType, u32 delayMs) : m_dwEventType(eventType), m_Trigger(delayMs) {
  SetName(kName);
}

bool SubAutoCreate::Update(float, void*) {
  if (m_bQuit) return false;
  if (!m_Trigger.IsTimeOver()) return true;
  SendEvent(m_dwEventType, 0, 0);
  return false;
}

bool SubAutoCreate::Start(u32 eventType, u32 delayMs) {
  return AddSubLogic(std::make_unique<SubAutoCreate>(eventType, delayMs));
}
