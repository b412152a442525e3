#pragma once
// What the window tree and the native layer need from the queue.
#include "platform/win/queue.h"

namespace plat::win::detail {

// The UI thread is the first one to create a window or look at the queue;
// Send from any other thread waits for it.
void ClaimUiThread();
bool OnUiThread();

// Post accepts messages for the window from now on.
void RegisterWindow(WindowHandle window);
// The window is gone: Post refuses it, its queued messages are dropped and
// Sends waiting for it answer 0.
void ForgetWindow(WindowHandle window);

}  // namespace plat::win::detail
