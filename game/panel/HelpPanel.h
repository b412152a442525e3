#pragma once
// The panel of the help window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

struct _HelpPanelDesc {
  Interface* pInterface = nullptr;
  const char* szLocale = "Dialog";
};

class HelpPanel : public ItfPanel {
 public:
  // desc: a _HelpPanelDesc.
  bool Create(void* desc) override {
    return ItfPanel::Create(desc != nullptr ? static_cast<_HelpPanelDesc*>(desc)->pInterface : nullptr);
  }

  // Used by the play logic; built with the panel. The dialogue's numbers and
  // its answer buttons are kept; nothing is shown yet.
  void Show(u32 a, u32 b) {
    m_dwA = a;
    m_dwB = b;
  }
  void ScrollUp() {}
  void ScrollDown() {}
  void SetButton(u32 i, u32 type, u32 mainNext, u32 subNext, const char*) {
    if (i < kButtons) m_aButtons[i] = Button{type, mainNext, subNext};
  }
  u32 GetBtnType(u32 i) const { return i < kButtons ? m_aButtons[i].dwType : 0; }
  u32 GetBtnMainNext(u32 i) const { return i < kButtons ? m_aButtons[i].dwMainNext : 0; }
  u32 GetBtnSubNext(u32 i) const { return i < kButtons ? m_aButtons[i].dwSubNext : 0; }
  u32 GetA() const { return m_dwA; }
  u32 GetB() const { return m_dwB; }

 private:
  static constexpr u32 kButtons = 5;
  struct Button {
    u32 dwType = 0, dwMainNext = 0, dwSubNext = 0;
  };
  Button m_aButtons[kButtons];
  u32 m_dwA = 0;
  u32 m_dwB = 0;
};
