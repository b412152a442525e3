#pragma once
// A window object: owns one window of the tree and turns its messages into
// virtual handler calls. Derived classes override the handlers they serve.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"

namespace plat::app {

using win::Point;
using win::Rect;
using win::WindowHandle;

class PLATFORM_API Window : public win::MessageHandler {
 public:
  Window();
  // Destroys the window if it still exists. Handlers of a derived class no
  // longer run at that point, so owners call Destroy first.
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // A child window of `parent` (which must exist).
  bool CreateChild(Window* parent, const Rect& rect, uint16_t control_id,
                   uint32_t style = win::style::kVisible | win::style::kDoubleClicks);
  // A top-level window (see FrameWindow for the application's main window).
  bool CreateTopLevel(std::string_view title, const Rect& rect, uint32_t style);
  bool Destroy();

  WindowHandle Handle() const { return handle_; }
  bool Exists() const { return win::IsWindow(handle_); }
  // The Window object behind a handle, or null for a window without one.
  static Window* FromHandle(WindowHandle handle);

  bool Show(bool show) { return win::ShowWindow(handle_, show); }
  bool Enable(bool enable) { return win::EnableWindow(handle_, enable); }
  WindowHandle SetFocus() { return win::SetFocus(handle_); }
  bool SetText(std::string_view text) { return win::SetWindowText(handle_, text); }
  std::string GetText() const { return win::GetWindowText(handle_); }
  bool Move(const Rect& rect) { return win::MoveWindow(handle_, rect); }
  Rect GetClientRect() const { return win::GetClientRect(handle_); }
  Rect GetWindowRect() const { return win::GetWindowRect(handle_); }
  uint16_t GetControlId() const { return win::GetControlId(handle_); }
  bool SetTimer(uintptr_t id, uint32_t interval_ms) { return win::SetTimer(handle_, id, interval_ms); }
  bool KillTimer(uintptr_t id) { return win::KillTimer(handle_, id); }
  bool PostMessage(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) {
    return win::Post(handle_, id, wparam, lparam);
  }
  intptr_t SendMessage(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) {
    return win::Send(handle_, id, wparam, lparam);
  }

  // Asks for a repaint of the window (see win::InvalidateWindow).
  void Invalidate() { win::InvalidateWindow(handle_); }

  // Offered every message of a message loop before it is dispatched: first to
  // the object of the window the message is for, then to those of its
  // ancestors. Answer true when the message is handled and must not be
  // dispatched.
  virtual bool PreTranslateMessage(const win::Message& message);

  // Message dispatch: calls the handler below that matches the message, and
  // Default for the rest.
  virtual intptr_t WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam);
  intptr_t Default(uint32_t message, uintptr_t wparam, intptr_t lparam);

 protected:
  // Answer -1 to refuse creation.
  virtual int OnCreate();
  virtual void OnDestroy();
  // Called after the window and its children are gone; the handle is dead.
  virtual void OnNcDestroy();
  virtual void OnClose();  // default: Destroy
  virtual void OnTimer(uintptr_t id);
  virtual void OnSize(uint32_t type, int width, int height);
  virtual void OnMove(int x, int y);
  virtual void OnActivate(bool active);
  virtual void OnSetFocus(WindowHandle previous);
  virtual void OnKillFocus(WindowHandle next);
  virtual void OnShowWindow(bool show);
  virtual void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags);
  virtual void OnKeyUp(uint32_t vk, uint32_t repeat, uint32_t flags);
  virtual void OnSysKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags);
  virtual void OnSysKeyUp(uint32_t vk, uint32_t repeat, uint32_t flags);
  virtual void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags);
  virtual void OnMouseMove(uint32_t flags, Point point);
  virtual void OnLButtonDown(uint32_t flags, Point point);
  virtual void OnLButtonUp(uint32_t flags, Point point);
  virtual void OnLButtonDblClk(uint32_t flags, Point point);
  virtual void OnRButtonDown(uint32_t flags, Point point);
  virtual void OnRButtonUp(uint32_t flags, Point point);
  virtual void OnRButtonDblClk(uint32_t flags, Point point);
  virtual void OnMButtonDown(uint32_t flags, Point point);
  virtual void OnMButtonUp(uint32_t flags, Point point);
  virtual void OnMButtonDblClk(uint32_t flags, Point point);
  virtual bool OnMouseWheel(uint32_t flags, int delta, Point point);
  virtual void OnCaptureChanged(WindowHandle new_capture);
  // A menu or control command; answer true when handled.
  virtual bool OnCommand(uint16_t id, uint16_t code, WindowHandle control);

 private:
  intptr_t HandleMessage(WindowHandle window, uint32_t message, uintptr_t wparam,
                         intptr_t lparam) final;
  bool CreateWith(const win::WindowDesc& desc);

  WindowHandle handle_ = nullptr;
};

// Offers a message of a loop to PreTranslateMessage along its window's
// ancestry; true when one took it (the loop then does not dispatch it).
PLATFORM_API bool PreTranslate(const win::Message& message);

}  // namespace plat::app
