#pragma once
// Full screen: a device that takes the whole screen switches the screen to
// its picture's size, as a change of the display's mode does. The desktop
// keeps its own size: the window's desktop window covers it, the present
// scales the picture over it (FitPicture, with bars where the aspects
// differ), and the desktop's pointer is read back through the same fit.
// Above the platform the screen is the picture's size, and the window that
// covers it gets its mouse points in the picture.
#include "platform/export.h"
#include "platform/win/window.h"
#include "win/picture_fit.h"

struct SDL_Window;

namespace plat::win {

// From now on the screen is `picture` large (GetScreenRect) and the
// top-level window's desktop window covers the desktop: made so when it is
// first needed, or made again where the driver cannot resize a drawing
// surface (no display). One window at a time: a second call hands the
// screen to the last.
PLATFORM_API void EnterFullScreen(WindowHandle top_level, Extent picture);
// The screen and the window are the desktop's again (the window back at its
// own rectangle); nothing when the window does not hold the screen.
PLATFORM_API void LeaveFullScreen(WindowHandle top_level);

namespace detail {

// True while the window holds the screen (and still exists).
bool IsFullScreen(WindowHandle top_level);
// The screen while a window holds it; false otherwise.
bool FullScreenRect(Rect* screen);
// Makes the window's existing desktop window cover the desktop.
void CoverDesktop(SDL_Window* native);
// The client point of a top-level window under a point of its desktop
// window: the same point, or full screen the picture's point shown there.
Point DesktopToClient(WindowHandle top_level, Point desktop_point);
// Moves the desktop's pointer where the screen shows this point.
void WarpDesktopPointer(Point screen);

}  // namespace detail
}  // namespace plat::win
