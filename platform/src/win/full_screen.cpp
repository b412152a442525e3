// The screen held by a full-screen window, and the points between its desktop
// window and its picture.
#include "win/full_screen.h"

#include <SDL.h>

#include <mutex>

#include "win/native.h"
#include "win/native_window.h"
#include "win/window_table.h"

namespace plat::win {
namespace {

struct HeldScreen {
  std::mutex mutex;
  WindowHandle window = nullptr;
  Extent picture;
};

HeldScreen& Held() {
  static auto* held = new HeldScreen;
  return *held;
}

// The window holding the screen and its picture; false when none does.
bool Holder(WindowHandle* window, Extent* picture) {
  HeldScreen& held = Held();
  std::lock_guard<std::mutex> lock(held.mutex);
  if (held.window == nullptr) return false;
  *window = held.window;
  *picture = held.picture;
  return true;
}

// The size of a desktop window in its own points, as mouse events give them.
Extent DesktopExtent(SDL_Window* native) {
  Extent extent;
  SDL_GetWindowSize(native, &extent.width, &extent.height);
  return extent;
}

}  // namespace

void EnterFullScreen(WindowHandle top_level, Extent picture) {
  detail::WindowRecord* record = detail::Find(top_level);
  if (record == nullptr || record->parent != nullptr || picture.width <= 0 || picture.height <= 0) return;
  {
    HeldScreen& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    held.window = top_level;
    held.picture = picture;
  }
  if (record->native == nullptr) return;  // made over the desktop when it is first needed
  if (HasDisplay()) {
    detail::CoverDesktop(record->native);
    return;
  }
  // Drivers without a display keep the size a drawing surface was made with:
  // the desktop window is made again, over the desktop.
  detail::DestroyNative(*record);
  detail::EnsureNative(*record);
}

void LeaveFullScreen(WindowHandle top_level) {
  {
    HeldScreen& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    if (held.window != top_level || top_level == nullptr) return;
    held.window = nullptr;
  }
  detail::WindowRecord* record = detail::Find(top_level);
  if (record == nullptr || record->native == nullptr) return;
  SDL_SetWindowFullscreen(record->native, 0);
  detail::UpdateNativeGeometry(*record);
}

namespace detail {

bool IsFullScreen(WindowHandle top_level) {
  WindowHandle window = nullptr;
  Extent picture;
  return top_level != nullptr && Holder(&window, &picture) && window == top_level && Find(window) != nullptr;
}

bool FullScreenRect(Rect* screen) {
  WindowHandle window = nullptr;
  Extent picture;
  // A window destroyed before its device let go holds nothing.
  if (!Holder(&window, &picture) || Find(window) == nullptr) return false;
  *screen = Rect{0, 0, picture.width, picture.height};
  return true;
}

void CoverDesktop(SDL_Window* native) {
  if (SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return;
  // A desktop without full-screen windows: as large as the desktop, on it.
  const Rect desktop = DesktopRect();
  SDL_SetWindowPosition(native, desktop.left, desktop.top);
  SDL_SetWindowSize(native, desktop.Width(), desktop.Height());
}

Point DesktopToClient(WindowHandle top_level, Point desktop_point) {
  WindowHandle window = nullptr;
  Extent picture;
  const WindowRecord* record = Find(top_level);
  if (record == nullptr || record->native == nullptr || !Holder(&window, &picture) || window != top_level) {
    return desktop_point;
  }
  // Whatever size the desktop gave the window: the picture is fitted to it.
  const Point screen = AreaToPicture(desktop_point, picture, DesktopExtent(record->native));
  return ScreenToClient(top_level, screen);
}

void WarpDesktopPointer(Point screen) {
  WindowHandle window = nullptr;
  Extent picture;
  const WindowRecord* record = Holder(&window, &picture) ? Find(window) : nullptr;
  if (record != nullptr && record->native != nullptr) {
    const Point at = PictureToArea(screen, picture, DesktopExtent(record->native));
    SDL_WarpMouseInWindow(record->native, at.x, at.y);
    return;
  }
  SDL_WarpMouseGlobal(screen.x, screen.y);
}

}  // namespace detail
}  // namespace plat::win
