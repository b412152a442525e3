#pragma once
// Keyboard and mouse state, and the injection functions tests use in place of
// a person. Injected input goes through the same translation as native input.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::win {

// State of a key as of the input messages the loop has taken so far: bit 15
// (the value is negative) when down, bit 0 toggled by each press.
PLATFORM_API int16_t GetKeyState(int vk);
// State of the key now: bit 15 when down, bit 0 when it was pressed since the
// previous asynchronous query of that key.
PLATFORM_API int16_t GetAsyncKeyState(int vk);
// Forgets every key's state (both views), as if nothing were held.
PLATFORM_API void ClearKeyboardState();

// The cursor on the screen.
PLATFORM_API Point GetCursorPos();
// Puts the pointer at a point of the screen: GetCursorPos and
// GetDesktopPointerPos (pointer.h) answer it from now on, and on a display the
// desktop's pointer moves where the screen shows that point. A point where
// both already are changes nothing.
PLATFORM_API void SetCursorPos(Point screen);

// As if the person pressed or released the key (a virtual-key code, mouse
// buttons excluded): the asynchronous state changes now, the key message goes
// to the focused window (or the active top-level window), and a press of a key
// that types a character is followed by kChar.
PLATFORM_API void InjectKey(int vk, bool down);
// As if the person typed this UTF-8 text (kChar messages in code page 949 bytes).
PLATFORM_API void InjectText(std::string_view utf8);
// The text an input method is composing, in code page 949 (empty when none);
// committed text arrives as kChar and ends the composition.
PLATFORM_API std::string GetCompositionText();
// As if an input method showed this UTF-8 text as being composed (kImeComposition).
PLATFORM_API void InjectComposition(std::string_view utf8);
// As if the mouse moved to a point in `top_level`'s client area.
PLATFORM_API void InjectMouseMove(WindowHandle top_level, Point client_point);
// button: vk::kLButton, vk::kRButton or vk::kMButton; clicks: 2 for the second
// press of a double click.
PLATFORM_API void InjectMouseButton(WindowHandle top_level, Point client_point, int button,
                                    bool down, int clicks = 1);
// delta in notches times msg::kWheelDelta, positive away from the person.
PLATFORM_API void InjectMouseWheel(WindowHandle top_level, Point client_point, int delta);

}  // namespace plat::win
