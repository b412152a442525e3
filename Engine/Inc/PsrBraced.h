#pragma once
// Base of the description readers whose statements are a keyword, an
// optional name and brace groups of comma-separated words (".td", ".cd").
// A word ends at a blank, carriage return, comma, tab or the end mark; "#"
// starts a comment through the next line feed (which counts no line); the
// comment is a word of the grammar, skipped between statements like any
// unknown word and read as a name inside a block.
#include <list>
#include <map>
#include <string>

#include "PsrBase.h"
#include "StrTables.h"
#include "TolmTypes.h"

class PsrBraced : public PsrBase {
 public:
  bool OnDerivedTokenDispatcher(char c, TknRange* range) override;
  bool OnStrDispatcher(TknRange* range) override;

 protected:
  using Position = std::list<Token>::iterator;

  PsrBraced();

  // "{ name, name ... }": each new name gets the next column number; a
  // repeated name keeps its first column.
  bool ReadColumnNames(Position& position, std::map<std::string, u16>& columns);
  // "word, word ... }" after an opening brace already read.
  bool ReadGroup(Position& position, StrVec& words);
  // A definition's name (not "{") and the "{" after it.
  bool ReadDefHead(Position& position, std::string* name);

 private:
  bool OnComment(TknRange* range);
};
