#pragma once
// The desktop's own pointer over the program's windows: the arrow, the wait
// pointer while the program is busy, or none at all, so that a picture the
// program shows itself (the 3D device's cursor) is the only one. A choice
// holds until the next one; showing the device's cursor makes it the
// pointer again whatever was chosen here.
#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::win {

enum class SystemPointer { kArrow, kWait, kNone };

PLATFORM_API void SetSystemPointer(SystemPointer pointer);
// The last choice (kArrow before any).
PLATFORM_API SystemPointer GetSystemPointer();

// Where the desktop's own pointer is, as a point of the screen: where the
// person's mouse last put it, or SetCursorPos (input.h) placed it. Input
// injected in the person's place moves only what GetCursorPos answers.
PLATFORM_API Point GetDesktopPointerPos();

}  // namespace plat::win
