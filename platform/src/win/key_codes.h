#pragma once
// Native keys and virtual-key codes: the one table that relates SDL scancodes,
// virtual keys, the PC scan codes key messages carry, and the characters a US
// layout types.
#include <cstdint>

namespace plat::win::detail {

struct KeyInfo {
  int scancode;      // SDL_Scancode
  int vk;            // sided for Shift, Ctrl and Alt
  uint8_t pc_scan;   // set-1 make code, as key messages report it
  bool extended;     // the E0-prefixed keys
  char normal;       // typed character, 0 for none
  char shifted;
};

const KeyInfo* KeyByScancode(int scancode);
// The first key with that virtual-key code; the generic Shift, Ctrl and Alt
// answer their left key.
const KeyInfo* KeyByVk(int vk);
// Letters and digits are named by the layout's key code; 0 for other keys.
int VkFromKeycode(int32_t keycode);
// The native key code a key of the table produces on a US layout.
int32_t KeycodeForKey(const KeyInfo& key);

// Shift, Ctrl and Alt: one generic code and a code for each side.
struct ModifierKey {
  int generic;
  int left;
  int right;
};
// The modifier that has `vk` as its generic or sided code; null for other keys.
const ModifierKey* ModifierOf(int vk);

// kLShift/kRShift -> kShift and so on; other codes unchanged.
int GenericVk(int vk);
// The sided code behind a generic Shift, Ctrl or Alt, read from a key
// message's lParam (scan code and extended bit); other codes unchanged.
int SidedVk(int vk, intptr_t lparam);

}  // namespace plat::win::detail
