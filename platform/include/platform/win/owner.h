#pragma once
// Owned top-level windows (a modal dialog and the window it froze): the
// desktop keeps an owned window above its owner (a transient window on X11,
// set before it first shows), and while the owner is disabled, activating it,
// the desktop focusing it or a click on it raise and activate the enabled
// window it owns instead.
#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::win {

// False for a stale handle or a child window; an owner given as a child
// stands for its top-level window; null removes the owner.
PLATFORM_API bool SetOwner(WindowHandle top_level, WindowHandle owner);
PLATFORM_API WindowHandle GetOwner(WindowHandle top_level);

}  // namespace plat::win
