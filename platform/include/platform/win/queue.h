#pragma once
// The message queue and loop. Messages come from Post, from native input
// (translated to key, character and mouse messages), from paint requests
// (window.h), from timers and from the quit request. Order: posted and input
// messages first in arrival order, then a pending quit, then kPaint, then due
// timers.
#include <cstdint>
#include <functional>

#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::win {

struct Message {
  WindowHandle window = nullptr;
  uint32_t id = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
  uint32_t time = 0;  // TickCount when it was queued
  Point cursor;       // screen position of the cursor when it was queued
};

// Safe from any thread. A null window makes a message for the loop itself
// (GetMessage answers it; Dispatch drops it). False for a stale window.
PLATFORM_API bool Post(WindowHandle window, uint32_t id, uintptr_t wparam, intptr_t lparam);
// Calls the window's handler now and answers its result (0 for a stale window).
// From another thread the call waits until the UI thread's loop runs it.
PLATFORM_API intptr_t Send(WindowHandle window, uint32_t id, uintptr_t wparam, intptr_t lparam);
// The loop's next GetMessage answers kQuit with this code once the messages
// already posted have been taken.
PLATFORM_API void PostQuit(int exit_code);

// Waits for a message; false when it is kQuit (message->wparam holds the code).
PLATFORM_API bool GetMessage(Message* message);
// Like GetMessage without waiting; false when nothing is there. With remove
// false the message stays queued. A pending quit is answered as kQuit.
PLATFORM_API bool PeekMessage(Message* message, bool remove);
// Hands the message to its window's handler.
PLATFORM_API intptr_t Dispatch(const Message& message);
// Runs GetMessage and Dispatch until kQuit; answers the quit code.
PLATFORM_API int RunMessageLoop();

// Sources the loop polls while it waits (socket events, for one). `poll` runs
// on the UI thread each time the loop looks for work and may Post messages;
// the answer is how long the source can wait in milliseconds (0: it has work
// pending). Answers an id for RemoveLoopSource.
using LoopSource = std::function<uint32_t()>;
PLATFORM_API int AddLoopSource(LoopSource poll);
PLATFORM_API void RemoveLoopSource(int id);

// Timers post kTimer (wParam: the id) to their window when due; a timer that is
// due while its kTimer is still unanswered does not queue a second one. Setting
// an existing id restarts it with the new interval. Intervals below 10 ms count
// as 10 ms, so that a timer cannot keep the loop from ever going idle.
PLATFORM_API bool SetTimer(WindowHandle window, uintptr_t id, uint32_t interval_ms);
PLATFORM_API bool KillTimer(WindowHandle window, uintptr_t id);

}  // namespace plat::win
