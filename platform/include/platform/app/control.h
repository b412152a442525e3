#pragma once
// The base of dialog controls: a child window made from a template row that
// draws itself on the dialog's canvas and tells its parent what happened with
// kCommand (control id in the low word of wParam, notification code in the
// high word, the control's handle in lParam).
#include <cstdint>

#include "platform/app/canvas.h"
#include "platform/app/dialog_template.h"
#include "platform/app/window.h"
#include "platform/export.h"

namespace plat::app {

class Font;

class PLATFORM_API Control : public Window {
 public:
  // The child window of `parent` at `rect` (pixels in the parent's client
  // area) with the row's id, style and text, drawing with `font` (kept by the
  // caller for the control's life).
  bool Create(Window* parent, const ControlTemplate& row, const Rect& rect, const Font& font);

  const ControlTemplate& Row() const { return row_; }
  ControlKind Kind() const { return row_.kind; }
  bool HasStyle(uint32_t bits) const { return (row_.style & bits) != 0; }
  const Font& GetFont() const { return *font_; }
  bool IsEnabledWindow() const { return win::IsEnabled(Handle()); }
  bool HasFocus() const { return Exists() && win::GetFocus() == Handle(); }
  // The window's rectangle in its parent's client area.
  Rect RectInParent() const;
  // Keeps the top left corner.
  void SizeTo(int width, int height);

  // Whether Tab stops here (while visible and enabled).
  virtual bool IsTabStop() const;
  // Whether Enter on the focused control presses it.
  virtual bool IsButton() const { return false; }
  // Tab has just brought the focus here.
  virtual void OnTabFocus() {}
  // Draws the control in its own client coordinates.
  virtual void Paint(Canvas& canvas) = 0;

 protected:
  // kCommand with this control's id and the code, sent to the parent. The
  // parent's handler may end the dialog: callers touch nothing afterwards that
  // a destroyed window would not survive.
  void Notify(uint16_t code);
  // Made after the window exists, before it is first drawn.
  virtual void OnCreated() {}
  intptr_t WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) override;

 private:
  ControlTemplate row_;
  const Font* font_ = nullptr;  // not owned
};

// What push buttons, bitmap buttons and check boxes share: pressed while the
// left button or Space is held on them, clicked when it is let go on them.
class PLATFORM_API ButtonBase : public Control {
 public:
  bool IsPressed() const { return pressed_; }
  bool IsButton() const override { return true; }
  // As if the person clicked it.
  void Click();

 protected:
  // The click itself: a check box toggles; every button then tells its parent.
  virtual void OnClicked();
  void OnLButtonDown(uint32_t flags, Point point) override;
  void OnLButtonDblClk(uint32_t flags, Point point) override;
  void OnMouseMove(uint32_t flags, Point point) override;
  void OnLButtonUp(uint32_t flags, Point point) override;
  void OnCaptureChanged(WindowHandle new_capture) override;
  void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
  void OnKeyUp(uint32_t vk, uint32_t repeat, uint32_t flags) override;
  void OnKillFocus(WindowHandle next) override;

 private:
  void SetPressed(bool pressed);

  bool pressed_ = false;
  bool tracking_mouse_ = false;
  bool space_held_ = false;
};

}  // namespace plat::app
