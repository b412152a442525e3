// app::Control and app::ButtonBase: template-made child windows and button pressing.
#include "platform/app/control.h"

#include "platform/app/font.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"

namespace plat::app {

namespace msg = win::msg;

// Copies the template row and keeps only a pointer to the font, so the font must outlive the
// control. The window starts visible unless the row is marked hidden, and starts disabled when the
// row says so.
bool Control::Create(Window* parent, const ControlTemplate& row, const Rect& rect, const Font& font) {
  row_ = row;
  font_ = &font;
  uint32_t style = win::style::kVisible;
  if (row.style & ctl::kHidden) style &= ~win::style::kVisible;
  if (row.style & ctl::kDisabled) style |= win::style::kDisabled;
  if (!CreateChild(parent, rect, row.id, style)) return false;
  SetText(row.text);
  OnCreated();
  // Returns Exists() rather than true because SetText or the OnCreated hook may already have
  // destroyed the window.
  return Exists();
}

// Maps only the top-left corner into the parent's client coordinates and keeps the size. For
// example, a screen rect of (110,220)-(160,240) under a parent whose client origin is at screen
// (100,200) gives (10,20)-(60,40).
Rect Control::RectInParent() const {
  const Rect screen = GetWindowRect();
  const Point origin = win::ScreenToClient(win::GetParent(Handle()), Point{screen.left, screen.top});
  return Rect{origin.x, origin.y, origin.x + screen.Width(), origin.y + screen.Height()};
}

// Keeps the control's top-left corner in the parent and changes only its width and height.
void Control::SizeTo(int width, int height) {
  const Rect rect = RectInParent();
  Move(Rect{rect.left, rect.top, rect.left + width, rect.top + height});
}

// Input kinds are tab stops unless they opt out with kNoTabStop. Display kinds are tab stops only
// when they opt in with kTabStop. A kind outside the switch is never a tab stop.
bool Control::IsTabStop() const {
  switch (row_.kind) {
    case ControlKind::kEdit:
    case ControlKind::kCheckBox:
    case ControlKind::kPushButton:
    case ControlKind::kBitmapButton:
      return !HasStyle(ctl::kNoTabStop);
    case ControlKind::kStatic:
    case ControlKind::kGroupBox:
    case ControlKind::kPicture:
      return HasStyle(ctl::kTabStop);
  }
  return false;
}

// Sends a command message to the parent with the control id and the notification code packed into
// wparam by MakeLParam, and this control's handle as lparam.
void Control::Notify(uint16_t code) {
  const WindowHandle parent = win::GetParent(Handle());
  const uintptr_t wparam = static_cast<uint32_t>(msg::MakeLParam(GetControlId(), code));
  win::Send(parent, msg::kCommand, wparam, reinterpret_cast<intptr_t>(Handle()));
}

intptr_t Control::WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // The focus look changes with the focus.
  if (message == msg::kSetFocus || message == msg::kKillFocus) Invalidate();
  return Window::WindowProc(message, wparam, lparam);
}

void ButtonBase::Click() {
  // A click is dropped while the window is gone or disabled, whether it comes from the mouse, from
  // Space or from a direct call.
  if (!Exists() || !IsEnabledWindow()) return;
  OnClicked();
}

// The default reaction only tells the parent; a subclass can override OnClicked to act on its own.
void ButtonBase::OnClicked() { Notify(notify::kClicked); }

void ButtonBase::SetPressed(bool pressed) {
  // The button repaints only when the state really changes, so repeated mouse moves inside the
  // button do not invalidate it.
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  Invalidate();
}

void ButtonBase::OnLButtonDown(uint32_t, Point) {
  SetFocus();
  // Capture keeps mouse moves and the release coming even outside the button, so the pressed look
  // can follow the pointer and a release outside is seen and does not click.
  win::SetCapture(Handle());
  tracking_mouse_ = true;
  SetPressed(true);
}

// A double click is handled as another press, so each of two quick clicks counts.
void ButtonBase::OnLButtonDblClk(uint32_t flags, Point point) { OnLButtonDown(flags, point); }

void ButtonBase::OnMouseMove(uint32_t, Point point) {
  // Dragging out of the button shows it released, and dragging back in shows it pressed again.
  if (tracking_mouse_) SetPressed(GetClientRect().Contains(point));
}

void ButtonBase::OnLButtonUp(uint32_t, Point point) {
  if (!tracking_mouse_) return;
  const bool inside = GetClientRect().Contains(point);
  // Tracking is cleared before the capture is released, so OnCaptureChanged has nothing left to
  // undo. The click comes last, after the button is back to its normal look.
  tracking_mouse_ = false;
  SetPressed(false);
  win::ReleaseCapture();
  if (inside) Click();
}

void ButtonBase::OnCaptureChanged(WindowHandle new_capture) {
  // Losing capture to another window ends mouse tracking, but the pressed look stays while Space
  // still holds the button down.
  if (new_capture == Handle()) return;
  tracking_mouse_ = false;
  if (!space_held_) SetPressed(false);
}

void ButtonBase::OnKeyDown(uint32_t vk, uint32_t, uint32_t flags) {
  // Only the first key-down of Space presses the button. Repeats carry the was-down bit, which is
  // shifted down 16 places to match the flags given here, and they are ignored.
  if (vk != static_cast<uint32_t>(win::vk::kSpace) || (flags & (msg::kKeyWasDown >> 16))) return;
  space_held_ = true;
  SetPressed(true);
}

void ButtonBase::OnKeyUp(uint32_t vk, uint32_t, uint32_t) {
  // The release clicks only if this button saw the press. After a focus change, space_held_ is
  // already cleared by OnKillFocus, so the release does nothing.
  if (vk != static_cast<uint32_t>(win::vk::kSpace) || !space_held_) return;
  space_held_ = false;
  SetPressed(false);
  Click();
}

void ButtonBase::OnKillFocus(WindowHandle) {
  // Losing focus cancels a Space press, but a mouse press still in progress keeps its pressed
  // look.
  space_held_ = false;
  if (!tracking_mouse_) SetPressed(false);
}

}  // namespace plat::app
