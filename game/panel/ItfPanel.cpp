/*
 * Gives every panel null-tolerant access to its Interface: Deco and Wnd answer null without one,
 * and the setters skip absent elements. So a panel created with a null Interface runs with every
 * display call doing nothing.
 */
#include "ItfPanel.h"

#include <string>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Interface.h"

ItfPanel::~ItfPanel() = default;

bool ItfPanel::Create(void* desc) {
  m_pInterface = static_cast<Interface*>(desc);
  return true;
}

void ItfPanel::Open(uintptr_t) {}

Dwarf_T* ItfPanel::Deco(u32 id) const { return m_pInterface != nullptr ? m_pInterface->Get_Deco(id) : nullptr; }

Dwarf_W* ItfPanel::Wnd(u32 id) const { return m_pInterface != nullptr ? m_pInterface->Get_Wnd(id) : nullptr; }

void ItfPanel::SetText(u32 id, const char* text) const {
  if (Dwarf_T* deco = Deco(id)) deco->Set_Text(text);
}

void ItfPanel::SetNumber(u32 id, long value) const { SetText(id, std::to_string(value).c_str()); }

void ItfPanel::SetEvent(u32 id, u8 state) const {
  if (Dwarf_T* deco = Deco(id)) deco->Set_Event(state);
}
