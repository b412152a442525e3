/*
 * Serves as the base of the text parsers. It cuts a loaded text into a list of tokens, one per
 * reserved symbol, run of blanks, quoted text or word, and tags each token as valid or not along
 * with its line number. Derived parsers add reserved symbols, handle them in
 * OnDerivedTokenDispatcher, cut words in OnStrDispatcher and read the tokens in Analize. Load
 * reads the file and Parse tokenizes and then analyzes. Blanks, tabs and line ends become invalid
 * tokens, which NextValidToken skips.
 */
#include "PsrBase.h"

#include <limits>

#include "Kernel.h"
#include "RcEtx.h"
#include "StrHelpers.h"

namespace {
constexpr char kSpace = ' ';
constexpr char kEnd = '\0';
constexpr char kCR = '\r';
constexpr char kTab = '\t';
constexpr char kLF = '\n';
constexpr char kQuote = '"';
}  // namespace

PsrBase::PsrBase() {
  // These six symbols are reserved in every parser, and '\0' serves as the end mark of the text.
  for (char c : {kSpace, kEnd, kCR, kTab, kLF, kQuote}) AddReservedSymbol(c);
}

PsrBase::~PsrBase() = default;

void PsrBase::Log() {
  for (Token& token : m_TokenList) token.Log();
}

bool PsrBase::ReadText(const std::string& path, RcEtx& text) {
  // The cutter counts the end mark in a u32 size.
  return text.Load(path) && text.GetSize() < std::numeric_limits<u32>::max();
}

bool PsrBase::Load(const std::string& path) {
  RecordName(path);
  RcEtx text;
  if (!ReadText(path, text)) {
    Kernel::WarningError(Tolm::MakeFS("loading failure : %s", path.c_str()).c_str());
    return false;
  }
  // The size is one past GetSize, so the range includes the end mark after the text, which OnEOP
  // takes as the finish.
  bool parsed = Parse(text.GetStr(), text.GetSize() + 1);
  // The tokens are dropped after analysis, so Analize must already have stored everything it needs
  // from them.
  m_TokenList.clear();
  return parsed;
}

bool PsrBase::Reload() {
  if (m_strName.empty()) return false;
  // Clearing the state here also resets the line count, so reported lines start from zero again.
  RestartCutting();
  return Load(m_strName);
}

void PsrBase::RestartCutting() {
  m_TokenList.clear();
  m_nLine = 0;
  m_wState = kCutting;
}

bool PsrBase::Parse(const char* buffer, u32 size) {
  // Each parse cuts from a clean state; a second Load of the same object
  // must read the whole text again, not stop at the end mark of the first.
  m_TokenList.clear();
  m_wState = kCutting;
  m_ErrorToken.Reset();

  // A null buffer gives an empty range, which makes Tokenize fail at once.
  TknRange range(buffer, buffer != nullptr ? size : 0);
  if (!Tokenize(&range)) {
    Kernel::CriticalError(
        Tolm::MakeFS("tokenize failure (%s / Line : %d)", m_strName.c_str(), m_nLine).c_str());
    Log();
    return false;
  }
  if (!Analize()) {
    Kernel::CriticalError(Tolm::MakeFS("invalid context(%s / Line : %d / Str : %s)",
                                       m_strName.c_str(), m_ErrorToken.GetLine(),
                                       m_ErrorToken())
                              .c_str());
    return false;
  }
  return true;
}

// Success comes only when a handler sets kEndOfText and returns true, which OnEOP does. Running
// off the range without reaching the end mark returns false.
bool PsrBase::Tokenize(TknRange* range) {
  for (;;) {
    if (!NextTokenRange(range)) return false;
    if (m_wState == kEndOfText) return true;
    if (m_wState == kUnterminated) {
      Kernel::Error(1, 1u,
                    Tolm::MakeFS("%s Tokenizing failure(Line : %d).", m_strName.c_str(), m_nLine)
                        .c_str());
      return false;
    }
  }
}

bool PsrBase::NextTokenRange(TknRange* range) {
  if (range->m_nStart >= range->m_nSize) {
    m_wState = kEndOfText;
    return false;
  }
  char c = range->GetAt(range->m_nStart);
  if (IsReservedSymbol(c)) {
    // A reserved symbol starts as a one-character token, and its handler may widen it.
    range->m_nEnd = range->m_nStart + 1;
    return OnTokenDispatcher(c, range);
  }
  return OnStrDispatcher(range);
}

