// Keys, text and mouse input into key, character and mouse messages; the cursor.
#include "win/input_translate.h"

#include <atomic>
#include <string>

#include "platform/sys/text.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "platform/win/pointer.h"
#include "platform/win/queue.h"
#include "win/focus.h"
#include "win/key_codes.h"
#include "win/key_state.h"
#include "win/native_window.h"

namespace plat::win {
namespace {

// x in the low half, y in the high half; read from any thread. The pointer
// the input says, and the desktop's own pointer (which injected input leaves).
std::atomic<uint64_t> g_cursor{0};
std::atomic<uint64_t> g_desktop_pointer{0};

uint64_t PackPoint(Point p) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(p.y)) << 32) | static_cast<uint32_t>(p.x);
}

Point UnpackPoint(uint64_t packed) {
  return Point{static_cast<int32_t>(static_cast<uint32_t>(packed)),
               static_cast<int32_t>(static_cast<uint32_t>(packed >> 32))};
}

constexpr int kF10 = vk::kF1 + 9;  // a system key even without Alt

// Keys that type a control character by themselves (without Ctrl or Alt).
struct ControlKey {
  int vk;
  char character;
};
constexpr ControlKey kControlKeys[] = {
    {vk::kReturn, '\r'}, {vk::kBack, '\b'}, {vk::kTab, '\t'}, {vk::kEscape, 27}};

// The character a key press types besides the text SDL reports, or 0.
int ControlCharacter(int vk, bool ctrl) {
  if (ctrl) return (vk >= 'A' && vk <= 'Z') ? vk - 'A' + 1 : 0;
  for (const ControlKey& key : kControlKeys) {
    if (key.vk == vk) return key.character;
  }
  return 0;
}

uint32_t KeyLParam(const detail::KeyInfo* key, bool down, bool was_down, bool alt) {
  uint32_t lparam = 1;  // repeat count
  if (key != nullptr) {
    lparam |= static_cast<uint32_t>(key->pc_scan) << 16;
    if (key->extended) lparam |= msg::kKeyExtended;
  }
  if (alt) lparam |= msg::kKeyAltDown;
  if (was_down || !down) lparam |= msg::kKeyWasDown;
  if (!down) lparam |= msg::kKeyReleased;
  return lparam;
}

struct MouseButton {
  int vk;
  uint32_t down;
  uint32_t up;
  uint32_t double_click;
};
constexpr MouseButton kMouseButtons[] = {
    {vk::kLButton, msg::kLButtonDown, msg::kLButtonUp, msg::kLButtonDblClk},
    {vk::kRButton, msg::kRButtonDown, msg::kRButtonUp, msg::kRButtonDblClk},
    {vk::kMButton, msg::kMButtonDown, msg::kMButtonUp, msg::kMButtonDblClk},
};

struct MouseFlag {
  int vk;
  uint32_t flag;
};
constexpr MouseFlag kMouseFlags[] = {
    {vk::kLButton, msg::kMkLButton}, {vk::kRButton, msg::kMkRButton}, {vk::kMButton, msg::kMkMButton},
    {vk::kShift, msg::kMkShift},     {vk::kControl, msg::kMkControl},
};

uint32_t MouseFlags() {
  uint32_t flags = 0;
  for (const MouseFlag& f : kMouseFlags) {
    if (detail::IsAsyncDown(f.vk)) flags |= f.flag;
  }
  return flags;
}

// The capture window, else the deepest window under the point. `point`
// becomes the target's client coordinates.
WindowHandle RouteMouse(WindowHandle top_level, Point* point) {
  const Point screen = ClientToScreen(top_level, *point);
  detail::SetCursorScreenPos(screen);
  WindowHandle target = GetCapture();
  if (target == nullptr) {
    if (!IsEnabled(top_level)) return nullptr;
    target = ChildFromPoint(top_level, *point);
  }
  *point = ScreenToClient(target, screen);
  return target;
}

}  // namespace

std::string GetCompositionText() { return detail::CompositionText(); }

Point GetCursorPos() { return UnpackPoint(g_cursor); }

Point GetDesktopPointerPos() { return UnpackPoint(g_desktop_pointer); }

