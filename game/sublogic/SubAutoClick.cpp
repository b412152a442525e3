/*
 * Sends the target a click message at each interval tick while the left button is down. It also
 * lets the target's owner remove the running auto-click before the target goes away.
 */
#include "SubAutoClick.h"

#include "SubLogicList.h"
#include "SvrLInput.h"
#include "platform/win/keys.h"

SubAutoClick::SubAutoClick(IMsgChnl* target, u32 intervalMs) : m_Trigger(intervalMs) {
  SetName(kName);
  m_pTarget = target;
}

bool SubAutoClick::Update(float, void*) {
  if (m_bQuit) return false;
  if (!m_Trigger.IsTimeOver()) return true;
  SvrLInput* input = SvrLInput::GetInst();
  if (input == nullptr) return true;
  plat::win::Point cursor{};
  // With the button up nothing is sent, but the sub-logic stays in the list until m_bQuit ends it.
  if (!input->GetKeyState(plat::win::vk::kLButton, &cursor)) return true;
  Tolm::Msg msg;
  msg.m_dwWord[0] = 1;
  msg.m_dwWord[1] = input->IsKeyDn(static_cast<unsigned>(plat::win::vk::kControl)) ? 1 : 0;
  msg.SetFloat(3, static_cast<float>(cursor.x));
  msg.SetFloat(4, static_cast<float>(cursor.y));
  SendMsg(m_pTarget, &msg, nullptr);
  return true;
}

bool SubAutoClick::ForgetTarget(const IMsgChnl* target) {
  SubLogicList* list = SubLogicList::GetInst();
  if (list == nullptr) return false;
  // The running one is removed only if it sends to this very target, so another receiver's
  // auto-click is left alone.
  const auto* running = dynamic_cast<SubAutoClick*>(list->Find(kName));
  if (running == nullptr || running->GetTarget() != target) return false;
  return list->Remove(kName);
}
