#pragma once
// The pieces the parsers cut texts into: a token, the cursor over the text
// being cut, and a pair of bracket characters.
#include <cstdio>
#include <string>

#include "IEntity.h"
#include "TolmTypes.h"

class Token : public IEntity {
 public:
  Token() = default;
  Token(const std::string& text, bool valid, u32 line) : m_strText(text), m_bValid(valid), m_nLine(line) {}
  Token(const Token&) = default;
  Token& operator=(const Token&) = default;
  virtual ~Token();

  // Empty, invalid, line 0.
  void Reset() override;
  // The text, into the log file.
  void Log() override;

  void Set(const std::string& text, bool valid, u32 line);
  // False for whitespace and line ends, true for every other token.
  bool IsValid() const { return m_bValid; }
  size_t size() const { return m_strText.size(); }
  u32 GetLine() const { return m_nLine; }
  const std::string& GetText() const { return m_strText; }

  Token& operator+=(const Token& other);
  // Texts only.
  bool operator==(const Token& other) const { return m_strText == other.m_strText; }
  bool operator!=(const Token& other) const { return !(*this == other); }
  bool operator==(const char* text) const { return m_strText == text; }
  bool operator!=(const char* text) const { return !(*this == text); }
  // A character of the text; an index at or past the length answers 0.
  char operator[](size_t index) const;
  const char* operator()() const { return m_strText.c_str(); }

  // Writes the text scrambled in the additive container form, one byte per
  // character, continuing the caller's running key (which advances).
  bool SaveEtxToken(FILE* file, u8& key) const;

 private:
  std::string m_strText;
  bool m_bValid = false;
  u32 m_nLine = 0;
};

// The range being cut, [start, end), over a text the parser does not own.
class TknRange {
 public:
  TknRange(const char* buffer, u32 size) : m_pBuffer(buffer), m_nSize(size) {}

  void ReStart(u32 position) {
    m_nStart = position;
    m_nEnd = position + 1;
  }
  // The character at an index of the whole buffer; 0 outside it.
  char GetAt(u32 index) const { return index < m_nSize ? m_pBuffer[index] : '\0'; }
  u32 GetSize() const { return m_nEnd - m_nStart; }
  // The characters of the range (within the buffer), kept whole however long.
  std::string GetToken() const;

  u32 m_nStart = 0;
  u32 m_nEnd = 1;
  const char* m_pBuffer;  // not owned
  u32 m_nSize;            // characters in the buffer, the end mark included
};

class TknPair {
 public:
  static constexpr u16 kOpening = 1;
  static constexpr u16 kClosing = 2;

  TknPair() = default;
  TknPair(char opening, char closing) : m_chOpen(opening), m_chClose(closing) {}
  bool operator==(const TknPair& other) const {
    return m_chOpen == other.m_chOpen && m_chClose == other.m_chClose;
  }
  // kOpening when the character opens the pair, kClosing when it closes it.
  u16 CheckPair(char c) const;

  char m_chOpen = 0;
  char m_chClose = 0;
};
