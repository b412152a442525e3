// Visibility, enabling and text of windows.
#include "platform/win/messages.h"
#include "win/focus.h"
#include "win/native_window.h"
#include "win/paint.h"
#include "win/window_table.h"

namespace plat::win {

bool ShowWindow(WindowHandle window, bool show) {
  detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return false;
  // Asking for the current state returns true without sending any message.
  if (((record->style & style::kVisible) != 0) == show) return true;
  // kShowWindow goes out before the style bit changes, so the handler still sees the old
  // visibility.
  detail::Deliver(window, msg::kShowWindow, show ? 1 : 0, 0);
  record = detail::Find(window);  // the handler may have destroyed it
  // True is still returned when the handler destroyed the window.
  if (record == nullptr) return true;
  if (show) {
    record->style |= style::kVisible;
  } else {
    record->style &= ~style::kVisible;
  }
  const bool top_level = record->parent == nullptr;
  // A child that appears or disappears makes its top-level repaint.
  detail::InvalidateChildChange(window);
  // The SDL window of a top-level is made on its first show, not at creation when it starts
  // hidden.
  if (top_level && show) detail::EnsureNative(*record);
  detail::UpdateNativeVisibility(*record);
  if (!show) {
    // Hiding releases the focus and activation held by the window. Showing a top-level instead
    // makes it the active window.
    detail::ReleaseInputHeldBy(window, detail::kHoldFocus | detail::kHoldActivation);
  } else if (top_level) {
    detail::ActivateTopLevel(window);
  }
  return true;
}

bool IsVisible(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return false;
  // Visible only when the window and each ancestor found in the table carry kVisible. The walk
  // ends at the first parent that is not found.
  for (; record != nullptr; record = detail::Find(record->parent)) {
    if (!(record->style & style::kVisible)) return false;
  }
  return true;
}

bool EnableWindow(WindowHandle window, bool enable) {
  detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return false;
  // Asking for the current state sends no kEnable.
  if (((record->style & style::kDisabled) == 0) == enable) return true;
  if (enable) {
    record->style &= ~style::kDisabled;
  } else {
    record->style |= style::kDisabled;
    // Only the focus is released. Capture and activation stay with a disabled window.
    detail::ReleaseInputHeldBy(window, detail::kHoldFocus);
  }
  detail::InvalidateChildChange(window);
  // Unlike kShowWindow, kEnable is delivered after the style has already changed.
  detail::Deliver(window, msg::kEnable, enable ? 1 : 0, 0);
  return true;
}

bool IsEnabled(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  return record != nullptr && !(record->style & style::kDisabled);
}

bool SetWindowText(WindowHandle window, std::string_view text) {
  detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return false;
  // The text is stored as given, with no conversion.
  record->text = std::string(text);
  detail::UpdateNativeTitle(*record);
  detail::InvalidateChildChange(window);
  return true;
}

std::string GetWindowText(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  return record != nullptr ? record->text : std::string();
}

}  // namespace plat::win
