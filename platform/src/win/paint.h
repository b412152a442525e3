#pragma once
// The paint requests of top-level windows, for the queue's own use.
#include "platform/win/queue.h"

namespace plat::win::detail {

// A kPaint for a visible top-level window that waits for one; with `remove`
// the window counts as painted. False when none waits.
bool TakePendingPaint(Message* message, bool remove);
// Invalidates the top-level window of a child window that changed its look;
// nothing for a top-level window (its desktop side repaints it).
void InvalidateChildChange(WindowHandle window);

}  // namespace plat::win::detail
