// Invalidation and the kPaint requests of top-level windows.
#include "win/paint.h"

#include <SDL.h>

#include "platform/sys/clock.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "win/window_table.h"

namespace plat::win {
namespace {

// Walks parent links up to the record with no parent. The result is null when the handle, or any
// ancestor on the way, is no longer in the table. Paint state lives only on top-level records, so
// every paint call below goes through here.
detail::WindowRecord* TopLevelRecord(WindowHandle window) {
  detail::WindowRecord* record = detail::Find(window);
  while (record != nullptr && record->parent != nullptr) record = detail::Find(record->parent);
  return record;
}

}  // namespace

void InvalidateWindow(WindowHandle window) {
  detail::WindowRecord* top = TopLevelRecord(window);
  // A window whose destroy has begun is never marked, so no kPaint is produced for it afterwards.
  if (top != nullptr && !top->destroying) top->needs_paint = true;
}

bool NeedsPaint(WindowHandle window) {
  const detail::WindowRecord* top = TopLevelRecord(window);
  return top != nullptr && top->needs_paint;
}

void UpdateWindow(WindowHandle window) {
  detail::WindowRecord* top = TopLevelRecord(window);
  // The flag is cleared before delivery, so an invalidation made inside the kPaint handler marks
  // the window again instead of being wiped out.
  if (top == nullptr || !top->needs_paint || top->destroying) return;
  top->needs_paint = false;
  detail::Deliver(top->handle, msg::kPaint, 0, 0);
}

bool IsMinimized(WindowHandle top_level) {
  const detail::WindowRecord* record = detail::Find(top_level);
  // A window without an SDL window yet (never shown, or no video) counts as not minimized.
  return record != nullptr && record->native != nullptr &&
         (SDL_GetWindowFlags(record->native) & SDL_WINDOW_MINIMIZED) != 0;
}

namespace detail {

bool TakePendingPaint(Message* message, bool remove) {
  // Topmost first: what the person looks at is painted first.
  const auto& tops = TopLevels();
  // TopLevels keeps the topmost window last, so walking it in reverse meets the topmost first.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowRecord* record = Find(*it);
    if (record == nullptr || !record->needs_paint || record->destroying) continue;
    // A hidden window keeps needs_paint set and is passed over until it is visible again.
    if (!IsVisible(record->handle)) continue;
    *message = Message{record->handle, msg::kPaint, 0, 0, sys::TickCount(), GetCursorPos()};
    // A peek leaves the flag set, so the next call returns the same kPaint again.
    if (remove) record->needs_paint = false;
    return true;
  }
  return false;
}

void InvalidateChildChange(WindowHandle window) {
  const WindowRecord* record = Find(window);
  // Only a child marks anything, and InvalidateWindow climbs to the child's top-level window.
  if (record != nullptr && record->parent != nullptr) InvalidateWindow(window);
}

}  // namespace detail
}  // namespace plat::win
