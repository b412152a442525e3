// Window rectangles: moving and sizing with kMove/kSize, and coordinate conversion.
#include "win/window_geometry.h"

#include <SDL.h>

#include "platform/win/messages.h"
#include "win/full_screen.h"
#include "win/native_window.h"
#include "win/paint.h"
#include "win/window_table.h"

namespace plat::win {
namespace {

// Where a rectangle change came from. Only program changes are pushed to the SDL window, because a
// desktop change has already happened there.
enum class Origin { kProgram, kDesktop };

// kMove reports the client area's origin in the parent's client area (the
// screen for a top-level window), kSize the client size.
void ApplyRect(WindowHandle window, const Rect& rect, uint32_t size_type, Origin origin) {
  detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return;
  // A copy of the old rectangle, taken before it is overwritten, so the comparisons below see the
  // previous values.
  const Rect old = record->rect;
  record->rect = rect;
  if (origin == Origin::kProgram) detail::UpdateNativeGeometry(*record);
  const bool moved = old.left != rect.left || old.top != rect.top;
  // Moving a window without changing its size sends only kMove. Resizing in place sends only
  // kSize. Setting the same rectangle sends nothing.
  const bool resized = old.Width() != rect.Width() || old.Height() != rect.Height();
  // The messages go out after the record holds the new rectangle, so handlers that read
  // GetWindowRect or GetClientRect already see it.
  if (moved) detail::Deliver(window, msg::kMove, 0, msg::MakeLParam(rect.left, rect.top));
  if (resized) {
    detail::Deliver(window, msg::kSize, size_type, msg::MakeLParam(rect.Width(), rect.Height()));
  }
}

}  // namespace

bool MoveWindow(WindowHandle window, const Rect& rect) {
  if (detail::Find(window) == nullptr) return false;
  // Program moves always report kSizeRestored, whatever the desktop state of the window.
  ApplyRect(window, rect, msg::kSizeRestored, Origin::kProgram);
  // A moved child needs its top-level repainted. A top-level window is left to its desktop side.
  detail::InvalidateChildChange(window);
  return true;
}

Rect GetWindowRect(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return Rect{};
  const Point origin = detail::ClientOrigin(*record);
  // Built from the screen position of the client origin plus the record's size. There is no
  // separate frame, so this matches the client area in screen coordinates.
  return Rect{origin.x, origin.y, origin.x + record->rect.Width(), origin.y + record->rect.Height()};
}

Rect GetClientRect(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return Rect{};
  // The client rectangle always starts at 0,0.
  return Rect{0, 0, record->rect.Width(), record->rect.Height()};
}

Point ClientToScreen(WindowHandle window, Point p) {
  const detail::WindowRecord* record = detail::Find(window);
  // An unknown handle returns the point unchanged. ScreenToClient does the same.
  if (record == nullptr) return p;
  const Point origin = detail::ClientOrigin(*record);
  return Point{p.x + origin.x, p.y + origin.y};
}

Point ScreenToClient(WindowHandle window, Point p) {
  const detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return p;
  const Point origin = detail::ClientOrigin(*record);
  return Point{p.x - origin.x, p.y - origin.y};
}

namespace detail {

void MoveFromNative(WindowHandle top_level, Point position) {
  const WindowRecord* record = Find(top_level);
  // Full screen the window keeps the screen whatever the desktop did with it.
  if (record == nullptr || IsFullScreen(top_level)) return;
  const Rect& old = record->rect;
  // Only the origin follows the desktop; the record's width and height are kept.
  ApplyRect(top_level, Rect{position.x, position.y, position.x + old.Width(), position.y + old.Height()},
            msg::kSizeRestored, Origin::kDesktop);
}

void ResizeFromNative(WindowHandle top_level, int width, int height) {
  const WindowRecord* record = Find(top_level);
  if (record == nullptr || IsFullScreen(top_level)) return;
  const Rect& old = record->rect;
  // The size type is read from SDL's flags, so a maximize done by the desktop reports
  // kSizeMaximized.
  const bool maximized =
      record->native != nullptr && (SDL_GetWindowFlags(record->native) & SDL_WINDOW_MAXIMIZED) != 0;
  // The top-left corner is kept and only the extent changes.
  ApplyRect(top_level, Rect{old.left, old.top, old.left + width, old.top + height},
            maximized ? msg::kSizeMaximized : msg::kSizeRestored, Origin::kDesktop);
}

void SendSizeState(WindowHandle top_level, uint32_t type) {
  const WindowRecord* record = Find(top_level);
  if (record == nullptr) return;
  // A minimized window reports 0x0 while the record keeps its real size, so a later kSizeRestored
  // can report that size again.
  const bool minimized = type == msg::kSizeMinimized;
  const int width = minimized ? 0 : record->rect.Width();
  const int height = minimized ? 0 : record->rect.Height();
  // Sent unconditionally, with no comparison to any earlier state.
  Deliver(top_level, msg::kSize, type, msg::MakeLParam(width, height));
}

}  // namespace detail
}  // namespace plat::win
