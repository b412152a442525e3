/*
 * A scrollback of coloured lines and a table from command names to codes are kept together. AddMsg
 * appends lines prefixed with ">", dropping the oldest past the capacity; m_dwPos counts how far
 * the view sits back from the newest line, and GetText fills one display element per row from that
 * position, which AddPos, SubPos and SetPos move. Register builds the table, Find looks a name up,
 * and Parse sends a line whose first word is a known name to a handler with that name's code.
 * GetToken keeps the word it returns in m_strToken.
 */
#include "Console.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Dwarf_T.h"
#include "IConsole.h"
#include "Kernel.h"
#include "StrHelpers.h"
#include "SvrEnv.h"

namespace {

// Byte ranges a two-byte Hangul pair must fall in for CheckString to accept it: lead first, then
// trail.
constexpr u8 kHangulLeadFirst = 0xB0, kHangulLeadLast = 0xC8;
constexpr u8 kHangulTrailFirst = 0xA1, kHangulTrailLast = 0xFE;

bool IsNameByte(u8 c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '[' || c == ']';
}

bool IsBlank(char c) { return c == ' '; }

// The words of a text, split at blanks.
std::vector<std::string> Words(const char* text, size_t limit) {
  std::vector<std::string> words;
  const size_t n = strnlen(text, limit);
  size_t at = 0;
  while (at < n) {
    while (at < n && IsBlank(text[at])) ++at;
    const size_t start = at;
    while (at < n && !IsBlank(text[at])) ++at;
    if (at > start) words.emplace_back(text + start, at - start);
  }
  return words;
}

}  // namespace

bool Console::Create(void* param) {
  // With no description the earlier settings stay, but the view still goes back to the newest
  // line.
  if (param != nullptr) {
    const _ConsoleDesc& desc = *static_cast<const _ConsoleDesc*>(param);
    m_vTxtPos.Set(desc.fX, desc.fY);
    m_dwColor = desc.dwColor;
    m_dwValue = desc.dwValue;
    m_wCapacity = desc.wCapacity;
  }
  m_dwPos = 0;
  return true;
}

bool Console::AddMsg(const char* text, u32 colour) {
  // Empty or null text adds no line and returns false.
  if (text == nullptr || text[0] == '\0') return false;
  // The oldest line goes only once the list holds more than the capacity,
  // so capacity + 1 lines stay.
  if (m_Lines.size() > m_wCapacity) m_Lines.pop_front();
  m_Lines.push_back(Line{std::string(">") + text, colour});
  return true;
}

void Console::AddDebugMsg(const char* text, u32 colour) {
  // Debug lines show only while the kernel is up and the environment is in debug mode.
  if (Kernel::GetFlag(0) != 0 && SvrEnv::GetInst()->m_bDebug) AddMsg(text, colour);
}

void Console::GetText(u32 row, Dwarf_T* element) const {
  if (element == nullptr) return;
  // Summed in 64 bits so a large position plus row cannot wrap back onto a real line.
  const std::uint64_t shown = static_cast<std::uint64_t>(m_dwPos) + row;
  if (shown >= m_Lines.size()) {
    // Rows past the oldest line show a single space and keep the element's colour.
    element->Set_Text(" ");
    return;
  }
  // Counted from the back: at position 0, row 0 is the newest line and row 1 the one before it.
  const Line& line = m_Lines[m_Lines.size() - 1 - static_cast<size_t>(shown)];
  element->Set_Color(line.colour);
  element->Set_Text(line.text.c_str());
}

void Console::AddPos(u32 n) {
  // The furthest back the view goes still fills n rows with lines.
  const std::uint64_t count = m_Lines.size();
  // With 10 lines and n 4 the view can go back at most 6, so position 5 asked to move 4 stops at
  // 6.
  const std::uint64_t furthest = count > n ? count - n : 0;
  const std::uint64_t wanted = static_cast<std::uint64_t>(m_dwPos) + n;
  m_dwPos = static_cast<u32>(std::min(wanted, furthest));
}

// Moving forward stops at the newest line, position 0.
void Console::SubPos(u32 n) { m_dwPos = m_dwPos > n ? m_dwPos - n : 0; }

void Console::SetPos(u32 n) {
  // The new position is taken only while the current one is below kSetPosLimit.
  if (m_dwPos < kSetPosLimit) m_dwPos = n;
}

bool Console::CheckString(const char* name) {
  if (name == nullptr) return false;
  for (const u8* p = reinterpret_cast<const u8*>(name); *p != 0; ++p) {
    if (IsNameByte(*p)) continue;
    // Any byte outside the name set must start a Hangul pair; a lead at the very end fails on the
    // terminator, which lies below the trail range.
    if (*p < kHangulLeadFirst || *p > kHangulLeadLast) return false;
    const u8 trail = p[1];
    if (trail < kHangulTrailFirst || trail > kHangulTrailLast) return false;
    // Skips the trail byte just checked.
    ++p;
  }
  return true;
}

void Console::Register(const char* name, u16 code) {
  // A name registered again takes the new code.
  if (name != nullptr) m_Commands[name] = code;
}

void Console::Register(const char* list) {
  if (list == nullptr) return;
  // Codes follow the order of non-empty lines from 0, so "a\n\nb" gives a 0 and b 1.
  u16 code = 0;
  const std::string text(list);
  size_t at = 0;
  // The `<=` reads the piece after the last newline; a text ending in a newline gives a last empty
  // piece that is skipped.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // A name holds at most kMaxNameBytes: a longer piece is cut there and
    // still takes its code, so the names after it keep theirs.
    std::string piece = text.substr(at, std::min(end - at, kMaxNameBytes));
    at = end + 1;
    // A CRLF line loses its carriage return; the cut to kMaxNameBytes comes first.
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    if (piece.empty()) continue;
    m_Commands[piece] = code++;
  }
}

bool Console::Find(const char* name, u16* code) const {
  if (name == nullptr) return false;
  const auto it = m_Commands.find(name);
  if (it == m_Commands.end()) return false;
  if (code != nullptr) *code = it->second;
  return true;
}

// The pointer returned stays valid only until the next GetToken call.
const char* Console::GetToken(const char* text, u16 n) {
  if (text == nullptr) return nullptr;
  const std::vector<std::string> words = Words(text, std::strlen(text));
  if (n >= words.size()) return nullptr;
  m_strToken = words[n];
  return m_strToken.c_str();
}

// Only the first kMaxParseBytes bytes are split, and the handler gets the whole line, not the
// words after the name; with no handler a known name still returns true.
bool Console::Parse(char* line, IConsole* handler) const {
  if (line == nullptr) return false;
  const std::vector<std::string> words = Words(line, kMaxParseBytes);
  if (words.empty()) return false;
  u16 code = 0;
  if (!Find(words.front().c_str(), &code)) return false;
  if (handler != nullptr) handler->OnCommand(code, line);
  return true;
}
