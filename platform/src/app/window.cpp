// app::Window: owns one window and turns its messages into virtual handler calls.
#include "platform/app/window.h"

#include "platform/win/messages.h"

namespace plat::app {
namespace {

namespace msg = win::msg;

// Both halves are read as signed, so negative coordinates survive unpacking.
Point PointFrom(intptr_t lparam) { return Point{msg::LowWordSigned(lparam), msg::HighWordSigned(lparam)}; }

WindowHandle HandleFrom(uintptr_t value) { return reinterpret_cast<WindowHandle>(value); }

// Messages whose handlers share a shape, unpacked the same way.
using KeyHandler = void (Window::*)(uint32_t, uint32_t, uint32_t);
using MouseHandler = void (Window::*)(uint32_t, Point);

}  // namespace

// The handler tables name protected members, so they live inside a member.
intptr_t Window::WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // Built once on the first call. Key handlers get wparam plus the low and high words of lparam;
  // mouse handlers get wparam and the point packed in lparam.
  static const struct {
    uint32_t message;
    KeyHandler handler;
  } kKeyMessages[] = {
      {msg::kKeyDown, &Window::OnKeyDown},       {msg::kKeyUp, &Window::OnKeyUp},
      {msg::kSysKeyDown, &Window::OnSysKeyDown}, {msg::kSysKeyUp, &Window::OnSysKeyUp},
      {msg::kChar, &Window::OnChar},
  };
  static const struct {
    uint32_t message;
    MouseHandler handler;
  } kMouseMessages[] = {
      {msg::kMouseMove, &Window::OnMouseMove},         {msg::kLButtonDown, &Window::OnLButtonDown},
      {msg::kLButtonUp, &Window::OnLButtonUp},         {msg::kLButtonDblClk, &Window::OnLButtonDblClk},
      {msg::kRButtonDown, &Window::OnRButtonDown},     {msg::kRButtonUp, &Window::OnRButtonUp},
      {msg::kRButtonDblClk, &Window::OnRButtonDblClk}, {msg::kMButtonDown, &Window::OnMButtonDown},
      {msg::kMButtonUp, &Window::OnMButtonUp},         {msg::kMButtonDblClk, &Window::OnMButtonDblClk},
  };
  // The tables are searched before the switch, and any message found there returns 0 without
  // reaching Default.
  for (const auto& entry : kKeyMessages) {
    if (entry.message != message) continue;
    const auto flags = static_cast<uintptr_t>(lparam);
    (this->*entry.handler)(static_cast<uint32_t>(wparam), msg::LowWord(flags), msg::HighWord(flags));
    return 0;
  }
  for (const auto& entry : kMouseMessages) {
    if (entry.message != message) continue;
    (this->*entry.handler)(static_cast<uint32_t>(wparam), PointFrom(lparam));
    return 0;
  }

  switch (message) {
    case msg::kCreate:
      // Only -1 from OnCreate is passed through, so creation fails; any other result is reported
      // as 0.
      return OnCreate() == -1 ? -1 : 0;
    case msg::kDestroy:
      OnDestroy();
      return 0;
    case msg::kNcDestroy:
      OnNcDestroy();
      return 0;
    case msg::kClose:
      OnClose();
      return 0;
    case msg::kTimer:
      OnTimer(wparam);
      return 0;
    case msg::kSize:
      OnSize(static_cast<uint32_t>(wparam), msg::LowWord(static_cast<uintptr_t>(lparam)),
             msg::HighWord(static_cast<uintptr_t>(lparam)));
      return 0;
    case msg::kMove:
      OnMove(msg::LowWordSigned(lparam), msg::HighWordSigned(lparam));
      return 0;
    case msg::kActivate:
      // The window counts as active unless the low word of wparam is kInactive.
      OnActivate(msg::LowWord(wparam) != msg::kInactive);
      return 0;
    case msg::kSetFocus:
      OnSetFocus(HandleFrom(wparam));
      return 0;
    case msg::kKillFocus:
      OnKillFocus(HandleFrom(wparam));
      return 0;
    case msg::kShowWindow:
      OnShowWindow(wparam != 0);
      return 0;
    case msg::kMouseWheel:
      // The low word of wparam goes in as is and the high word as signed, so a negative wheel
      // delta keeps its sign. An unhandled wheel message falls through to Default.
      if (OnMouseWheel(msg::LowWord(wparam), msg::HighWordSigned(static_cast<intptr_t>(wparam)),
                       PointFrom(lparam))) {
        return 1;
      }
      break;
    case msg::kCaptureChanged:
      OnCaptureChanged(HandleFrom(static_cast<uintptr_t>(lparam)));
      return 0;
    case msg::kCommand:
      // Arguments are the low word of wparam, the high word of wparam and the handle in lparam.
      // When OnCommand returns false the message goes on to Default.
      if (OnCommand(msg::LowWord(wparam), msg::HighWord(wparam), HandleFrom(static_cast<uintptr_t>(lparam)))) {
        return 0;
      }
      break;
    default:
      break;
  }
  // Reached by every message not handled above, including unhandled wheel and command messages.
  return Default(message, wparam, lparam);
}

