#pragma once
// The edit control. Single-line: the person types code page 949 text (a
// double-byte character arrives as two character messages), up to the byte
// limit; the caret blinks, Left/Right/Home/End move it by whole characters
// (Shift selects), Backspace and Delete remove whole characters, and the text
// scrolls sideways to keep the caret in view. A password edit shows one '*'
// per character. Ctrl+C copies the selection to the desktop's clipboard,
// Ctrl+X cuts it, Ctrl+V pastes the clipboard's first line; a password edit
// never copies or cuts. Multi-line: the text wraps to the width and scrolls up and
// down (wheel, arrow keys, the scroll bar); it takes no typing, as the reports
// it serves are read-only. The window text is always the edit's text.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/app/control.h"
#include "platform/app/edit_buffer.h"
#include "platform/export.h"

namespace plat::app {

class PLATFORM_API EditControl : public Control {
 public:
  static constexpr uintptr_t kCaretTimer = 1;
  static constexpr uint32_t kCaretBlinkMs = 530;
  static constexpr int kScrollBarWidth = 16;

  // Most bytes typing may leave in the text; 0: the default limit.
  void SetLimitText(size_t bytes);
  size_t GetLimitText() const { return buffer_.Limit(); }
  void SetSel(size_t anchor, size_t caret);
  const EditBuffer& Buffer();
  // What the box shows: the text, or one '*' per character of a password.
  std::string DisplayedText();
  bool IsCaretShown() const { return caret_on_ && HasFocus(); }

  // Multi-line: the wrapped lines, the first one in view, scrolling.
  const std::vector<std::string>& Lines();
  int FirstVisibleLine() const { return top_line_; }
  int VisibleLineCount() const;
  void ScrollLines(int delta);

  void OnTabFocus() override;
  void Paint(Canvas& canvas) override;

 protected:
  void OnCreated() override;
  void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;
  void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
  void OnLButtonDown(uint32_t flags, Point point) override;
  void OnLButtonDblClk(uint32_t flags, Point point) override;
  void OnMouseMove(uint32_t flags, Point point) override;
  void OnLButtonUp(uint32_t flags, Point point) override;
  bool OnMouseWheel(uint32_t flags, int delta, Point point) override;
  void OnSetFocus(WindowHandle previous) override;
  void OnKillFocus(WindowHandle next) override;
  void OnTimer(uintptr_t id) override;

 private:
  bool IsMultiLine() const { return HasStyle(ctl::kMultiLine); }
  bool TakesTyping() const { return !HasStyle(ctl::kReadOnly) && !IsMultiLine(); }
  void Sync();
  void AfterEdit(bool changed);
  void RestartCaret();
  Rect TextArea() const;
  Rect ScrollBarArea() const;
  int PixelOf(size_t position);
  size_t PositionAt(int x);
  void KeepCaretInView();
  void PaintSingleLine(Canvas& canvas, const Rect& area);
  void PaintMultiLine(Canvas& canvas, const Rect& area);
  void PaintScrollBar(Canvas& canvas);
  void ClickScrollBar(Point point);
  // Ctrl+C, Ctrl+X, Ctrl+V.
  void OnClipboardKey(int letter);

  EditBuffer buffer_;
  int scroll_x_ = 0;
  int top_line_ = 0;
  bool caret_on_ = false;
  bool selecting_ = false;
  std::string wrapped_text_;
  int wrapped_width_ = -1;
  std::vector<std::string> wrapped_lines_;
};

}  // namespace plat::app
