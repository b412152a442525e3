// The key table: SDL scancodes, virtual-key codes, PC scan codes and US characters.
#include "win/key_codes.h"

#include <SDL.h>

#include "platform/win/keys.h"
#include "platform/win/messages.h"

namespace plat::win::detail {
namespace {

// Keys that report the same virtual key (Return and keypad Enter) list the main
// keyboard's first, so that injection presses that one.
constexpr KeyInfo kKeys[] = {
    {SDL_SCANCODE_A, 'A', 0x1E, false, 'a', 'A'},
    {SDL_SCANCODE_B, 'B', 0x30, false, 'b', 'B'},
    {SDL_SCANCODE_C, 'C', 0x2E, false, 'c', 'C'},
    {SDL_SCANCODE_D, 'D', 0x20, false, 'd', 'D'},
    {SDL_SCANCODE_E, 'E', 0x12, false, 'e', 'E'},
    {SDL_SCANCODE_F, 'F', 0x21, false, 'f', 'F'},
    {SDL_SCANCODE_G, 'G', 0x22, false, 'g', 'G'},
    {SDL_SCANCODE_H, 'H', 0x23, false, 'h', 'H'},
    {SDL_SCANCODE_I, 'I', 0x17, false, 'i', 'I'},
    {SDL_SCANCODE_J, 'J', 0x24, false, 'j', 'J'},
    {SDL_SCANCODE_K, 'K', 0x25, false, 'k', 'K'},
    {SDL_SCANCODE_L, 'L', 0x26, false, 'l', 'L'},
    {SDL_SCANCODE_M, 'M', 0x32, false, 'm', 'M'},
    {SDL_SCANCODE_N, 'N', 0x31, false, 'n', 'N'},
    {SDL_SCANCODE_O, 'O', 0x18, false, 'o', 'O'},
    {SDL_SCANCODE_P, 'P', 0x19, false, 'p', 'P'},
    {SDL_SCANCODE_Q, 'Q', 0x10, false, 'q', 'Q'},
    {SDL_SCANCODE_R, 'R', 0x13, false, 'r', 'R'},
    {SDL_SCANCODE_S, 'S', 0x1F, false, 's', 'S'},
    {SDL_SCANCODE_T, 'T', 0x14, false, 't', 'T'},
    {SDL_SCANCODE_U, 'U', 0x16, false, 'u', 'U'},
    {SDL_SCANCODE_V, 'V', 0x2F, false, 'v', 'V'},
    {SDL_SCANCODE_W, 'W', 0x11, false, 'w', 'W'},
    {SDL_SCANCODE_X, 'X', 0x2D, false, 'x', 'X'},
    {SDL_SCANCODE_Y, 'Y', 0x15, false, 'y', 'Y'},
    {SDL_SCANCODE_Z, 'Z', 0x2C, false, 'z', 'Z'},
    {SDL_SCANCODE_1, '1', 0x02, false, '1', '!'},
    {SDL_SCANCODE_2, '2', 0x03, false, '2', '@'},
    {SDL_SCANCODE_3, '3', 0x04, false, '3', '#'},
    {SDL_SCANCODE_4, '4', 0x05, false, '4', '$'},
    {SDL_SCANCODE_5, '5', 0x06, false, '5', '%'},
    {SDL_SCANCODE_6, '6', 0x07, false, '6', '^'},
    {SDL_SCANCODE_7, '7', 0x08, false, '7', '&'},
    {SDL_SCANCODE_8, '8', 0x09, false, '8', '*'},
    {SDL_SCANCODE_9, '9', 0x0A, false, '9', '('},
    {SDL_SCANCODE_0, '0', 0x0B, false, '0', ')'},
    {SDL_SCANCODE_RETURN, vk::kReturn, 0x1C, false, 0, 0},
    {SDL_SCANCODE_ESCAPE, vk::kEscape, 0x01, false, 0, 0},
    {SDL_SCANCODE_BACKSPACE, vk::kBack, 0x0E, false, 0, 0},
    {SDL_SCANCODE_TAB, vk::kTab, 0x0F, false, 0, 0},
    {SDL_SCANCODE_SPACE, vk::kSpace, 0x39, false, ' ', ' '},
    {SDL_SCANCODE_MINUS, vk::kOemMinus, 0x0C, false, '-', '_'},
    {SDL_SCANCODE_EQUALS, vk::kOemPlus, 0x0D, false, '=', '+'},
    {SDL_SCANCODE_LEFTBRACKET, vk::kOem4, 0x1A, false, '[', '{'},
    {SDL_SCANCODE_RIGHTBRACKET, vk::kOem6, 0x1B, false, ']', '}'},
    {SDL_SCANCODE_BACKSLASH, vk::kOem5, 0x2B, false, '\\', '|'},
    {SDL_SCANCODE_SEMICOLON, vk::kOem1, 0x27, false, ';', ':'},
    {SDL_SCANCODE_APOSTROPHE, vk::kOem7, 0x28, false, '\'', '"'},
    {SDL_SCANCODE_GRAVE, vk::kOem3, 0x29, false, '`', '~'},
    {SDL_SCANCODE_COMMA, vk::kOemComma, 0x33, false, ',', '<'},
    {SDL_SCANCODE_PERIOD, vk::kOemPeriod, 0x34, false, '.', '>'},
    {SDL_SCANCODE_SLASH, vk::kOem2, 0x35, false, '/', '?'},
    {SDL_SCANCODE_CAPSLOCK, vk::kCapital, 0x3A, false, 0, 0},
    {SDL_SCANCODE_F1, vk::kF1 + 0, 0x3B, false, 0, 0},
    {SDL_SCANCODE_F2, vk::kF1 + 1, 0x3C, false, 0, 0},
    {SDL_SCANCODE_F3, vk::kF1 + 2, 0x3D, false, 0, 0},
    {SDL_SCANCODE_F4, vk::kF1 + 3, 0x3E, false, 0, 0},
    {SDL_SCANCODE_F5, vk::kF1 + 4, 0x3F, false, 0, 0},
    {SDL_SCANCODE_F6, vk::kF1 + 5, 0x40, false, 0, 0},
    {SDL_SCANCODE_F7, vk::kF1 + 6, 0x41, false, 0, 0},
    {SDL_SCANCODE_F8, vk::kF1 + 7, 0x42, false, 0, 0},
    {SDL_SCANCODE_F9, vk::kF1 + 8, 0x43, false, 0, 0},
    {SDL_SCANCODE_F10, vk::kF1 + 9, 0x44, false, 0, 0},
    {SDL_SCANCODE_F11, vk::kF1 + 10, 0x57, false, 0, 0},
    {SDL_SCANCODE_F12, vk::kF1 + 11, 0x58, false, 0, 0},
    {SDL_SCANCODE_F13, vk::kF1 + 12, 0x64, false, 0, 0},
    {SDL_SCANCODE_F14, vk::kF1 + 13, 0x65, false, 0, 0},
    {SDL_SCANCODE_F15, vk::kF1 + 14, 0x66, false, 0, 0},
    {SDL_SCANCODE_F16, vk::kF1 + 15, 0x67, false, 0, 0},
    {SDL_SCANCODE_F17, vk::kF1 + 16, 0x68, false, 0, 0},
    {SDL_SCANCODE_F18, vk::kF1 + 17, 0x69, false, 0, 0},
    {SDL_SCANCODE_F19, vk::kF1 + 18, 0x6A, false, 0, 0},
    {SDL_SCANCODE_F20, vk::kF1 + 19, 0x6B, false, 0, 0},
    {SDL_SCANCODE_F21, vk::kF1 + 20, 0x6C, false, 0, 0},
    {SDL_SCANCODE_F22, vk::kF1 + 21, 0x6D, false, 0, 0},
    {SDL_SCANCODE_F23, vk::kF1 + 22, 0x6E, false, 0, 0},
    {SDL_SCANCODE_F24, vk::kF1 + 23, 0x76, false, 0, 0},
    {SDL_SCANCODE_PRINTSCREEN, vk::kSnapshot, 0x37, true, 0, 0},
    {SDL_SCANCODE_SCROLLLOCK, vk::kScroll, 0x46, false, 0, 0},
    {SDL_SCANCODE_PAUSE, vk::kPause, 0x45, false, 0, 0},
    {SDL_SCANCODE_CANCEL, vk::kCancel, 0x46, true, 0, 0},
    {SDL_SCANCODE_CLEAR, vk::kClear, 0x4C, false, 0, 0},
    {SDL_SCANCODE_INSERT, vk::kInsert, 0x52, true, 0, 0},
    {SDL_SCANCODE_HOME, vk::kHome, 0x47, true, 0, 0},
    {SDL_SCANCODE_PAGEUP, vk::kPrior, 0x49, true, 0, 0},
    {SDL_SCANCODE_DELETE, vk::kDelete, 0x53, true, 0, 0},
    {SDL_SCANCODE_END, vk::kEnd, 0x4F, true, 0, 0},
    {SDL_SCANCODE_PAGEDOWN, vk::kNext, 0x51, true, 0, 0},
    {SDL_SCANCODE_RIGHT, vk::kRight, 0x4D, true, 0, 0},
    {SDL_SCANCODE_LEFT, vk::kLeft, 0x4B, true, 0, 0},
    {SDL_SCANCODE_DOWN, vk::kDown, 0x50, true, 0, 0},
    {SDL_SCANCODE_UP, vk::kUp, 0x48, true, 0, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, vk::kNumLock, 0x45, true, 0, 0},
    {SDL_SCANCODE_KP_DIVIDE, vk::kDivide, 0x35, true, '/', '/'},
    {SDL_SCANCODE_KP_MULTIPLY, vk::kMultiply, 0x37, false, '*', '*'},
    {SDL_SCANCODE_KP_MINUS, vk::kSubtract, 0x4A, false, '-', '-'},
    {SDL_SCANCODE_KP_PLUS, vk::kAdd, 0x4E, false, '+', '+'},
    {SDL_SCANCODE_KP_ENTER, vk::kReturn, 0x1C, true, 0, 0},
    {SDL_SCANCODE_KP_1, vk::kNumpad0 + 1, 0x4F, false, '1', '1'},
    {SDL_SCANCODE_KP_2, vk::kNumpad0 + 2, 0x50, false, '2', '2'},
    {SDL_SCANCODE_KP_3, vk::kNumpad0 + 3, 0x51, false, '3', '3'},
    {SDL_SCANCODE_KP_4, vk::kNumpad0 + 4, 0x4B, false, '4', '4'},
    {SDL_SCANCODE_KP_5, vk::kNumpad0 + 5, 0x4C, false, '5', '5'},
    {SDL_SCANCODE_KP_6, vk::kNumpad0 + 6, 0x4D, false, '6', '6'},
    {SDL_SCANCODE_KP_7, vk::kNumpad0 + 7, 0x47, false, '7', '7'},
    {SDL_SCANCODE_KP_8, vk::kNumpad0 + 8, 0x48, false, '8', '8'},
    {SDL_SCANCODE_KP_9, vk::kNumpad0 + 9, 0x49, false, '9', '9'},
    {SDL_SCANCODE_KP_0, vk::kNumpad0, 0x52, false, '0', '0'},
    {SDL_SCANCODE_KP_PERIOD, vk::kDecimal, 0x53, false, '.', '.'},
    {SDL_SCANCODE_APPLICATION, vk::kApps, 0x5D, true, 0, 0},
    {SDL_SCANCODE_LGUI, vk::kLWin, 0x5B, true, 0, 0},
    {SDL_SCANCODE_RGUI, vk::kRWin, 0x5C, true, 0, 0},
    {SDL_SCANCODE_LSHIFT, vk::kLShift, 0x2A, false, 0, 0},
    {SDL_SCANCODE_RSHIFT, vk::kRShift, 0x36, false, 0, 0},
    {SDL_SCANCODE_LCTRL, vk::kLControl, 0x1D, false, 0, 0},
    {SDL_SCANCODE_RCTRL, vk::kRControl, 0x1D, true, 0, 0},
    {SDL_SCANCODE_LALT, vk::kLMenu, 0x38, false, 0, 0},
    {SDL_SCANCODE_RALT, vk::kRMenu, 0x38, true, 0, 0},
    {SDL_SCANCODE_LANG1, vk::kHangul, 0x72, false, 0, 0},
    {SDL_SCANCODE_LANG2, vk::kHanja, 0x71, false, 0, 0},
};

// Each entry ties a generic modifier code to its left and right codes; the key table holds only
// the sided codes, so this is what maps a generic Shift, Ctrl or Alt onto a key.
constexpr ModifierKey kModifiers[] = {
    {vk::kShift, vk::kLShift, vk::kRShift},
    {vk::kControl, vk::kLControl, vk::kRControl},
    {vk::kMenu, vk::kLMenu, vk::kRMenu},
};

// The pc_scan the table gives right Shift; both Shift entries are non-extended, so SidedVk tells
// their sides apart by this scan code rather than by the extended bit.
constexpr uint8_t kRightShiftScan = 0x36;

}  // namespace

// Looks up the key behind an SDL scancode, as TranslateKey does for native events; null means the
// table has no such key.
const KeyInfo* KeyByScancode(int scancode) {
  // Linear scan in table order; the first entry with a matching scancode wins.
  for (const KeyInfo& key : kKeys) {
    if (key.scancode == scancode) return &key;
  }
  return nullptr;
}

// Matches any of a modifier's three codes, so a sided code such as kRControl answers the same
// entry as kControl; for any other code the result is null.
const ModifierKey* ModifierOf(int vk) {
  for (const ModifierKey& modifier : kModifiers) {
    if (vk == modifier.generic || vk == modifier.left || vk == modifier.right) return &modifier;
  }
  return nullptr;
}

// Used by injection and by TranslateVirtualKey to turn a virtual key into a table entry and so
// into a scancode.
const KeyInfo* KeyByVk(int vk) {
  // The table has no generic modifier entries, so a generic code is swapped for its left code
  // first; KeyByVk(vk::kShift) returns the left Shift entry.
  if (const ModifierKey* modifier = ModifierOf(vk); modifier != nullptr && vk == modifier->generic) {
    vk = modifier->left;
  }
  // First match wins: vk::kReturn appears for both Return and keypad Enter, and the main
  // keyboard's entry comes first, so injection presses Return.
  for (const KeyInfo& key : kKeys) {
    if (key.vk == vk) return &key;
  }
  return nullptr;
}

// Only letters and digits are read from the layout's keycode; any other keycode gives 0, and
// TranslateKey then takes the virtual key from the scancode's table entry.
int VkFromKeycode(int32_t keycode) {
  // SDL reports letters as lowercase characters while virtual keys use uppercase: keycode 'q'
  // gives 'Q'.
  if (keycode >= 'a' && keycode <= 'z') return keycode - 'a' + 'A';
  // SDL keycodes for digits are their characters, which are also their virtual-key codes, so they
  // pass through unchanged.
  if (keycode >= '0' && keycode <= '9') return keycode;
  return 0;
}

// The inverse of VkFromKeycode for table keys, so that a key injected by virtual key goes through
// TranslateKey as a native press would: the 'A' entry yields keycode 'a'.
int32_t KeycodeForKey(const KeyInfo& key) {
  if (key.vk >= 'A' && key.vk <= 'Z') return key.vk - 'A' + 'a';
  if (key.vk >= '0' && key.vk <= '9') return key.vk;
  // Any other key gets the keycode SDL_SCANCODE_TO_KEYCODE builds from its scancode; VkFromKeycode
  // answers 0 for it, so TranslateKey falls back to the scancode's entry and recovers the same vk.
  return SDL_SCANCODE_TO_KEYCODE(key.scancode);
}

// Key messages carry the generic code: kRMenu and kLMenu both become kMenu, and TranslateKey
// compares this result with F10 and uses it to find control characters.
int GenericVk(int vk) {
  const ModifierKey* modifier = ModifierOf(vk);
  return modifier != nullptr ? modifier->generic : vk;
}

// Reverses GenericVk for a received key message, using the lParam fields that KeyLParam packed
// from the table.
int SidedVk(int vk, intptr_t lparam) {
  // Bits 16 to 23 of lParam hold the pc_scan value, as KeyLParam shifts it into place.
  const auto scan = static_cast<uint8_t>((static_cast<uintptr_t>(lparam) >> 16) & 0xFF);
  const bool extended = (static_cast<uintptr_t>(lparam) & msg::kKeyExtended) != 0;
  const ModifierKey* modifier = ModifierOf(vk);
  // Only generic codes are resolved; a code that is already sided, and any non-modifier, comes
  // back as given.
  if (modifier == nullptr || vk != modifier->generic) return vk;
  // Right Ctrl and right Alt are the extended entries of their pairs, so the extended bit picks
  // the side; for Shift it is the scan code: a kShift message whose scan equals kRightShiftScan
  // gives kRShift, any other gives kLShift.
  const bool right = vk == vk::kShift ? scan == kRightShiftScan : extended;
  return right ? modifier->right : modifier->left;
}

}  // namespace plat::win::detail
