// app::Dialog: creation from a template, the modal loop, control access and painting.
#include "platform/app/dialog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <SDL.h>

#include "app/native_types.h"
#include "app/window_presenter.h"
#include "platform/app/application.h"
#include "platform/app/button_controls.h"
#include "platform/app/edit_control.h"
#include "platform/app/font.h"
#include "platform/app/static_controls.h"
#include "platform/sys/debug.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "platform/win/owner.h"
#include "win/native.h"

namespace plat::app {
namespace {

namespace msg = win::msg;

// Makes a fresh control object for each template kind. Any other kind yields null, which Build
// logs and skips.
std::unique_ptr<Control> MakeControl(ControlKind kind) {
  switch (kind) {
    case ControlKind::kStatic: return std::make_unique<StaticText>();
    case ControlKind::kEdit: return std::make_unique<EditControl>();
    case ControlKind::kCheckBox: return std::make_unique<CheckBox>();
    case ControlKind::kPushButton: return std::make_unique<PushButton>();
    case ControlKind::kBitmapButton: return std::make_unique<BitmapButton>();
    case ControlKind::kGroupBox: return std::make_unique<GroupBox>();
    case ControlKind::kPicture: return std::make_unique<Picture>();
  }
  return nullptr;
}

// This is the intersection of the two rectangles. When they do not meet, the width or height comes
// out zero or negative, which PaintChildren checks for.
Rect Overlap(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Centred on the area (an owner may be smaller than its dialog), then moved
// onto the screen where it would stick out.
Rect CentredIn(const Rect& area, int width, int height) {
  const Rect screen = win::GetScreenRect();
  // For example, an area with left 100 and width 400 and a dialog 200 wide gives left = 100 + 200
  // / 2 = 200.
  int left = area.left + (area.Width() - width) / 2;
  int top = area.top + (area.Height() - height) / 2;
  // The min pulls a right edge that sticks out back onto the screen, and the max then keeps the
  // left edge on it. With screen right 800, width 300 and left 600, left becomes min(600, 500) =
  // 500. A dialog wider than the screen lines up with the screen's left edge.
  left = std::max(screen.left, std::min(left, screen.right - width));
  top = std::max(screen.top, std::min(top, screen.bottom - height));
  return Rect{left, top, left + width, top + height};
}

}  // namespace

Dialog::Dialog(DialogTemplate dialog_template) : template_(std::move(dialog_template)) {
  // The font and base units are fixed at construction from the template's face and point size.
  // Every size in the template is converted through units_.
  font_ = &Font::Get(template_.font_face, template_.font_points);
  units_ = BaseUnits::Of(*font_);
}

Dialog::~Dialog() {
  // Handlers of this class still run while the window goes.
  Destroy();
}

// With no owner given, the application's main window stands in. Ownership always goes to the
// top-level window. The result is null when that top-level window is this dialog itself, so the
// dialog never owns itself.
WindowHandle Dialog::OwnerOf(WindowHandle owner) const {
  WindowHandle handle = owner;
  if (handle == nullptr) {
    const Application* app = Application::Current();
    if (app != nullptr && app->MainWindow() != nullptr) handle = app->MainWindow()->Handle();
  }
  handle = win::GetTopLevel(handle);
  return handle == Handle() ? nullptr : handle;
}

bool Dialog::Build(WindowHandle owner) {
  // Building fails while the window exists. Otherwise, state left from an earlier run is reset, so
  // the same Dialog object can be shown again after it has been destroyed.
  if (Exists()) return false;
  controls_.clear();
  saved_focus_ = nullptr;
  ended_ = false;
  result_ = 0;

  // Converts the template size from dialog units. For example, cx 200 with a horizontal base unit
  // of 7 gives 200 * 7 / 4 = 350 pixels.
  const int width = units_.ToPixelsX(template_.cx);
  const int height = units_.ToPixelsY(template_.cy);
  const WindowHandle owner_top = OwnerOf(owner);
  // The dialog is centred over the owner only when the owner is visible; otherwise it is centred
  // on the whole screen.
  const Rect area = win::IsVisible(owner_top) ? win::GetWindowRect(owner_top) : win::GetScreenRect();
  uint32_t style = win::style::kDoubleClicks;
  if (!(template_.style & dlg::kCaption)) style |= win::style::kPopup;
  if (!CreateTopLevel(template_.caption, CentredIn(area, width, height), style)) return false;

  for (const ControlTemplate& row : template_.controls) {
    std::unique_ptr<Control> control = MakeControl(row.kind);
    // A control that cannot be made is logged and left out. The dialog still opens with the rest,
    // and GetDlgItem returns null for that id.
    if (control == nullptr || !control->Create(this, row, units_.ToPixels(row.rect), *font_)) {
      sys::DebugOutput("dialog control " + std::to_string(row.id) + " cannot be made\n");
      continue;
    }
    controls_.push_back(std::move(control));
  }
  // Making the children may run code that destroys the dialog, so the window is checked again
  // here.
  if (!Exists()) return false;

  // OnInitDialog may set the focus, end the dialog or destroy it. Its result says whether the
  // first tab stop gets the focus when nothing has focus yet.
  const bool focus_first = OnInitDialog();
  if (!Exists()) return false;
  // The focus the dialog takes when it shows.
  const Control* focused = FocusedControl();
  if (focused != nullptr) {
    // saved_focus_ is what OnSetFocus hands the focus back to once the dialog window receives it.
    saved_focus_ = focused->Handle();
  } else if (focus_first) {
    if (Control* first = FirstTabStop()) {
      saved_focus_ = first->Handle();
      first->OnTabFocus();
    }
  }
  return true;
}

int Dialog::DoModal(Window* owner) { return DoModalOwnedBy(owner != nullptr ? owner->Handle() : nullptr); }

int Dialog::DoModalOwnedBy(WindowHandle owner) {
  // Returns -1 when the dialog is already modal or already exists, when Build fails, when the
  // program quits during the loop, or when something else destroys the dialog. Otherwise it
  // returns the code given to EndDialog.
  if (modal_ || Exists()) return -1;
  modal_ = true;  // EndDialog in OnInitDialog ends the dialog before it shows
  if (!Build(owner)) {
    modal_ = false;
    return -1;
  }
  const WindowHandle owner_top = OwnerOf(owner);
  // Owned, the dialog stays above the window it freezes, and whatever
  // activates that window brings the dialog up instead.
  if (owner_top != nullptr) win::SetOwner(Handle(), owner_top);
  // The owner is disabled only if it was enabled, so EnableOwner never turns on a window that was
  // disabled before the dialog.
  if (!ended_ && owner_top != nullptr && win::IsEnabled(owner_top)) {
    disabled_owner_ = owner_top;
    win::EnableWindow(owner_top, false);
  }
  // A dialog ended inside OnInitDialog is never shown. The loop below is skipped and the dialog is
  // destroyed at once.
  if (!ended_) {
    Show(true);
    // Asks the desktop for the keyboard focus too, so Enter and Escape reach it.
    if (SDL_Window* native = win::GetNativeWindow(Handle())) SDL_RaiseWindow(native);
    Invalidate();
  }
  win::Message message;
  // The dialog runs its own loop until it is ended or destroyed. Messages that PreTranslate takes
  // are not dispatched.
  while (!ended_ && Exists()) {
    if (!win::GetMessage(&message)) {
      // The program is ending: the loop outside must see the quit too.
      win::PostQuit(static_cast<int>(message.wparam));
      result_ = -1;
      ended_ = true;
      break;
    }
    if (!PreTranslate(message)) win::Dispatch(message);
  }
  if (!ended_) result_ = -1;  // destroyed by someone else
  // The owner comes back before the window is destroyed. EnableOwner does nothing the second time,
  // so calling it here after EndDialog already did is harmless.
  EnableOwner();
  Destroy();
  modal_ = false;
  return result_;
}

void Dialog::EnableOwner() {
  if (disabled_owner_ != nullptr) win::EnableWindow(disabled_owner_, true);
  // Clearing the handle makes any later call do nothing.
  disabled_owner_ = nullptr;
}

bool Dialog::CreateModeless(Window* owner) {
  // A modeless dialog neither disables its owner nor runs a loop. The hidden template flag keeps
  // it unshown, and false comes back when OnInitDialog ended or destroyed it.
  if (!Build(owner != nullptr ? owner->Handle() : nullptr)) return false;
  if (!(template_.style & dlg::kHidden) && !ended_) {
    Show(true);
    Invalidate();
  }
  return Exists();
}

void Dialog::EndDialog(int code) {
  result_ = code;
  ended_ = true;
  // A modal dialog is only hidden here, and the loop destroys it once the current message returns.
  // A modeless dialog's window goes at once, inside this call.
  if (modal_) {
    // The owner comes back before the dialog goes out of sight, so that it is
    // the window activated; the loop destroys the dialog after this message.
    EnableOwner();
    Show(false);
  } else {
    Destroy();
  }
}

Control* Dialog::GetDlgItem(uint16_t id) const {
  // This is a linear search over the controls that were made. Destroyed controls are skipped, and
  // with duplicate ids the first in template order wins.
  for (const auto& control : controls_) {
    if (control->Exists() && control->GetControlId() == id) return control.get();
  }
  return nullptr;
}

std::string Dialog::GetDlgItemText(uint16_t id) const {
  const Control* control = GetDlgItem(id);
  // A missing id gives an empty string, which looks the same as an empty control.
  return control != nullptr ? control->GetText() : std::string();
}

bool Dialog::SetDlgItemText(uint16_t id, std::string_view text) {
  Control* control = GetDlgItem(id);
  // Returns false both when there is no such control and when SetText fails.
  return control != nullptr && control->SetText(text);
}

bool Dialog::SetDlgItemInt(uint16_t id, long long value) { return SetDlgItemText(id, std::to_string(value)); }

long long Dialog::GetDlgItemInt(uint16_t id, bool* ok) const {
  const std::string text = GetDlgItemText(id);
  char* end = nullptr;
  // errno is reset first, so only a range error from this call counts. The whole text must be read
  // as a base-10 number: "42" gives 42 with ok true, while "42a", an empty text or an overflowing
  // value gives 0 with ok false.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  const bool valid = !text.empty() && end != nullptr && *end == '\0' && errno == 0;
  if (ok != nullptr) *ok = valid;
  return valid ? value : 0;
}

bool Dialog::CheckDlgButton(uint16_t id, bool checked) {
  CheckBox* box = GetDlgItemAs<CheckBox>(id);
  // Returns false when GetDlgItemAs finds no check box for the id.
  if (box == nullptr) return false;
  box->SetCheck(checked);
  return true;
}

bool Dialog::IsDlgButtonChecked(uint16_t id) const {
  const CheckBox* box = GetDlgItemAs<CheckBox>(id);
  return box != nullptr && box->IsChecked();
}

bool Dialog::EnableDlgItem(uint16_t id, bool enable) {
  Control* control = GetDlgItem(id);
  return control != nullptr && control->Enable(enable);
}

bool Dialog::Owns(WindowHandle window) const {
  // Walks up the parent chain, so the dialog itself and any window nested under it count as owned.
  for (WindowHandle w = window; w != nullptr; w = win::GetParent(w)) {
    if (w == Handle()) return true;
  }
  return false;
}

Control* Dialog::FocusedControl() const {
  // Only the dialog's own controls count. Focus anywhere else gives null.
  const WindowHandle focus = win::GetFocus();
  for (const auto& control : controls_) {
    if (control->Exists() && control->Handle() == focus) return control.get();
  }
  return nullptr;
}

std::vector<Control*> Dialog::TabStops() const {
  std::vector<Control*> stops;
  for (const auto& control : controls_) {
    // Tab order is template order. A control is skipped while it is hidden or disabled at this
    // moment.
    if (control->Exists() && control->IsTabStop() && win::IsVisible(control->Handle()) &&
        control->IsEnabledWindow()) {
      stops.push_back(control.get());
    }
  }
  return stops;
}

Control* Dialog::FirstTabStop() const {
  // Visibility is not asked: the dialog itself may not show yet.
  for (const auto& control : controls_) {
    const bool shown = (win::GetStyle(control->Handle()) & win::style::kVisible) != 0;
    if (control->Exists() && control->IsTabStop() && shown && control->IsEnabledWindow()) return control.get();
  }
  return nullptr;
}

void Dialog::GotoDlgCtrl(Control* control) {
  // Setting the focus may fail, so OnTabFocus, where an edit selects all its text, runs only once
  // the focus has really arrived.
  if (control == nullptr || !control->Exists()) return;
  control->SetFocus();
  if (control->HasFocus()) control->OnTabFocus();
}

void Dialog::NextDlgCtrl(bool backwards) {
  const std::vector<Control*> stops = TabStops();
  if (stops.empty()) return;
  // The focus moves around the stops and wraps at either end. With 3 stops and focus on index 0,
  // going backwards gives (0 + 3 - 1) % 3 = 2, and going forward from 2 gives 0. Focus outside the
  // stops starts at the first stop, or at the last one when going backwards.
  const auto current = std::find(stops.begin(), stops.end(), FocusedControl());
  size_t index = 0;
  if (current == stops.end()) {
    index = backwards ? stops.size() - 1 : 0;
  } else {
    const size_t at = static_cast<size_t>(current - stops.begin());
    index = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
  }
  GotoDlgCtrl(stops[index]);
}

uint16_t Dialog::DefaultId() const {
  // The first push button in template order with the default style wins. Otherwise the OK id comes
  // back, even when no OK button exists.
  for (const auto& control : controls_) {
    if (control->Kind() == ControlKind::kPushButton && control->HasStyle(ctl::kDefaultButton)) {
      return control->Row().id;
    }
  }
  return kIdOk;
}

void Dialog::PressButton(uint16_t id) {
  Control* control = GetDlgItem(id);
  // A disabled control swallows the press. An id with no control still sends the command with a
  // null handle, so Enter and Escape reach OnCommand even in a dialog with no OK or Cancel button.
  if (control != nullptr && !control->IsEnabledWindow()) return;
  const uintptr_t wparam = static_cast<uint32_t>(msg::MakeLParam(id, notify::kClicked));
  SendMessage(msg::kCommand, wparam, reinterpret_cast<intptr_t>(control != nullptr ? control->Handle() : nullptr));
}

bool Dialog::PreTranslateMessage(const win::Message& message) {
  // Only messages for the dialog or for a window under it are looked at.
  if (!Exists() || !Owns(message.window)) return false;
  if (message.id == msg::kChar) {
    // Their key-down did the work already.
    return message.wparam == '\t' || message.wparam == '\r' || message.wparam == 27;
  }
  if (message.id != msg::kKeyDown) return false;
  switch (static_cast<int>(message.wparam)) {
    case win::vk::kTab:
      // Ctrl+Tab is left for normal dispatch.
      if (win::GetKeyState(win::vk::kControl) < 0) return false;
      NextDlgCtrl(win::GetKeyState(win::vk::kShift) < 0);
      return true;
    case win::vk::kReturn: {
      const Control* focused = FocusedControl();
      // Enter presses the focused button when a button has the focus; otherwise it presses the
      // default button.
      PressButton(focused != nullptr && focused->IsButton() ? focused->Row().id : DefaultId());
      return true;
    }
    case win::vk::kEscape:
      PressButton(kIdCancel);
      return true;
    default:
      return false;
  }
}

// By default the first tab stop gets the focus.
bool Dialog::OnInitDialog() { return true; }
void Dialog::OnOK() { EndDialog(kIdOk); }
void Dialog::OnCancel() { EndDialog(kIdCancel); }

bool Dialog::OnCommand(uint16_t id, uint16_t code, WindowHandle) {
  // Only clicked notifications for OK and Cancel are handled here. Anything else returns false.
  if (code != notify::kClicked) return false;
  if (id == kIdOk) {
    OnOK();
    return true;
  }
  if (id == kIdCancel) {
    OnCancel();
    return true;
  }
  return false;
}

// The close box acts like Cancel, so a disabled Cancel button also blocks closing.
void Dialog::OnClose() { PressButton(kIdCancel); }

void Dialog::OnActivate(bool active) {
  if (active) return;
  // The focus comes back here when the dialog is active again.
  if (const Control* focused = FocusedControl()) saved_focus_ = focused->Handle();
}

void Dialog::OnSetFocus(WindowHandle) {
  // The saved control gets the focus back only while it still exists and is enabled and visible.
  // Otherwise the first tab stop gets it through GotoDlgCtrl, which also runs its OnTabFocus.
  if (saved_focus_ != nullptr && win::IsWindow(saved_focus_) && win::IsEnabled(saved_focus_) &&
      win::IsVisible(saved_focus_)) {
    win::SetFocus(saved_focus_);
    return;
  }
  if (Control* first = FirstTabStop()) GotoDlgCtrl(first);
}

void Dialog::OnDestroy() {
  // The presenter is released along with the window; Paint and ReadWindowPixels make a new one
  // when needed.
  if (presenter_ != nullptr) presenter_->Release();
}

void Dialog::SetIcon(DialogBitmap icon) {
  icon_ = std::move(icon);
  // The icon reaches the native window only while the dialog exists. Paint also draws the icon
  // when the dialog is minimized.
  SDL_Window* native = Exists() ? win::GetNativeWindow(Handle()) : nullptr;
  if (native != nullptr && icon_.Valid()) SDL_SetWindowIcon(native, SurfaceOf(icon_));
  Invalidate();
}

void Dialog::OnPaint(Canvas&) {}

intptr_t Dialog::WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // Each paint message is answered by composing the whole dialog through Paint, and the base
  // handling is not called.
  if (message == msg::kPaint) {
    Paint(true);
    return 0;
  }
  // Showing the window repaints it; hiding it does not.
  if (message == msg::kShowWindow && wparam != 0) Invalidate();
  return Window::WindowProc(message, wparam, lparam);
}

// Draws the dialog and its visible controls into one canvas sized to the client area each time. A
// present of false only renders, which is the form the snapshot methods use, and nothing is drawn
// if the resize fails.
void Dialog::Paint(bool present) {
  if (!Exists()) return;
  const Rect client = GetClientRect();
  if (!canvas_.Resize(client.Width(), client.Height())) return;
  canvas_.ResetRegion();
  canvas_.Fill(client, colors::kFace);
  // A minimized dialog with an icon shows only the icon, centred, and draws no controls.
  if (win::IsMinimized(Handle()) && icon_.Valid()) {
    canvas_.DrawBitmap(icon_, Point{(client.Width() - icon_.Width()) / 2, (client.Height() - icon_.Height()) / 2});
  } else {
    OnPaint(canvas_);
    PaintChildren(Handle(), Point{0, 0}, client);
  }
  // The region is reset again so that later drawing uses the whole canvas.
  canvas_.ResetRegion();
  if (!present || !win::IsVisible(Handle())) return;
  if (presenter_ == nullptr) presenter_ = std::make_unique<WindowPresenter>();
  presenter_->Present(Handle(), canvas_);
}

// Paints the children recursively. Each child's origin is its offset in the parent added to the
// parent's origin, so a child at (10,20) under a parent at (5,5) starts at (15,25). Each clip is
// cut down to the parent's clip, so nothing draws outside its ancestors. A child hidden by style,
// or one that is not a Control, is skipped together with all its descendants.
void Dialog::PaintChildren(WindowHandle parent, Point origin, const Rect& clip) {
  for (WindowHandle child : win::GetChildren(parent)) {
    if (!(win::GetStyle(child) & win::style::kVisible)) continue;
    auto* control = dynamic_cast<Control*>(Window::FromHandle(child));
    if (control == nullptr) continue;
    const Rect rect = control->RectInParent();
    const Point child_origin{origin.x + rect.left, origin.y + rect.top};
    const Rect child_clip = Overlap(clip, Rect{child_origin.x, child_origin.y, child_origin.x + rect.Width(),
                                                 child_origin.y + rect.Height()});
    if (child_clip.Width() <= 0 || child_clip.Height() <= 0) continue;
    canvas_.SetRegion(child_origin, child_clip);
    control->Paint(canvas_);
    PaintChildren(child, child_origin, child_clip);
  }
}

DialogImage Dialog::Snapshot() {
  // Renders without presenting, so the image is available even while the window is hidden.
  Paint(false);
  return canvas_.Snapshot();
}

DialogImage Dialog::ReadWindowPixels() {
  Paint(false);
  // Returns an empty image while the dialog is missing or hidden. Otherwise the presenter reads
  // back what it shows.
  if (!Exists() || !win::IsVisible(Handle())) return DialogImage();
  if (presenter_ == nullptr) presenter_ = std::make_unique<WindowPresenter>();
  return presenter_->Capture(Handle(), canvas_);
}

}  // namespace plat::app
