/*
 * A child window holds one line of typed text (m_Edit), the text being composed through the input
 * method (m_strComposition) and a scrolling console (m_Console) drawn beneath it. Create places it
 * under its parent disabled; SetChatBox enables it, takes focus, empties it and marks it active,
 * and Update keeps pulling focus back while it stays active. Render draws the console every time
 * but the line only while active. Return hands the line to the console output as command 0 and
 * CloseBox empties, deactivates and disables the box and gives focus back to the parent.
 */
#include "ChatBox.h"

#include <cstring>

#include "DwarfText.h"
#include "IConsole.h"
#include "platform/sys/text.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"

namespace {

// The longest start of the text that keeps whole characters and fits `bytes`.
size_t WholeCharacters(const std::string& text, size_t bytes) {
  // Each step adds the byte length of the CP949 character that starts at `end`, and the loop stops
  // before a character would cross `bytes`. For example, "ab" followed by a two-byte character
  // with bytes 3 gives 2, not 3, so no character is ever split.
  size_t end = 0;
  while (end < text.size()) {
    const size_t next = end + plat::sys::Cp949CharLength(text, end);
    if (next > bytes) break;
    end = next;
  }
  return end;
}

}  // namespace

// The console goes first, then the window itself.
ChatBox::~ChatBox() {
  Destroy();
  plat::app::Window::Destroy();
}

bool ChatBox::Create(const _ChatBoxDesc& desc) {
  m_pParent = desc.pParent;
  m_dwID = desc.dwID;
  m_Rect = plat::win::Rect{desc.nLeft, desc.nTop, desc.nRight, desc.nBottom};
  // The fields are stored before the parent is checked, so a failed Create still leaves them set.
  if (m_pParent == nullptr || !m_pParent->Exists()) return false;
  // The box starts disabled and only SetChatBox enables it.
  if (!CreateChild(m_pParent, m_Rect, static_cast<uint16_t>(desc.dwID), plat::win::style::kDisabled)) return false;
  m_Edit.SetLimit(kDefaultLimit);
  SetConOut(desc.pConOut);
  _ConsoleDesc console;
  console.fX = desc.fX;
  console.fY = desc.fY;
  console.dwColor = desc.dwColor;
  console.dwValue = desc.dwValue;
  console.wCapacity = desc.wCapacity;
  // The console's position, colour, value and capacity all come from the chat box's description.
  m_Console.Create(&console);
  return true;
}

void ChatBox::Destroy() { m_Console.Destroy(); }

void ChatBox::SetChatBox() {
  if (!Exists()) return;
  Enable(true);
  SetFocus();
  Clear();
  m_bActive = true;
}

void ChatBox::Update() {
  // While active, focus is taken back on every update, so nothing else keeps the keyboard.
  if (m_bActive && Exists() && plat::win::GetFocus() != Handle()) SetFocus();
}

void ChatBox::Render(float elapsed) {
  m_Console.Render(elapsed);
  if (!m_bActive) return;
  std::string shown = GetLine();
  // What is being composed shows where it would go in, while it would fit.
  if (!m_strComposition.empty() && m_Edit.Text().size() + m_strComposition.size() <= m_Edit.Limit()) {
    shown += m_strComposition;
  }
  if (shown.empty()) return;
  DwarfText::Get().Render(static_cast<float>(m_Rect.left), static_cast<float>(m_Rect.top), kTextColour,
                          shown.c_str());
}

// Cut to kTextBytes at a character boundary, so the line may be a byte shorter than the limit.
std::string ChatBox::GetLine() const { return m_Edit.Text().substr(0, WholeCharacters(m_Edit.Text(), kTextBytes)); }

// The buffer must hold kTextBytes + 1 bytes: up to kTextBytes of line plus the terminator.
void ChatBox::GetText(char* buffer) const {
  if (buffer == nullptr) return;
  const std::string line = GetLine();
  std::memcpy(buffer, line.data(), line.size());
  buffer[line.size()] = '\0';
}

void ChatBox::SetText(const char* text) { m_Edit.SetText(text != nullptr ? text : ""); }

void ChatBox::Clear() {
  m_Edit.SetText("");
  m_strComposition.clear();
}

intptr_t ChatBox::WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == plat::win::msg::kImeComposition) {
    OnComposition();
    return 0;
  }
  return plat::app::Window::WindowProc(message, wparam, lparam);
}

void ChatBox::OnComposition() {
  // Composition reported while another window has focus is ignored.
  if (plat::win::GetFocus() == Handle()) m_strComposition = plat::win::GetCompositionText();
}

// Typed text and composition are dropped, but m_bActive stays set, so the next Update takes focus
// back.
void ChatBox::OnKillFocus(plat::win::WindowHandle) { Clear(); }

void ChatBox::OnKeyDown(uint32_t vk, uint32_t, uint32_t) {
  if (vk != static_cast<uint32_t>(plat::win::vk::kReturn)) return;
  // Sized to match what GetText can write.
  char line[kTextBytes + 1];
  GetText(line);
  if (m_pConOut != nullptr) m_pConOut->OnCommand(0, line);
  CloseBox();
}

void ChatBox::CloseBox() {
  Clear();
  m_bActive = false;
  Enable(false);
  if (m_pParent != nullptr && m_pParent->Exists()) m_pParent->SetFocus();
}

void ChatBox::OnChar(uint32_t ch, uint32_t, uint32_t) {
  // Only single-byte codes are typed; anything above 0xFF is dropped.
  if (ch > 0xFF) return;
  // Committed text ends the composition it came from.
  m_strComposition.clear();
  m_Edit.TypeByte(static_cast<uint8_t>(ch));
}
