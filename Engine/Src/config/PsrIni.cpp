/*
 * Parses INI text and is registered as the kIni resource type. Section headers and "key = value"
 * lines are read into a map keyed by section and key. A value may be a bare word or a quoted text.
 * Keys before any header go to the unnamed section. The getters look a pair up and convert its
 * text.
 */
#include "PsrIni.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "RcFactory.h"

namespace {

const RcRegistrar kRegisterIni(RcType::kIni, &MakeRc<PsrIni>);

constexpr char kEqual = '=';
constexpr char kSectionOpen = '[';
constexpr char kSectionClose = ']';
// A word ends at a blank, '=', CR or the end mark; the array holds four characters, and sizeof
// counts all of them.
constexpr char kIniWordEnds[] = {' ', kEqual, '\r', '\0'};

// The leading integer as "%d" reads it, held to the int range; false when
// the text does not start with one.
bool ScanInt(const std::string& text, int* value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long parsed = std::strtol(begin, &end, 10);
  if (end == begin) return false;
  // A result outside the int range is clamped, so a value too large for an int reads as INT_MAX.
  if (parsed > INT_MAX) parsed = INT_MAX;
  if (parsed < INT_MIN) parsed = INT_MIN;
  *value = static_cast<int>(parsed);
  return true;
}

// When the text does not start with a number, value is left untouched.
bool ScanFloat(const std::string& text, float* value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  float parsed = std::strtof(begin, &end);
  if (end == begin) return false;
  *value = parsed;
  return true;
}

}  // namespace

PsrIni::PsrIni() {
  AddReservedSymbol(kEqual);
  AddReservedSymbol(kSectionOpen);
  AddReservedSymbol(kSectionClose);
  AddPair(TknPair(kSectionOpen, kSectionClose));
}

PsrIni::~PsrIni() = default;

// Reset clears the read items and the current section.
void PsrIni::Reset() {
  m_ItemMap.clear();
  m_CurSection.Reset();
}

bool PsrIni::Reload() { return PsrBase::Reload(); }

bool PsrIni::OnDerivedTokenDispatcher(char c, TknRange* range) {
  switch (c) {
    case kEqual: return OnEQUAL(range);
    case kSectionOpen: return OnLBRACKET(range);
    case kSectionClose: return OnRBRACKET(range);
    default: return false;
  }
}

bool PsrIni::OnStrDispatcher(TknRange* range) {
  if (!NextUntil(kIniWordEnds, sizeof kIniWordEnds, range)) return false;
  range->m_nEnd -= 1;  // the ending character is cut on its own
  return TakeRange(range, true);
}

bool PsrIni::OnEQUAL(TknRange* range) { return TakeRange(range, true); }

bool PsrIni::OnRBRACKET(TknRange* range) { return TakeRange(range, true); }

// The section name is everything up to the next ']', including any blanks. It is cut as a single
// valid token after a "[" token. With no ']' before the range end, the state becomes
// kUnterminated.
bool PsrIni::OnLBRACKET(TknRange* range) {
  u32 open = range->m_nStart;
  for (u32 i = open + 1; i < range->m_nSize; ++i) {
    if (range->GetAt(i) != kSectionClose) continue;
    AddToken(std::string(1, kSectionOpen), true);
    AddToken(std::string(range->m_pBuffer + open + 1, i - open - 1), true);
    range->ReStart(i);  // the "]" is cut next, on its own
    return true;
  }
  m_wState = kUnterminated;
  return false;
}

// The expected grammar is either "[ name ]" or "key = value", where value is a word or '"' text
// '"'.
bool PsrIni::Analize() {
  // Keys before the first header belong to the unnamed section, also when
  // this object has read another file before.
  m_CurSection.Reset();
  auto position = m_TokenList.begin();
  Token token;
  if (!NextValidToken(position, &token)) return true;  // an empty file has no keys
  for (;;) {
    if (token == "[") {
      if (!NextValidToken(position, &m_CurSection)) return false;
      if (!NextValidToken(position, &token)) return false;
      if (token != "]") {
        m_ErrorToken = token;
        return false;
      }
    } else {
      // The key pairs the current section name with the key word.
      DualKey_Str key(m_CurSection.GetText(), token.GetText());
      if (!NextValidToken(position, &token)) return false;
      if (token != "=") {
        m_ErrorToken = token;
        return false;
      }
      Token value;
      if (!NextValidToken(position, &value)) return false;
      // For name = "a b", the tokens are ", a b and ", so the stored value is a b.
      if (value == "\"") {
        if (!NextValidToken(position, &value)) return false;
        if (!NextValidToken(position, &token)) return false;
        if (token != "\"") {
          m_ErrorToken = token;
          return false;
        }
      }
      // AddItem assigns, so a repeated key in the same section keeps its last value.
      AddItem(key, value);
    }
    // Running out of tokens after a complete item is success. Running out inside an item fails.
    if (!NextValidToken(position, &token)) return true;
  }
}

void PsrIni::AddItem(const DualKey_Str& key, const Token& value) { m_ItemMap[key] = value; }

bool PsrIni::FindItem(const DualKey_Str& key, Token* out) const {
  auto it = m_ItemMap.find(key);
  if (it == m_ItemMap.end()) return false;
  if (out != nullptr) *out = it->second;
  return true;
}

bool PsrIni::GetValueBool(bool& value, const std::string& section, const std::string& key) {
  Token found;
  if (!FindItem(DualKey_Str(section, key), &found)) return false;
  // Any text other than "0" reads as true, "false" included.
  value = found.GetText() != "0";
  return true;
}

bool PsrIni::GetValueInt(int& value, const std::string& section, const std::string& key) {
  Token found;
  if (!FindItem(DualKey_Str(section, key), &found)) return false;
  // The answer is true even when the text has no leading number; value then keeps what it held
  // before.
  ScanInt(found.GetText(), &value);
  return true;
}

bool PsrIni::GetValueFloat(float& value, const std::string& section, const std::string& key) {
  Token found;
  if (!FindItem(DualKey_Str(section, key), &found)) return false;
  ScanFloat(found.GetText(), &value);
  return true;
}

bool PsrIni::GetValueString(std::string& value, const std::string& section,
                            const std::string& key) {
  Token found;
  if (!FindItem(DualKey_Str(section, key), &found)) return false;
  value = found.GetText();
  return true;
}
