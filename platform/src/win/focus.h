#pragma once
// Activation, keyboard focus and mouse capture, for the tree's own use.
#include "platform/win/window.h"

namespace plat::win::detail {

// Makes a top-level window the active one (kActivate to the old and the new,
// focus moves into it); null leaves no window active and no focus.
void ActivateTopLevel(WindowHandle top_level);
// What a window that goes away or stops taking input gives up, when it or one
// of its descendants holds it.
enum InputHold : unsigned {
  kHoldFocus = 1,
  kHoldCapture = 2,
  kHoldActivation = 4,  // passes to the topmost other visible top-level window
};
void ReleaseInputHeldBy(WindowHandle window, unsigned holds);
// Where key and character messages go: the focus, else the active window
// while it is enabled.
WindowHandle KeyboardTarget();

}  // namespace plat::win::detail
