#pragma once
// The reader of the play logic's script files: call-like statements such as
//   CamMoveToPos ( "fffi" : 120.5, 0, 88, 2000 )
// one instruction each, "#" comments to the end of the line. A word runs up
// to a blank, tab, line end or comma, so it is set off from a following
// "(", ")" or ":" by a blank. The statements are kept as text; the
// interpreter turns them into instructions.
#include <array>
#include <string>
#include <vector>

#include "PsrBase.h"
#include "TolmTypes.h"

// One parsed statement: its opcode name, its signature text and one
// argument text per signature letter.
struct ScrLine {
  static constexpr size_t kMaxArgs = 12;

  std::string strOpcode;
  std::string strSignature;
  std::array<std::string, kMaxArgs> astrArgs;
  u32 nLine = 0;  // where the statement starts, counted from 0
};

class ScrParser : public PsrBase {
 public:
  ScrParser();
  ~ScrParser() override;

  // Starts over with no statements.
  void Reset() override;
  bool Reload() override;
  // Statements until the tokens run out; false at the first statement that
  // breaks the form (the error token says where). A statement with more
  // arguments than a line holds is left out with a warning naming its line.
  bool Analize() override;
  bool OnDerivedTokenDispatcher(char c, TknRange* range) override;
  bool OnStrDispatcher(TknRange* range) override;

  const std::vector<ScrLine>& GetLines() const { return m_lstLines; }

 private:
  using Position = std::list<Token>::iterator;

  // "#" up to the line feed, which is left to count its line.
  bool OnComment(TknRange* range);
  // The text between a pair of double quotes.
  bool ReadQuoted(Position& position, std::string* text);
  // One statement from its opcode token on; false when it breaks the form.
  bool ReadStatement(const Token& opcode, Position& position);

  std::vector<ScrLine> m_lstLines;
  u16 m_wInParen = 0;  // 1 between "(" and ")" of the statement being read
};