Window::Window() = default;

Window::~Window() {
  const WindowHandle handle = handle_;
  if (!win::IsWindow(handle)) return;
  // The handle is read first because destruction sends messages that run HandleMessage, which
  // changes `handle_`.
  win::DestroyWindow(handle);
  // Already being destroyed further up the stack: the rest of its messages
  // must not reach this object any more.
  if (win::GetHandler(handle) == this) win::SetHandler(handle, nullptr);
}

bool Window::CreateChild(Window* parent, const Rect& rect, uint16_t control_id, uint32_t style) {
  // A child needs a parent that already has a live window; kChild is always added to the style.
  if (parent == nullptr || !parent->Exists()) return false;
  win::WindowDesc desc;
  desc.parent = parent->Handle();
  desc.rect = rect;
  desc.style = style | win::style::kChild;
  desc.control_id = control_id;
  return CreateWith(desc);
}

bool Window::CreateTopLevel(std::string_view title, const Rect& rect, uint32_t style) {
  win::WindowDesc desc;
  desc.title = std::string(title);
  desc.rect = rect;
  // kChild is stripped, so a top-level window never claims a parent.
  desc.style = style & ~win::style::kChild;
  return CreateWith(desc);
}

bool Window::CreateWith(const win::WindowDesc& desc) {
  // A Window owns at most one live window, so a second create is refused.
  if (Exists()) return false;
  win::WindowDesc with_handler = desc;
  // Registering this object as handler lets the messages sent during creation reach HandleMessage.
  with_handler.handler = this;
  handle_ = nullptr;  // kCreate names the new handle before CreateWindow returns
  handle_ = win::CreateWindow(with_handler);
  return handle_ != nullptr;
}

// DestroyWindow sends kNcDestroy, which clears `handle_` in HandleMessage.
bool Window::Destroy() { return win::DestroyWindow(handle_); }

Window* Window::FromHandle(WindowHandle handle) {
  // Returns null when the handle has no handler or its handler is not a Window.
  return dynamic_cast<Window*>(win::GetHandler(handle));
}

intptr_t Window::Default(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return win::DefaultHandling(handle_, message, wparam, lparam);
}

intptr_t Window::HandleMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == win::msg::kNcDestroy) {
    // The handle is dead for OnNcDestroy, which may even delete this object.
    handle_ = nullptr;
    return WindowProc(message, wparam, lparam);
  }
  // The first message seen, normally kCreate during CreateWindow, supplies the handle.
  if (handle_ == nullptr) handle_ = window;
  return WindowProc(message, wparam, lparam);
}

bool Window::PreTranslateMessage(const win::Message&) { return false; }

// Walks from the message's window up through its parents. Windows without a Window object are
// skipped, and the first PreTranslateMessage that returns true stops the walk.
bool PreTranslate(const win::Message& message) {
  for (WindowHandle w = message.window; w != nullptr; w = win::GetParent(w)) {
    Window* window = Window::FromHandle(w);
    if (window != nullptr && window->PreTranslateMessage(message)) return true;
  }
  return false;
}

int Window::OnCreate() { return 0; }
void Window::OnDestroy() {}
void Window::OnNcDestroy() {}
// Closing destroys the window unless a subclass overrides this.
void Window::OnClose() { Destroy(); }
void Window::OnTimer(uintptr_t) {}
void Window::OnSize(uint32_t, int, int) {}
void Window::OnMove(int, int) {}
void Window::OnActivate(bool) {}
void Window::OnSetFocus(WindowHandle) {}
void Window::OnKillFocus(WindowHandle) {}
void Window::OnShowWindow(bool) {}
void Window::OnKeyDown(uint32_t, uint32_t, uint32_t) {}
void Window::OnKeyUp(uint32_t, uint32_t, uint32_t) {}
void Window::OnSysKeyDown(uint32_t, uint32_t, uint32_t) {}
void Window::OnSysKeyUp(uint32_t, uint32_t, uint32_t) {}
void Window::OnChar(uint32_t, uint32_t, uint32_t) {}
void Window::OnMouseMove(uint32_t, Point) {}
void Window::OnLButtonDown(uint32_t, Point) {}
void Window::OnLButtonUp(uint32_t, Point) {}
void Window::OnLButtonDblClk(uint32_t, Point) {}
void Window::OnRButtonDown(uint32_t, Point) {}
void Window::OnRButtonUp(uint32_t, Point) {}
void Window::OnRButtonDblClk(uint32_t, Point) {}
void Window::OnMButtonDown(uint32_t, Point) {}
void Window::OnMButtonUp(uint32_t, Point) {}
void Window::OnMButtonDblClk(uint32_t, Point) {}
// Returning false sends wheel and command messages on to Default.
bool Window::OnMouseWheel(uint32_t, int, Point) { return false; }
void Window::OnCaptureChanged(WindowHandle) {}
bool Window::OnCommand(uint16_t, uint16_t, WindowHandle) { return false; }

}  // namespace plat::app
