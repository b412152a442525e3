// app::FrameWindow: the centred main window whose end ends the message loop.
#include "platform/app/frame_window.h"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "app/native_types.h"
#include "platform/app/application.h"
#include "platform/app/window_overlay.h"
#include "platform/win/messages.h"
#include "win/native.h"

namespace plat::app {

bool FrameWindow::Create(std::string_view caption, int client_width, int client_height, bool visible) {
  // Centred on the screen: a 1024-pixel screen at left 0 and a 640-pixel client give left 192; a
  // 1200-pixel client would give -88, raised to 0.
  const Rect screen = win::GetScreenRect();
  // A window larger than the screen keeps its caption on it.
  const int left = std::max(screen.left, screen.left + (screen.Width() - client_width) / 2);
  const int top = std::max(screen.top, screen.top + (screen.Height() - client_height) / 2);
  const uint32_t style = win::style::kDoubleClicks | (visible ? win::style::kVisible : 0);
  return CreateTopLevel(caption, Rect{left, top, left + client_width, top + client_height}, style);
}

FrameWindow::~FrameWindow() {
  // The overlay callback holds a raw pointer to menu_, so it is removed before the members are
  // destroyed.
  if (overlay_window_ != nullptr) SetWindowOverlay(overlay_window_, nullptr);
}

void FrameWindow::SetIcon(DialogBitmap icon) {
  icon_ = std::move(icon);
  SDL_Window* native = Exists() ? win::GetNativeWindow(Handle()) : nullptr;
  if (native != nullptr && icon_.Valid()) SDL_SetWindowIcon(native, SurfaceOf(icon_));
}

void FrameWindow::SetMenuBar(std::unique_ptr<MenuBar> bar) {
  // The old overlay goes first, because its callback points at the menu that the move below frees.
  if (overlay_window_ != nullptr) SetWindowOverlay(overlay_window_, nullptr);
  overlay_window_ = nullptr;
  menu_ = std::move(bar);
  if (!menu_) return;
  const WindowHandle self = Handle();
  overlay_window_ = self;
  // Chosen ids are posted to this window as command messages, with the id in wparam.
  menu_->SetCommandSink([self](uint16_t id) { win::Post(self, win::msg::kCommand, id, 0); });
  MenuBar* menu = menu_.get();
  // Rebuilt on each call from the menu's current state: the bar strip at the client's top and,
  // while a popup is open, its image placed at PopupRect.
  SetWindowOverlay(self, [self, menu]() {
    WindowOverlay overlay;
    overlay.top_inset = MenuBar::kBarHeight;
    const Rect client = win::GetClientRect(self);
    overlay.client_height = client.Height();
    DialogImage strip = menu->RenderBar(client.Width());
    overlay.patches.push_back(OverlayPatch{Rect{0, 0, strip.width, strip.height}, std::move(strip.pixels)});
    if (menu->IsOpen()) {
      DialogImage popup = menu->RenderPopup();
      const Rect box = menu->PopupRect(static_cast<size_t>(menu->OpenPopup()));
      overlay.patches.push_back(OverlayPatch{Rect{box.left, box.top, box.left + popup.width, box.top + popup.height},
                                             std::move(popup.pixels)});
    }
    return overlay;
  });
}

bool FrameWindow::PreTranslateMessage(const win::Message& message) {
  if (!menu_) return false;
  namespace msg = win::msg;
  switch (message.id) {
    case msg::kKeyDown:
    case msg::kSysKeyDown:
      return menu_->OnKeyDown(static_cast<int>(message.wparam));
    case msg::kLButtonDown:
    case msg::kMouseMove: {
      // The message's coordinates belong to the window it was sent to, which may be a child; going
      // through screen space gives the menu points in this frame's client area.
      const Point local{msg::LowWordSigned(message.lparam), msg::HighWordSigned(message.lparam)};
      const Point point = win::ScreenToClient(Handle(), win::ClientToScreen(message.window, local));
      return message.id == msg::kLButtonDown ? menu_->OnButtonDown(point) : menu_->OnMouseMove(point);
    }
    default:
      return false;
  }
}

void FrameWindow::OnNcDestroy() {
  // The overlay goes before the base class tears the window down; the loop is told to quit only
  // when this frame is the application's main window.
  if (overlay_window_ != nullptr) SetWindowOverlay(overlay_window_, nullptr);
  overlay_window_ = nullptr;
  Window::OnNcDestroy();
  const Application* app = Application::Current();
  if (app != nullptr && app->MainWindow() == this) win::PostQuit(0);
}

}  // namespace plat::app
