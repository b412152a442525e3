#pragma once
// The two views of the keyboard and mouse buttons: asynchronous (changed as
// input is translated) and synchronous (changed as the loop takes the input
// messages). Either thread may read them.
#include "platform/win/queue.h"

namespace plat::win::detail {

// A key (sided for Shift, Ctrl and Alt; the generic code follows both sides)
// or mouse button went down or up in the asynchronous view.
void SetAsyncKey(int vk, bool down);
bool IsAsyncDown(int vk);
// Brings the synchronous view up to date with a key or mouse-button message
// the loop has just taken; other messages are ignored.
void NoteTakenMessage(const Message& message);

}  // namespace plat::win::detail
