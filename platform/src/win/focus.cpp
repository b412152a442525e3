// Focus, capture and the active top-level window, with their notifications.
#include "win/focus.h"

#include "platform/win/messages.h"
#include "win/native_window.h"
#include "win/window_table.h"

namespace plat::win {
namespace {

// Raw handles. The Get functions pass them through IsWindow first, so none of them reports a
// destroyed window.
struct InputOwners {
  WindowHandle focus = nullptr;
  WindowHandle capture = nullptr;
  WindowHandle active = nullptr;
};
InputOwners g_owners;

// The window must be registered and not being destroyed.
bool CanTakeInput(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  return record != nullptr && !record->destroying;
}

uintptr_t AsWParam(WindowHandle window) { return reinterpret_cast<uintptr_t>(window); }
intptr_t AsLParam(WindowHandle window) { return reinterpret_cast<intptr_t>(window); }

// The topmost visible top-level window other than `excluded`.
WindowHandle NextTopLevel(WindowHandle excluded) {
  // Walks TopLevels() from its back end.
  const auto& tops = detail::TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    if (*it != excluded && CanTakeInput(*it) && IsVisible(*it)) return *it;
  }
  return nullptr;
}

}  // namespace

WindowHandle SetFocus(WindowHandle window) {
  if (window != nullptr) {
    // An unusable window leaves the focus unchanged and returns null.
    if (!CanTakeInput(window)) return nullptr;
    const WindowHandle top = GetTopLevel(window);
    // Focusing a window first activates its top-level window.
    if (top != g_owners.active) detail::ActivateTopLevel(top);
    // A window frozen by its box passed the activation, and the focus with it, to the box.
    if (g_owners.active != top && detail::OwnedWindowToActivate(top) != nullptr) return nullptr;
  }
  const WindowHandle previous = g_owners.focus;
  if (previous == window) return previous;
  g_owners.focus = window;
  // The losing window hears first, with the new focus in wParam.
  detail::Deliver(previous, msg::kKillFocus, AsWParam(window), 0);
  // The old window's handler may have moved the focus elsewhere already.
  if (window != nullptr && g_owners.focus == window) {
    detail::Deliver(window, msg::kSetFocus, AsWParam(previous), 0);
  }
  // Returns the previous focus, also when nothing changed.
  return previous;
}

WindowHandle GetFocus() { return IsWindow(g_owners.focus) ? g_owners.focus : nullptr; }

WindowHandle SetCapture(WindowHandle window) {
  const WindowHandle previous = GetCapture();
  // An unusable window, or the current capture again, returns the current capture and sends no
  // message.
  if (!CanTakeInput(window) || window == previous) return previous;
  g_owners.capture = window;
  // Only the losing window is told; the new one gets no message.
  detail::Deliver(previous, msg::kCaptureChanged, 0, AsLParam(window));
  return previous;
}

void ReleaseCapture() {
  const WindowHandle previous = g_owners.capture;
  if (previous == nullptr) return;
  g_owners.capture = nullptr;
  detail::Deliver(previous, msg::kCaptureChanged, 0, 0);
}

WindowHandle GetCapture() { return IsWindow(g_owners.capture) ? g_owners.capture : nullptr; }

WindowHandle GetActiveWindow() { return IsWindow(g_owners.active) ? g_owners.active : nullptr; }

namespace detail {

// Passing null deactivates every window. Child windows and windows being destroyed are ignored.
void ActivateTopLevel(WindowHandle top_level) {
  if (top_level != nullptr) {
    const WindowRecord* record = Find(top_level);
    if (record == nullptr || record->destroying || record->parent != nullptr) return;
    // A window frozen by its modal box passes activation on to the box.
    if (WindowHandle owned = OwnedWindowToActivate(top_level)) top_level = owned;
  }
  const WindowHandle previous = g_owners.active;
  if (previous == top_level) return;
  g_owners.active = top_level;
  // The old window hears first, with the new one in lParam.
  Deliver(previous, msg::kActivate, msg::kInactive, AsLParam(top_level));
  // Stops if a handler moved activation elsewhere in the meantime. A deactivation that leaves
  // nothing active also drops the focus.
  if (top_level == nullptr || g_owners.active != top_level) {
    if (g_owners.active == nullptr) SetFocus(nullptr);
    return;
  }
  Deliver(top_level, msg::kActivate, msg::kActive, AsLParam(previous));
  // The focus moves to the top-level window only when it is not already inside it. That window is
  // active by now, so SetFocus does not call back into activation.
  if (g_owners.active == top_level && !IsSelfOrDescendant(g_owners.focus, top_level)) {
    SetFocus(top_level);
  }
}

// holds is a bit set of kHold flags. Capture, focus and activation are each released only when
// held by window or a descendant, in that order.
void ReleaseInputHeldBy(WindowHandle window, unsigned holds) {
  if ((holds & kHoldCapture) && IsSelfOrDescendant(g_owners.capture, window)) ReleaseCapture();
  if ((holds & kHoldFocus) && IsSelfOrDescendant(g_owners.focus, window)) SetFocus(nullptr);
  if ((holds & kHoldActivation) && IsSelfOrDescendant(g_owners.active, window)) {
    // Activation passes to the topmost other visible top-level window, or to none.
    ActivateTopLevel(NextTopLevel(window));
  }
}

// Keystrokes go to the focus window, else to the active window when it is enabled, else nowhere.
WindowHandle KeyboardTarget() {
  if (WindowHandle focus = GetFocus()) return focus;
  const WindowHandle active = GetActiveWindow();
  return IsEnabled(active) ? active : nullptr;
}

}  // namespace detail
}  // namespace plat::win
