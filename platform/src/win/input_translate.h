#pragma once
// The translation of keyboard, text and mouse input into window messages,
// shared by native events and the injection functions.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/window.h"

namespace plat::win::detail {

// Where GetCursorPos says the pointer is.
void SetCursorScreenPos(Point screen);
// Where GetDesktopPointerPos says the desktop's pointer is.
void SetDesktopPointerScreenPos(Point screen);

// A key went down (repeat: held and repeating) or up. scancode: SDL_Scancode;
// keycode: the layout's SDL_Keycode, which names letters and digits.
void TranslateKey(int scancode, int32_t keycode, bool down, bool repeat);
// The same for a virtual key (through the key table); false when the table
// has no key for it.
bool TranslateVirtualKey(int vk, bool down);
// Committed text: kChar per code page 949 byte; any composition ends.
void TranslateText(std::string_view utf8);
const std::string& CompositionText();
// Text being composed: kept for GetCompositionText, kImeComposition posted.
void TranslateComposition(std::string_view utf8);
// Points are in `top_level`'s client area.
void TranslateMouseMove(WindowHandle top_level, Point point);
void TranslateMouseButton(WindowHandle top_level, Point point, int button_vk, bool down, int clicks);
void TranslateMouseWheel(WindowHandle top_level, Point point, int delta);
// Posts the release of every key held, for when the keyboard goes elsewhere.
void ReleaseHeldKeys();

}  // namespace plat::win::detail
