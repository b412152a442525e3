// Synchronous and asynchronous key state, and GetKeyState/GetAsyncKeyState.
#include "win/key_state.h"

#include <array>
#include <atomic>

#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "win/key_codes.h"

namespace plat::win {
namespace detail {
namespace {

// bit0 means "pressed since the last query" in the asynchronous view and the
// toggle in the synchronous one.
struct KeyView {
  // Both arrays are indexed by key code. Atomics let one thread write a key while another reads it
  // without a lock, though a key's down and bit0 are read as two separate loads.
  std::array<std::atomic<bool>, vk::kCount> down;
  std::array<std::atomic<bool>, vk::kCount> bit0;
};
// Written by SetAsyncKey and read by GetAsyncKeyState, which also clears its bit0.
KeyView g_async;
// Written only by NoteTakenMessage and read by GetKeyState.
KeyView g_sync;

// Guards every index into the views: negative codes and codes at or past kCount name no key.
bool InRange(int vk) { return vk >= 0 && vk < vk::kCount; }

enum class Bit0 { kPressedSince, kToggle };

// A release clears only down and keeps bit0, so a toggle survives and a press since the last query
// still reports. Under kToggle only a fresh press flips bit0. For example, a fresh press turns it
// from false to true, a repeat leaves it true, the release leaves it true, and the next fresh
// press turns it back to false.
void SetKey(KeyView& view, int key, bool down, bool fresh_press, Bit0 rule) {
  if (!InRange(key)) return;
  view.down[key] = down;
  if (!down) return;
  if (rule == Bit0::kPressedSince) {
    view.bit0[key] = true;
  } else if (fresh_press) {
    view.bit0[key] = !view.bit0[key];
  }
}

// A sided modifier moves its generic code too: down while either side is.
void SetKeyAndGeneric(KeyView& view, int key, bool down, bool fresh_press, Bit0 rule) {
  SetKey(view, key, down, fresh_press, rule);
  const ModifierKey* modifier = ModifierOf(key);
  if (modifier == nullptr || key == modifier->generic) return;
  // The generic code is worked out again from both sides, not copied from this event. With left
  // and right Shift both down, releasing left leaves the generic Shift down.
  const bool either = view.down[modifier->left] || view.down[modifier->right];
  // fresh_press passes through, so each fresh press of either side also flips the generic code's
  // toggle.
  SetKey(view, modifier->generic, either, fresh_press, rule);
}

// The high bit makes the int16 negative while the key is down. For example, down with bit0 set
// gives 0x8001, which is -32767.
int16_t Compose(bool down, bool bit0) {
  return static_cast<int16_t>(static_cast<uint16_t>((down ? 0x8000u : 0u) | (bit0 ? 1u : 0u)));
}

struct ButtonMessage {
  uint32_t message;
  int vk;
  bool down;
};
// A double-click counts as a down, so the synchronous view sees the button held.
constexpr ButtonMessage kButtonMessages[] = {
    {msg::kLButtonDown, vk::kLButton, true},   {msg::kLButtonDblClk, vk::kLButton, true},
    {msg::kLButtonUp, vk::kLButton, false},    {msg::kRButtonDown, vk::kRButton, true},
    {msg::kRButtonDblClk, vk::kRButton, true}, {msg::kRButtonUp, vk::kRButton, false},
    {msg::kMButtonDown, vk::kMButton, true},   {msg::kMButtonDblClk, vk::kMButton, true},
    {msg::kMButtonUp, vk::kMButton, false},
};

}  // namespace

void SetAsyncKey(int vk, bool down) {
  const bool fresh = down && InRange(vk) && !g_async.down[vk];
  SetKeyAndGeneric(g_async, vk, down, fresh, Bit0::kPressedSince);
}

bool IsAsyncDown(int vk) { return InRange(vk) && g_async.down[vk]; }

void NoteTakenMessage(const Message& message) {
  switch (message.id) {
    case msg::kKeyDown:
    case msg::kSysKeyDown:
    case msg::kKeyUp:
    case msg::kSysKeyUp: {
      const bool down = message.id == msg::kKeyDown || message.id == msg::kSysKeyDown;
      const auto flags = static_cast<uintptr_t>(message.lparam);
      // A set kKeyWasDown flag marks an auto-repeat, which must not flip the toggle.
      const bool fresh = down && (flags & msg::kKeyWasDown) == 0;
      // The low byte of wparam is the key code, and the lparam flags pick the left or right code
      // for a modifier.
      const int key = SidedVk(static_cast<int>(message.wparam & 0xFF), message.lparam);
      SetKeyAndGeneric(g_sync, key, down, fresh, Bit0::kToggle);
      return;
    }
    default:
      break;
  }
  for (const ButtonMessage& button : kButtonMessages) {
    if (button.message != message.id) continue;
    // Button messages carry no repeat flag, so a press is fresh when the synchronous view does not
    // already hold the button down.
    const bool fresh = button.down && !g_sync.down[button.vk];
    SetKey(g_sync, button.vk, button.down, fresh, Bit0::kToggle);
    return;
  }
}

}  // namespace detail

int16_t GetKeyState(int vk) {
  // An out-of-range code reads as up and untoggled.
  if (!detail::InRange(vk)) return 0;
  return detail::Compose(detail::g_sync.down[vk], detail::g_sync.bit0[vk]);
}

int16_t GetAsyncKeyState(int vk) {
  if (!detail::InRange(vk)) return 0;
  // exchange clears the flag as it reads it, so each press reports once. A second call with no new
  // press returns bit0 as 0.
  const bool pressed_since = detail::g_async.bit0[vk].exchange(false);
  return detail::Compose(detail::g_async.down[vk], pressed_since);
}

void ClearKeyboardState() {
  // Toggles are cleared too, not just held keys.
  for (detail::KeyView* view : {&detail::g_async, &detail::g_sync}) {
    for (int key = 0; key < vk::kCount; ++key) {
      view->down[key] = false;
      view->bit0[key] = false;
    }
  }
}

}  // namespace plat::win
