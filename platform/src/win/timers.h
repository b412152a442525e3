#pragma once
// Window timers, synthesized into kTimer messages when the loop finds nothing
// else to do.
#include <cstdint>

#include "platform/win/queue.h"

namespace plat::win::detail {

// The earliest due timer as a kTimer message; with `remove` its next period
// starts now. False when none is due.
bool TakeDueTimer(Message* message, bool remove);
// Milliseconds until the next timer is due (0 when one is), -1 without timers.
int64_t MillisecondsToNextTimer();
void KillTimersOf(WindowHandle window);

}  // namespace plat::win::detail
