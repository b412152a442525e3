#pragma once
// Base of the engine's text parsers. Cuts a text into tokens at reserved
// symbols (double-quoted text stays whole), counts lines, and hands the token
// list to the derived parser's grammar (Analize). A parser is a resource: its
// name is the engine path of the file it read.
#include <list>
#include <string>
#include <vector>

#include "RcBase.h"
#include "Token.h"
#include "TolmTypes.h"

class RcEtx;

class PsrBase : public RcBase {
 public:
  // Tokenizer states.
  static constexpr u16 kCutting = 0;
  static constexpr u16 kEndOfText = 1;
  static constexpr u16 kUnterminated = 2;

  // Writes every token of the list to the log.
  void Log() override;
  ~PsrBase() override;
  using RcBase::Load;
  // Reads the scrambled text of the engine path and parses it. A missing
  // file is a warning ("loading failure : %s"); a text that cannot be cut
  // or analysed is fatal.
  bool Load(const std::string& path) override;
  // Starts the line counter again and loads the same name.
  bool Reload() override;

  virtual bool Analize() = 0;
  virtual bool OnTokenDispatcher(char c, TknRange* range);
  virtual bool OnSPACE(TknRange* range);
  virtual bool OnEOP(TknRange* range);
  virtual bool OnCR(TknRange* range);
  virtual bool OnTAB(TknRange* range);
  virtual bool OnNEWLINE(TknRange* range);
  virtual bool OnQM(TknRange* range);
  virtual bool OnDerivedTokenDispatcher(char c, TknRange* range) = 0;
  virtual bool OnStrDispatcher(TknRange* range) = 0;

  // Cuts the buffer (size counts the end mark) and analyses the tokens.
  bool Parse(const char* buffer, u32 size);

  // Cuts one token.
  bool NextTokenRange(TknRange* range);
  // From the range's start, the first character equal to one of `chars`:
  // the range then ends one past it. None before the buffer's end: state
  // kEndOfText and false.
  bool NextUntil(const char* chars, u32 count, TknRange* range);
  // The first character that differs from every one of `chars`.
  bool NextNotUntil(const char* chars, u32 count, TknRange* range);
  bool IsReservedSymbol(char c) const;
  // Skips invalid tokens from the position; copies the next valid one and
  // moves past it. False at the end of the list.
  bool NextValidToken(std::list<Token>::iterator& position, Token* out);

  u32 GetLine() const { return m_nLine; }
  u16 GetState() const { return m_wState; }
  const std::list<Token>& GetTokens() const { return m_TokenList; }

 protected:
  PsrBase();
  PsrBase(const PsrBase&) = default;
  PsrBase& operator=(const PsrBase&) = default;

  bool Tokenize(TknRange* range);
  // Appends a token with the current line.
  void AddToken(const std::string& text, bool valid);
  // Appends the range's characters as a token and restarts after them.
  bool TakeRange(TknRange* range, bool valid);
  void AddReservedSymbol(char c) { m_ReservedSymbols.push_back(c); }
  void AddPair(const TknPair& pair) { m_Pairs.push_back(pair); }
  // Reads the path's text through the scrambled text reader; false without a message.
  bool ReadText(const std::string& path, RcEtx& text);
  // Empties the tokens and starts line and state again.
  void RestartCutting();
  // The next valid token; running out records no error token, so a failure
  // there names the last one recorded (an empty one when none was).
  bool Next(std::list<Token>::iterator& position, Token* token);
  // The next token must be the given one; otherwise it is the error token.
  bool Expect(std::list<Token>::iterator& position, const char* text);

  u32 m_nLine = 0;
  u16 m_wState = kCutting;
  Token m_ErrorToken;  // where Analize failed; set by the derived parser
  std::vector<char> m_ReservedSymbols;
  std::vector<TknPair> m_Pairs;
  std::list<Token> m_TokenList;  // only during a parse
};
