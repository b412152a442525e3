/*
 * Shows dialogue texts read from a language-specific INI file. Open takes the kind from the
 * message and calls Show. Show resets the panel, finds the section for the kind and the two
 * numbers, splits its Detail value into m_lstLines, shows five lines from m_wLine and reads the
 * answer buttons. Scrolling moves m_wLine and repaints, and the buttons keep their type and two
 * next numbers for the play logic to read.
 */
#include "HelpPanel.h"

#include <iterator>

#include "Dwarf_W.h"
#include "Kernel.h"
#include "Msg.h"
#include "PanelIds.h"
#include "StrHelpers.h"
#include "SvrEnv.h"

namespace {

constexpr u8 kEnabled = 0;
constexpr u8 kDisabled = 3;
// Words of the opening record: the kind, then the dialogue's two numbers.
constexpr unsigned kKindWord = 3;
constexpr unsigned kFirstNumberWord = 4;
constexpr unsigned kSecondNumberWord = 5;

}  // namespace

bool HelpPanel::Create(void* desc) {
  const auto* help = static_cast<const _HelpPanelDesc*>(desc);
  ItfPanel::Create(help != nullptr ? help->pInterface : nullptr);
  // A null record or locale falls back to "Dialog", and the server environment's language number
  // picks the file.
  const char* locale = help != nullptr && help->szLocale != nullptr ? help->szLocale : "Dialog";
  const std::string path = panel_ids::LocaleIniName(locale, SvrEnv::GetInst()->m_nLang);
  // Without its file the panel still opens; it only has nothing to show.
  if (!m_Ini.Load(path)) Kernel::WarningError(Tolm::MakeFS("[HelpPanel] cannot load %s", path.c_str()).c_str());
  return true;
}

void HelpPanel::Reset() {
  for (u32 i = 0; i < kButtons; ++i) {
    m_aButtons[i] = Button{};
    SetEvent(kFirstButton + i, kDisabled);
    SetText(kFirstButton + i, "");
  }
  for (u32 i = 0; i < kLines; ++i) {
    SetEvent(kFirstLine + i, kDisabled);
    SetText(kFirstLine + i, "");
  }
  m_wLine = 0;
  m_lstLines.clear();
}

void HelpPanel::Open(uintptr_t value) {
  const auto* msg = reinterpret_cast<const Tolm::Msg*>(value);
  if (msg == nullptr) return;
  // The kind is stored before Show so that SectionOf builds the section name for it.
  m_wKind = static_cast<u16>(msg->m_dwWord[kKindWord]);
  Show(msg->m_dwWord[kFirstNumberWord], msg->m_dwWord[kSecondNumberWord]);
}

void HelpPanel::Close() {
  ItfPanel::Close();
  if (Dwarf_W* window = Wnd(kWindow)) window->Set_Active(0);
}

std::string HelpPanel::SectionOf(u16 kind, u32 a, u32 b) {
  switch (kind) {
    case kKindHelp: return Tolm::MakeFS("Help_%u_%u", a, b);
    case kKindMapEvent: return Tolm::MakeFS("MapEvent_%u_%u", a, b);
    case kKindObjEvent: return Tolm::MakeFS("ObjEvent_%u_%u", a, b);
    default: return "Help_0_0";
  }
}

void HelpPanel::Show(u32 a, u32 b) {
  Reset();
  m_dwA = a;
  m_dwB = b;
  m_bOpen = 1;
  if (Dwarf_W* window = Wnd(kWindow)) window->Set_Active(1);
  const std::string section = SectionOf(m_wKind, a, b);
  std::string detail;
  // Without a Detail key the window stays open, with every line and button disabled by the Reset
  // above.
  if (!m_Ini.GetValueString(detail, section, "Detail")) return;
  Tolm::ParseMultiStr(m_lstLines, detail);
  ShowLines();
  ReadButtons(section);
}

void HelpPanel::ShowLines() {
  auto line = m_lstLines.begin();
  // The start is clamped to the list size, so advancing never passes the end.
  std::advance(line, std::min<size_t>(m_wLine, m_lstLines.size()));
  for (u32 i = 0; i < kLines; ++i) {
    SetText(kFirstLine + i, line != m_lstLines.end() ? line->c_str() : "");
    // Every line element is enabled, including those left empty past the last text.
    SetEvent(kFirstLine + i, kEnabled);
    if (line != m_lstLines.end()) ++line;
  }
}

void HelpPanel::ReadButtons(const std::string& section) {
  int count = 0;
  m_Ini.GetValueInt(count, section, "BtnNum");
  // Buttons past the fifth have no element: they are not read.
  const u32 shown = count > 0 ? std::min<u32>(static_cast<u32>(count), kButtons) : 0;
  for (u32 i = 0; i < shown; ++i) {
    std::string title;
    int type = 0;
    // A missing title or type stops the reading there, leaving that button and the later ones
    // disabled; the two next numbers default to 0.
    if (!m_Ini.GetValueString(title, section, Tolm::MakeFS("BtnTitle_%u", i))) return;
    if (!m_Ini.GetValueInt(type, section, Tolm::MakeFS("BtnType_%u", i))) return;
    int mainNext = 0;
    int subNext = 0;
    m_Ini.GetValueInt(mainNext, section, Tolm::MakeFS("BtnMainNext_%u", i));
    m_Ini.GetValueInt(subNext, section, Tolm::MakeFS("BtnSubNext_%u", i));
    SetButton(i, static_cast<u32>(type), static_cast<u32>(mainNext), static_cast<u32>(subNext), title.c_str());
  }
}

void HelpPanel::SetButton(u32 i, u32 type, u32 mainNext, u32 subNext, const char* title) {
  if (i >= kButtons) return;
  m_aButtons[i] = Button{type, mainNext, subNext};
  SetText(kFirstButton + i, title != nullptr ? title : "");
  SetEvent(kFirstButton + i, kEnabled);
}

void HelpPanel::ScrollUp() {
  if (m_wLine > 0) --m_wLine;
  ShowLines();
}

void HelpPanel::ScrollDown() {
  const size_t lines = m_lstLines.size();
  if (lines > kLines && m_wLine < lines - kLines) ++m_wLine;
  ShowLines();
}
