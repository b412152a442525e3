#pragma once
// The dialogue panel, window 9700: help texts and the dialogues of map and
// object events, read from the "Dialog" locale file, with five detail lines
// (9701-9705) and up to five answer buttons (9706-9710).
#include <list>
#include <string>

#include "ItfPanel.h"
#include "PsrIni.h"

struct _HelpPanelDesc {
  Interface* pInterface = nullptr;
  const char* szLocale = "Dialog";  // the locale file's name, without the language
};

class HelpPanel : public ItfPanel {
 public:
  static constexpr u32 kWindow = 9700;
  static constexpr u32 kFirstLine = 9701;
  static constexpr u32 kLines = 5;
  static constexpr u32 kFirstButton = 9706;
  static constexpr u32 kButtons = 5;
  // Kinds of dialogue: their sections are "Help_a_b", "MapEvent_a_b" and
  // "ObjEvent_a_b"; any other kind shows "Help_0_0".
  static constexpr u16 kKindHelp = 0;
  static constexpr u16 kKindMapEvent = 1;
  static constexpr u16 kKindObjEvent = 2;

  // desc: a _HelpPanelDesc; loads the locale file of the current language.
  bool Create(void* desc) override;
  // Every button back to type 0; lines and buttons emptied and disabled.
  void Reset() override;
  // value: a Tolm::Msg whose words 3, 4 and 5 are the kind and the two numbers.
  void Open(uintptr_t value) override;
  // Hides window 9700.
  void Close() override;

  // Shows dialogue (a, b) of the current kind from its first line.
  void Show(u32 a, u32 b);
  void ScrollUp();
  void ScrollDown();
  // Answer button i (below 5) takes its type and two numbers and shows the
  // title, enabled; other buttons change nothing.
  void SetButton(u32 i, u32 type, u32 mainNext, u32 subNext, const char* title);
  u32 GetBtnType(u32 i) const { return i < kButtons ? m_aButtons[i].dwType : 0; }
  u32 GetBtnMainNext(u32 i) const { return i < kButtons ? m_aButtons[i].dwMainNext : 0; }
  u32 GetBtnSubNext(u32 i) const { return i < kButtons ? m_aButtons[i].dwSubNext : 0; }

  // The dialogue shown: its kind and its two numbers (the second is the NPC
  // or shop the answers talk to).
  u16 GetKind() const { return m_wKind; }
  u32 GetA() const { return m_dwA; }
  u32 GetB() const { return m_dwB; }
  u16 GetLine() const { return m_wLine; }
  u32 GetLineCount() const { return static_cast<u32>(m_lstLines.size()); }

  // "Help_a_b", "MapEvent_a_b" or "ObjEvent_a_b" for the kind.
  static std::string SectionOf(u16 kind, u32 a, u32 b);

 private:
  struct Button {
    u32 dwType = 0, dwMainNext = 0, dwSubNext = 0;
  };
  void ShowLines();
  void ReadButtons(const std::string& section);

  PsrIni m_Ini;
  u16 m_wLine = 0;
  u16 m_wKind = kKindHelp;
  u32 m_dwA = 0;
  u32 m_dwB = 0;
  std::list<std::string> m_lstLines;
  Button m_aButtons[kButtons];
};
