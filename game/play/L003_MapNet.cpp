/*
 * Shows the shared message window and turns a lost connection or a close into one final message
 * followed by a critical error. It also shows the target's name and health gauge.
 */
#include "L003_Map.h"

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "SvrEnv.h"
#include "character/EntChar.h"
#include "platform/sys/clock.h"

void L003_Map::ShowMessage(const char* text) {
  if (Dwarf_T* element = m_Interface.Get_Deco(kMessageText)) element->Set_Text(text);
  if (Dwarf_W* window = m_Interface.Get_Wnd(kMessageWindow)) window->Set_Active(1);
}

// The message is drawn with one zero-time update and render, held for three seconds, and then the
// error ends the program.
void L003_Map::OnSocketError(int) {
  // The first report ends the program; an event of the same loss that is
  // handled before the end is not told again.
  if (m_bConnectionLost) return;
  m_bConnectionLost = true;
  const std::string text = SvrEnv::GetInst()->GetSysMsg(kLostConnectionMsg);
  ShowMessage(text.c_str());
  Update(0.0f, nullptr);
  Render(0.0f);
  plat::sys::Sleep(3000);
  Kernel::CriticalError(text.c_str());
}

void L003_Map::OnClose() { OnSocketError(0); }

void L003_Map::ShowTargetGauge(bool show, EntChar* target) {
  Dwarf_W* window = m_Interface.Get_Wnd(kTargetWindow);
  if (window == nullptr) return;
  // A false show or a null target hides the window. Otherwise the gauge takes HP against MaxHP.
  if (!show || target == nullptr) {
    window->Set_Active(0);
    return;
  }
  window->Set_Active(1);
  if (Dwarf_T* gauge = m_Interface.Get_Deco(kTargetGauge)) {
    gauge->Set_Gage(static_cast<s32>(target->GetStatus().HP), static_cast<s32>(target->GetStatus().MaxHP));
  }
  if (Dwarf_T* name = m_Interface.Get_Deco(kTargetName)) name->Set_Text(target->GetName().c_str());
}
