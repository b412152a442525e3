#pragma once
// The one-line text entry of a logic module: a hidden child window that takes
// the keyboard while it is open, keeps the typed line (code page 949, the
// limit counted in bytes, never half a double-byte character) with the
// character the input method is composing, and hands the line to the
// module's IConsole on Enter, then closes. Its console is the module's chat
// history. The module opens it, calls Update and Render every frame and
// destroys it with itself.
#include <string>

#include "Console.h"
#include "TolmTypes.h"
#include "platform/app/edit_buffer.h"
#include "platform/app/window.h"

class IConsole;

// The creation record of ChatBox::Create.
struct _ChatBoxDesc {
  float fX = 0.0f;
  float fY = 0.0f;
  u32 dwColor = 0xFF0000FF;
  u32 dwValue = 1000;
  u16 wCapacity = 400;
  plat::app::Window* pParent = nullptr;
  u32 dwID = 0;
  s32 nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;  // the parent's client coordinates
  IConsole* pConOut = nullptr;
};

class ChatBox : public plat::app::Window {
 public:
  static constexpr size_t kDefaultLimit = 56;
  // Most bytes GetText copies (the caller's buffer holds one more).
  static constexpr size_t kTextBytes = 80;
  static constexpr u32 kTextColour = 0xFF000000;

  ChatBox() = default;
  ~ChatBox() override;

  // The hidden, disabled-until-opened window; false when it cannot be made
  // (the console is then not set up).
  bool Create(const _ChatBoxDesc& desc);
  void Destroy();
  // Most bytes typing may leave in the line; 0 restores the platform's default.
  void SetLimitText(u32 bytes) { m_Edit.SetLimit(bytes); }
  u32 GetLimitText() const { return static_cast<u32>(m_Edit.Limit()); }

  void SetConOut(IConsole* handler) { m_pConOut = handler; }
  // Opens the box for typing: enabled, focused, empty.
  void SetChatBox();
  // Ends typing without sending: empty, disabled, the focus back to the parent.
  void CloseBox();
  bool IsActivate() const { return m_bActive; }
  // While open, takes the keyboard back.
  void Update();
  // While open, the line (and what is being composed) at the box's corner.
  void Render(float elapsed);

  // The line, at most 80 bytes and never half a character, NUL-terminated
  // (buffer: 81 bytes).
  void GetText(char* buffer) const;
  std::string GetLine() const;
  // The character the input method is composing, shown after the line.
  const std::string& GetComposition() const { return m_strComposition; }
  void SetText(const char* text);
  void Clear();

  Console& GetConsole() { return m_Console; }
  const Console& GetConsole() const { return m_Console; }
  plat::win::Rect GetRect() const { return m_Rect; }

 protected:
  intptr_t WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void OnKillFocus(plat::win::WindowHandle next) override;
  // Only Enter acts; the caret keys and Delete do nothing in the box.
  void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
  void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;

 private:
  void OnComposition();

  IConsole* m_pConOut = nullptr;            // not owned
  Console m_Console;
  plat::app::Window* m_pParent = nullptr;   // not owned
  plat::win::Rect m_Rect;
  bool m_bActive = false;
  u32 m_dwID = 0;
  plat::app::EditBuffer m_Edit;
  std::string m_strComposition;
};
