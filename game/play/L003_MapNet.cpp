#include "L003_Map.h"

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "SvrEnv.h"
#include "platform/sys/clock.h"

void L003_Map::ShowMessage(const char* text) {
  if (Dwarf_T* element = m_Interface.Get_Deco(kMessageText)) element->Set_Text(text);
  if (Dwarf_W* window = m_Interface.Get_Wnd(kMessageWindow)) window->Set_Active(1);
}

void L003_Map::OnSocketError(int) {
  const std::string text = SvrEnv::GetInst()->GetSysMsg(kLostConnectionMsg);
  ShowMessage(text.c_str());
  Update(0.0f, nullptr);
  Render(0.0f);
  plat::sys::Sleep(3000);
  Kernel::CriticalError(text.c_str());
}

void L003_Map::OnClose() { OnSocketError(0); }

void L003_Map::OnCommand(u32 code, char* line) {
  if (code != 0 || line == nullptr) return;
  const std::string text = line;
  if (!text.empty() && text[0] == '@') {
    m_ChatPanel.Whisper(text);
  } else {
    m_ChatPanel.SendLine(text);
  }
}
