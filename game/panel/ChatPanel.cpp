/*
 * Turns the chat mode into one of four request kinds and parses "@name text" lines. Open reads the
 * mode from the mode button before showing the window. SendLine then picks the request by the mode
 * flags, and Whisper keeps the last accepted target for later whisper-mode lines.
 */
#include "ChatPanel.h"

#include <algorithm>

#include "ChatBox.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"

// Thresholds are checked from the top, so 38.25 pixels gives party; below 10 every flag stays
// clear, which SendLine sends as normal chat.
void ChatPanel::SetModeFromOrigin(float pixels) {
  m_bWhisper = m_bShout = m_bParty = 0;
  if (pixels >= 46.0f) {
    m_bShout = 1;
  } else if (pixels >= 28.0f) {
    m_bParty = 1;
  } else if (pixels >= 10.0f) {
    m_bWhisper = 1;
  }
}

void ChatPanel::Open(uintptr_t value) {
  if (Dwarf_T* button = Deco(kModeButton)) SetModeFromOrigin(button->GetU(0) * 255.0f);
  const auto* context = reinterpret_cast<const _PanelOpen*>(value);
  if (context != nullptr && context->pValue != nullptr) static_cast<ChatBox*>(context->pValue)->SetChatBox();
  if (Dwarf_W* window = Wnd(kWindow)) window->Set_Active(1);
  m_bOpen = 1;
}

void ChatPanel::SendLine(const std::string& line) {
  if (line.empty()) return;
  if (m_bShout != 0) {
    m_Requests.ChatShout(line.c_str());
  } else if (m_bWhisper != 0) {
    m_Requests.ChatWhisper(m_strWhisperTarget.c_str(), line.c_str());
  } else if (m_bParty != 0) {
    m_Requests.ChatParty(line.c_str());
  } else {
    m_Requests.ChatNormal(line.c_str());
  }
}

void ChatPanel::Whisper(const std::string& line) {
  const std::string rest = line.empty() ? line : line.substr(1);  // after "@"
  const size_t nameBegin = rest.find_first_not_of(' ');
  if (nameBegin == std::string::npos) {
    m_strWhisperTarget.clear();
    m_Requests.ChatWhisper("", "");
    return;
  }
  const size_t nameEnd = std::min(rest.find(' ', nameBegin), rest.size());
  const std::string name = rest.substr(nameBegin, nameEnd - nameBegin);
  const std::string text = rest.substr(nameEnd);
  const bool hasText = text.find_first_not_of(' ') != std::string::npos;
  // A name over 16 bytes is still whispered to, but it does not become the target.
  if (name.size() <= kMaxNameBytes) m_strWhisperTarget = name;
  if (hasText) m_Requests.ChatWhisper(name.c_str(), text.c_str());
}
