// Owned top-level windows (a modal dialog over the window it froze): the
// desktop keeps them above their owner, and a disabled owner hands what it is
// given (activation, the desktop's focus, a click) on to the window it owns.
#include "platform/win/owner.h"

#include <SDL.h>

#include "win/focus.h"
#include "win/native_window.h"
#include "win/window_table.h"

namespace plat::win {
namespace {

// Tells the desktop the window stays above its owner (a transient window
// under X11); drivers without the notion (offscreen) ignore it.
void ApplyNativeOwner(const detail::WindowRecord& record) {
  const detail::WindowRecord* owner = detail::Find(record.owner);
  if (record.native == nullptr || owner == nullptr || owner->native == nullptr) return;
  SDL_SetWindowModalFor(record.native, owner->native);
}

}  // namespace

bool SetOwner(WindowHandle top_level, WindowHandle owner) {
  detail::WindowRecord* record = detail::Find(top_level);
  if (record == nullptr || record->parent != nullptr || owner == top_level) return false;
  if (owner != nullptr && detail::Find(owner) == nullptr) return false;
  record->owner = owner != nullptr ? GetTopLevel(owner) : nullptr;
  ApplyNativeOwner(*record);
  return true;
}

WindowHandle GetOwner(WindowHandle top_level) {
  const detail::WindowRecord* record = detail::Find(top_level);
  return record != nullptr && IsWindow(record->owner) ? record->owner : nullptr;
}

namespace detail {

void ApplyOwnerToNative(const WindowRecord& record) { ApplyNativeOwner(record); }

WindowHandle OwnedWindowToActivate(WindowHandle top_level) {
  if (IsEnabled(top_level)) return nullptr;
  // The topmost window it owns that takes input; a box over a box wins.
  const std::vector<WindowHandle>& tops = TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    const WindowRecord* record = Find(*it);
    if (record == nullptr || record->owner != top_level || record->destroying || !IsVisible(*it)) continue;
    if (WindowHandle deeper = OwnedWindowToActivate(*it)) return deeper;
    if (IsEnabled(*it)) return *it;
  }
  return nullptr;
}

void RaiseOwnedWindow(WindowHandle top_level) {
  const WindowHandle owned = OwnedWindowToActivate(top_level);
  const WindowRecord* record = Find(owned);
  if (record == nullptr) return;
  if (record->native != nullptr) SDL_RaiseWindow(record->native);
  ActivateTopLevel(owned);
}

}  // namespace detail
}  // namespace plat::win
