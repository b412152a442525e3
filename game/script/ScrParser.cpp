/*
 * Turns script text into ScrLine records. The PsrBase tokenizer cuts tokens using the symbols,
 * pairs and dispatchers set up here. Analize then walks the tokens, and ReadStatement checks each
 * statement's form and keeps its texts.
 */
#include "ScrParser.h"

#include "Kernel.h"
#include "StrHelpers.h"

namespace {

constexpr char kComment = '#';
constexpr char kQuote[] = "\"";
// Symbols that are tokens by themselves; with the quote they never stand
// for an argument.
constexpr char kSymbols[] = {'{', '}', '(', ')', ',', ':'};
// A word also ends at a line feed, so a line's last word never runs on
// into the next line of a file with bare line feeds.
constexpr char kWordEnds[] = {' ', '\t', '\r', '\n', ',', '\0'};

// The quote is compared as a whole string and the other symbols as single characters, so no longer
// token is a symbol.
bool IsSymbol(const Token& token) {
  if (token == kQuote) return true;
  if (token.size() != 1) return false;
  for (char c : kSymbols) {
    if (token[0] == c) return true;
  }
  return false;
}

}  // namespace

ScrParser::ScrParser() {
  for (char c : kSymbols) AddReservedSymbol(c);
  AddReservedSymbol(kComment);
  AddPair(TknPair('{', '}'));
  AddPair(TknPair('(', ')'));
}

ScrParser::~ScrParser() = default;

void ScrParser::Reset() {
  m_lstLines.clear();
  m_wInParen = 0;
}

bool ScrParser::Reload() {
  Reset();
  return PsrBase::Reload();
}

bool ScrParser::OnDerivedTokenDispatcher(char c, TknRange* range) {
  if (c == kComment) return OnComment(range);
  return TakeRange(range, true);
}

bool ScrParser::OnComment(TknRange* range) {
  // The comment runs from the '#' up to, but not over, the line feed, the end mark or the text's
  // end.
  u32 end = range->m_nStart + 1;
  while (end < range->m_nSize && range->GetAt(end) != '\n' && range->GetAt(end) != '\0') ++end;
  range->m_nEnd = end;
  return TakeRange(range, false);
}

bool ScrParser::OnStrDispatcher(TknRange* range) {
  if (!NextUntil(kWordEnds, sizeof kWordEnds, range)) return false;
  // For "120.5," the word search stops at the comma. Stepping the end back keeps "120.5" as the
  // word and leaves the comma for the "," that ReadStatement expects.
  range->m_nEnd -= 1;  // the ending character is cut on its own
  return TakeRange(range, true);
}


bool ScrParser::ReadQuoted(Position& position, std::string* text) {
  if (!Expect(position, kQuote)) return false;
  Token inside;
  // The tokenizer always cuts a quote, its text and the closing quote.
  if (!Next(position, &inside)) return false;
  *text = inside.GetText();
  return Expect(position, kQuote);
}

bool ScrParser::ReadStatement(const Token& opcode, Position& position) {
  ScrLine line;
  line.strOpcode = opcode.GetText();
  line.nLine = opcode.GetLine();
  // An opcode that is itself a symbol, such as a stray ")", fails the statement with that token as
  // the error.
  if (IsSymbol(opcode)) {
    m_ErrorToken = opcode;
    return false;
  }
  if (!Expect(position, "(")) return false;
  m_wInParen = 1;
  if (!ReadQuoted(position, &line.strSignature)) return false;
  if (!Expect(position, ":")) return false;
  const std::string& signature = line.strSignature;
  std::vector<std::string> args;
  // One argument is read per signature letter, with commas only between them: "fffi" reads four
  // words, and "" reads none and goes straight to ")".
  for (size_t i = 0; i < signature.size(); ++i) {
    if (i > 0 && !Expect(position, ",")) return false;
    std::string arg;
    if (signature[i] == 's') {
      if (!ReadQuoted(position, &arg)) return false;
    } else {
      Token word;
      if (!Next(position, &word)) return false;
      if (IsSymbol(word)) {
        m_ErrorToken = word;
        return false;
      }
      arg = word.GetText();
    }
    args.push_back(arg);
  }
  if (!Expect(position, ")")) return false;
  m_wInParen = 0;
  // This is checked after the whole statement is consumed, so a statement with 13 arguments is
  // dropped while Analize goes on with the next one.
  if (args.size() > ScrLine::kMaxArgs) {
    Kernel::WarningError(Tolm::MakeFS("ScrParser(%s) : more than %u arguments, statement skipped (Line : %u / Str : %s)",
                                      m_strName.c_str(), static_cast<unsigned>(ScrLine::kMaxArgs), line.nLine,
                                      line.strOpcode.c_str())
                             .c_str());
    return true;
  }
  for (size_t i = 0; i < args.size(); ++i) line.astrArgs[i] = std::move(args[i]);
  m_lstLines.push_back(std::move(line));
  return true;
}

bool ScrParser::Analize() {
  // On failure, the statements before the bad one stay in the list.
  Reset();
  Position position = m_TokenList.begin();
  Token opcode;
  while (NextValidToken(position, &opcode)) {
    if (!ReadStatement(opcode, position)) return false;
  }
  return true;
}
