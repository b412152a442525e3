#pragma once
// A bounded list of coloured message lines (the chat history) that the game
// shows in the rows of a chat window and scrolls through, and a small
// registry of command words. Lines are code page 949 text.
#include <deque>
#include <map>
#include <string>

#include "IEntity.h"
#include "TolmTypes.h"
#include "Vec2D.h"

class Dwarf_T;
class IConsole;

// The creation record of a console, copied by value.
struct _ConsoleDesc {
  float fX = 0.0f;
  float fY = 0.0f;
  u32 dwColor = 0xFF0000FF;
  u32 dwValue = 1000;  // kept for the game; the console does not read it
  u16 wCapacity = 400;
};

class Console : public IEntity {
 public:
  // Longest line Parse looks into, and longest name a list registers (a
  // longer one is cut).
  static constexpr size_t kMaxParseBytes = 255;
  static constexpr size_t kMaxNameBytes = 19;
  // SetPos acts only while the view is nearer the newest line than this.
  static constexpr u32 kSetPosLimit = 400;

  struct Line {
    std::string text;
    u32 colour = 0;
  };

  Console() = default;
  virtual ~Console() = default;

  // param: a _ConsoleDesc. True; the view goes back to the newest line.
  bool Create(void* param) override;

  // Appends ">text" as the newest line; the oldest goes once more lines than
  // the capacity are held. False for an empty or null text.
  bool AddMsg(const char* text, u32 colour);
  // As AddMsg, only while the configuration's [System] Debug is on.
  void AddDebugMsg(const char* text, u32 colour);
  // View row `row` (0 the newest shown) into the element's text and colour;
  // a row past the oldest line shows " " in the element's own colour.
  void GetText(u32 row, Dwarf_T* element) const;

  // Scrolling back (towards older lines) and forward; the view never goes
  // past the point where n rows still show lines.
  void AddPos(u32 n);
  void SubPos(u32 n);
  void SetPos(u32 n);
  u32 GetPos() const { return m_dwPos; }

  void SetTxtPos(float x, float y) { m_vTxtPos.Set(x, y); }
  void SetTxtPos(const Vec2D& position) { m_vTxtPos = position; }
  const Vec2D& GetTxtPos() const { return m_vTxtPos; }
  void SetColor(u32 colour) { m_dwColor = colour; }
  u32 GetColor() const { return m_dwColor; }
  u32 GetValue() const { return m_dwValue; }
  void MsgOn(bool on) { m_bMsgOn = on; }
  bool IsMsgOn() const { return m_bMsgOn; }

  // Letters, digits, "[", "]" and Hangul syllables (lead 0xB0-0xC8, trail
  // 0xA1-0xFE); an empty text passes, a null one fails.
  static bool CheckString(const char* name);

  // A second registration of a name replaces its code.
  void Register(const char* name, u16 code);
  // Every non-empty line of a newline-separated list, with the codes 0, 1, 2
  // ... in order; a final carriage return is dropped. Names longer than 19
  // bytes are refused (and take no code). The list is not changed.
  void Register(const char* list);
  bool Find(const char* name, u16* code) const;
  // Word n (from 0) of the text, split at blanks, or null when there are
  // fewer. The text is not changed; the answer stays valid until the next call.
  const char* GetToken(const char* text, u16 n);
  // Looks up the line's first word (within its first 255 bytes) and hands the
  // whole line, unchanged, to the handler with the word's code. False for a
  // line without a word or with a word that is not registered.
  bool Parse(char* line, IConsole* handler) const;

  const std::deque<Line>& GetLines() const { return m_Lines; }
  u16 GetCapacity() const { return m_wCapacity; }

 private:
  std::map<std::string, u16> m_Commands;
  Vec2D m_vTxtPos;
  u32 m_dwColor = 0xFF0000FF;
  u32 m_dwValue = 1000;
  bool m_bMsgOn = false;
  u16 m_wCapacity = 400;
  std::deque<Line> m_Lines;  // oldest first
  u32 m_dwPos = 0;
  std::string m_strToken;
};