bool PsrBase::OnTokenDispatcher(char c, TknRange* range) {
  switch (c) {
    case kEnd: return OnEOP(range);
    case kTab: return OnTAB(range);
    case kLF: return OnNEWLINE(range);
    case kCR: return OnCR(range);
    case kSpace: return OnSPACE(range);
    case kQuote: return OnQM(range);
    default: return OnDerivedTokenDispatcher(c, range);
  }
}

// NextNotUntil puts m_nEnd one past the first non-blank. For "   x" starting at 0, m_nEnd becomes
// 4, and subtracting one cuts "   " as a single invalid token.
bool PsrBase::OnSPACE(TknRange* range) {
  if (!NextNotUntil(&kSpace, 1, range)) return false;
  range->m_nEnd -= 1;  // the first character after the blanks is not part of them
  return TakeRange(range, false);
}

bool PsrBase::OnEOP(TknRange*) {
  // An empty invalid token marks the end, and tokenizing stops here.
  AddToken(std::string(), false);
  m_wState = kEndOfText;
  return true;
}

bool PsrBase::OnCR(TknRange* range) { return TakeRange(range, false); }

bool PsrBase::OnTAB(TknRange* range) { return TakeRange(range, false); }

bool PsrBase::OnNEWLINE(TknRange* range) {
  // TakeRange always answers true, so its result is not needed here.
  TakeRange(range, false);
  ++m_nLine;
  return true;
}

// A quoted text yields three valid tokens: the mark, the text (which may be empty) and the mark
// again. For "ab" at offset 0, the tokens are ", ab and ", and cutting restarts at 4. A missing
// closing mark sets kUnterminated.
bool PsrBase::OnQM(TknRange* range) {
  u32 open = range->m_nStart;
  AddToken(std::string(1, kQuote), true);
  for (u32 i = open + 1; i < range->m_nSize; ++i) {
    if (range->GetAt(i) != kQuote) continue;
    // Blanks and line ends inside belong to the text and count no line.
    AddToken(std::string(range->m_pBuffer + open + 1, i - open - 1), true);
    AddToken(std::string(1, kQuote), true);
    range->ReStart(i + 1);
    return true;
  }
  m_wState = kUnterminated;
  return false;
}

// m_nEnd is set one past the first character found in chars, so callers subtract one to leave that
// character for the next cut. Reaching the range end without a match fails.
bool PsrBase::NextUntil(const char* chars, u32 count, TknRange* range) {
  for (u32 i = range->m_nStart; i < range->m_nSize; ++i) {
    char c = range->GetAt(i);
    for (u32 k = 0; k < count; ++k) {
      if (c == chars[k]) {
        range->m_nEnd = i + 1;
        return true;
      }
    }
  }
  m_wState = kEndOfText;
  return false;
}

// This is the reverse of NextUntil: m_nEnd is set one past the first character that is not in
// chars.
bool PsrBase::NextNotUntil(const char* chars, u32 count, TknRange* range) {
  for (u32 i = range->m_nStart; i < range->m_nSize; ++i) {
    char c = range->GetAt(i);
    bool listed = false;
    for (u32 k = 0; k < count && !listed; ++k) listed = c == chars[k];
    if (!listed) {
      range->m_nEnd = i + 1;
      return true;
    }
  }
  m_wState = kEndOfText;
  return false;
}

bool PsrBase::IsReservedSymbol(char c) const {
  for (char symbol : m_ReservedSymbols) {
    if (symbol == c) return true;
  }
  return false;
}

// Invalid tokens are stepped over. out may be null to just move past the next valid token.
bool PsrBase::NextValidToken(std::list<Token>::iterator& position, Token* out) {
  while (position != m_TokenList.end() && !position->IsValid()) ++position;
  if (position == m_TokenList.end()) return false;
  if (out != nullptr) *out = *position;
  ++position;
  return true;
}

void PsrBase::AddToken(const std::string& text, bool valid) {
  m_TokenList.emplace_back(text, valid, m_nLine);
}

// The text of the current range becomes a token, and cutting resumes at m_nEnd.
bool PsrBase::TakeRange(TknRange* range, bool valid) {
  AddToken(range->GetToken(), valid);
  range->ReStart(range->m_nEnd);
  return true;
}

bool PsrBase::Next(std::list<Token>::iterator& position, Token* token) {
  return NextValidToken(position, token);
}

// The position advances even on a mismatch. Only a mismatch records m_ErrorToken; running out of
// tokens leaves it unchanged.
bool PsrBase::Expect(std::list<Token>::iterator& position, const char* text) {
  Token token;
  if (!Next(position, &token)) return false;
  if (token != text) {
    m_ErrorToken = token;
    return false;
  }
  return true;
}
