/*
 * Parses brace syntax. '{', '}' and ',' are single valid tokens, '#' opens a comment that runs to
 * the line end, and any other text is a word. The reading helpers serve derived parsers, which
 * call them from Analize with a token position that they advance.
 */
#include "PsrBraced.h"

namespace {

constexpr char kBraceOpen = '{';
constexpr char kBraceClose = '}';
constexpr char kComma = ',';
constexpr char kComment = '#';
// This array has no implicit terminator, so sizeof counts all five characters, the '\0' end mark
// included.
constexpr char kBracedWordEnds[] = {' ', '\r', kComma, '\t', '\0'};

}  // namespace

PsrBraced::PsrBraced() {
  for (char c : {kBraceOpen, kBraceClose, kComma, kComment}) AddReservedSymbol(c);
  AddPair(TknPair(kBraceOpen, kBraceClose));
}

bool PsrBraced::OnDerivedTokenDispatcher(char c, TknRange* range) {
  switch (c) {
    case kBraceOpen:
    case kBraceClose:
    case kComma:
      return TakeRange(range, true);
    case kComment:
      return OnComment(range);
    default:
      return false;
  }
}

bool PsrBraced::OnComment(TknRange* range) {
  u32 end = range->m_nStart + 1;
  while (end < range->m_nSize && range->GetAt(end) != '\n' && range->GetAt(end) != '\0') ++end;
  // The line feed is taken together with the comment, so OnNEWLINE never sees it and m_nLine does
  // not count that line.
  if (end < range->m_nSize && range->GetAt(end) == '\n') ++end;  // the line feed belongs to it
  range->m_nEnd = end;
  return TakeRange(range, true);
}

bool PsrBraced::OnStrDispatcher(TknRange* range) {
  if (!NextUntil(kBracedWordEnds, sizeof kBracedWordEnds, range)) return false;
  range->m_nEnd -= 1;  // the ending character is cut on its own
  return TakeRange(range, true);
}


// Names get column numbers in order: "{ A , B }" maps A to 0 and B to 1. For a repeated name,
// emplace keeps the first column, but the counter still advances.
bool PsrBraced::ReadColumnNames(Position& position, std::map<std::string, u16>& columns) {
  if (!Expect(position, "{")) return false;
  u16 column = 0;
  Token token;
  for (;;) {
    if (!Next(position, &token)) return false;
    if (token == "}") return true;
    if (token == ",") continue;
    columns.emplace(token.GetText(), column);
    ++column;
  }
}

// This is called after the opening brace has been read. The first word is taken as is, and then
// each comma must be followed by one more word until '}', so "a , b }" adds a and b.
bool PsrBraced::ReadGroup(Position& position, StrVec& words) {
  Token token;
  if (!Next(position, &token)) return false;
  words.Add(token.GetText());
  for (;;) {
    if (!Next(position, &token)) return false;
    if (token == "}") return true;
    if (token != ",") {
      m_ErrorToken = token;
      return false;
    }
    if (!Next(position, &token)) return false;
    words.Add(token.GetText());
  }
}

// A definition opens with a name that is not "{", followed by "{".
bool PsrBraced::ReadDefHead(Position& position, std::string* name) {
  Token token;
  if (!Next(position, &token)) return false;
  if (token == "{") {
    m_ErrorToken = token;
    return false;
  }
  *name = token.GetText();
  return Expect(position, "{");
}