namespace detail {

void SetCursorScreenPos(Point p) { g_cursor = PackPoint(p); }

void SetDesktopPointerScreenPos(Point p) { g_desktop_pointer = PackPoint(p); }

void TranslateKey(int scancode, int32_t keycode, bool down, bool repeat) {
  const KeyInfo* key = KeyByScancode(scancode);
  int vk = VkFromKeycode(keycode);
  if (vk == 0 && key != nullptr) vk = key->vk;
  if (vk == 0) return;

  const bool alt_before = IsAsyncDown(vk::kMenu);
  const bool was_down = repeat || IsAsyncDown(vk);
  SetAsyncKey(vk, down);
  // A release reports the Alt state it happened under, so Alt's own release
  // still counts as an Alt key.
  const bool alt = down ? IsAsyncDown(vk::kMenu) : alt_before;
  const bool ctrl = IsAsyncDown(vk::kControl);
  const int message_vk = GenericVk(vk);
  const bool system = !ctrl && (alt || message_vk == kF10);

  const WindowHandle target = KeyboardTarget();
  if (target == nullptr) return;
  const uint32_t lparam = KeyLParam(key, down, was_down, alt);
  const uint32_t message = down ? (system ? msg::kSysKeyDown : msg::kKeyDown)
                                : (system ? msg::kSysKeyUp : msg::kKeyUp);
  Post(target, message, static_cast<uintptr_t>(message_vk), static_cast<intptr_t>(lparam));
  if (!down || alt) return;
  if (const int character = ControlCharacter(message_vk, ctrl)) {
    Post(target, msg::kChar, static_cast<uintptr_t>(character), static_cast<intptr_t>(lparam));
  }
}

bool TranslateVirtualKey(int vk, bool down) {
  const KeyInfo* key = KeyByVk(vk);
  if (key == nullptr) return false;
  // A second press without a release is the key repeating.
  const bool repeat = down && IsAsyncDown(key->vk);
  TranslateKey(key->scancode, KeycodeForKey(*key), down, repeat);
  return true;
}

namespace {
// The UI thread's composition; only the message loop's thread changes it.
std::string g_composition;
}  // namespace

const std::string& CompositionText() { return g_composition; }

void TranslateComposition(std::string_view utf8) {
  std::string text = sys::Utf8ToCp949(utf8);
  if (text == g_composition) return;
  g_composition = std::move(text);
  const WindowHandle target = KeyboardTarget();
  if (target != nullptr) Post(target, msg::kImeComposition, g_composition.size(), 0);
}

void TranslateText(std::string_view utf8) {
  TranslateComposition({});
  const WindowHandle target = KeyboardTarget();
  if (target == nullptr) return;
  // A double-byte character arrives as its lead byte, then its trail byte.
  for (const char byte : sys::Utf8ToCp949(utf8)) {
    Post(target, msg::kChar, static_cast<unsigned char>(byte), 1);
  }
}

void TranslateMouseMove(WindowHandle top_level, Point point) {
  const WindowHandle target = RouteMouse(top_level, &point);
  if (target == nullptr) return;
  Post(target, msg::kMouseMove, MouseFlags(), msg::MakeLParam(point.x, point.y));
}

void TranslateMouseButton(WindowHandle top_level, Point point, int button_vk, bool down, int clicks) {
  const MouseButton* button = nullptr;
  for (const MouseButton& b : kMouseButtons) {
    if (b.vk == button_vk) button = &b;
  }
  if (button == nullptr) return;
  SetAsyncKey(button->vk, down);
  // A press on a window frozen by its box brings the box up instead.
  if (down && GetCapture() == nullptr) detail::RaiseOwnedWindow(top_level);
  const WindowHandle target = RouteMouse(top_level, &point);
  if (target == nullptr) return;
  uint32_t message = button->up;
  if (down) {
    // SDL counts on (3, 4, ...); every second press completes a double click.
    const bool double_click = clicks >= 2 && clicks % 2 == 0 && (GetStyle(target) & style::kDoubleClicks);
    message = double_click ? button->double_click : button->down;
  }
  Post(target, message, MouseFlags(), msg::MakeLParam(point.x, point.y));
}

void TranslateMouseWheel(WindowHandle top_level, Point point, int delta) {
  const WindowHandle target = RouteMouse(top_level, &point);
  if (target == nullptr) return;
  const auto wparam = static_cast<uintptr_t>(msg::MakeLParam(static_cast<int>(MouseFlags()), delta));
  Post(target, msg::kMouseWheel, wparam, msg::MakeLParam(point.x, point.y));
}

void ReleaseHeldKeys() {
  for (int vk = 0; vk < vk::kCount; ++vk) {
    const ModifierKey* modifier = ModifierOf(vk);
    const bool generic_modifier = modifier != nullptr && modifier->generic == vk;
    // Buttons stay as they are; generic modifiers go up with their sides.
    if (vk == vk::kLButton || vk == vk::kRButton || vk == vk::kMButton || generic_modifier) continue;
    if (IsAsyncDown(vk)) TranslateVirtualKey(vk, false);
  }
}

}  // namespace detail
}  // namespace plat::win
