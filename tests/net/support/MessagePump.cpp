/*
 * Runs this thread's message loop until `done` holds or `limit_ms` passes, and answers whether
 * `done` held. `done` is checked before the first wait, and a window with a 10 ms timer (id 1)
 * keeps each wait short; both are removed before returning.
 */
#include "MessagePump.h"

#include "platform/sys/clock.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"

namespace corvant::testing {

bool PumpUntil(const std::function<bool()>& done, std::uint32_t limit_ms) {
  namespace win = plat::win;
  win::WindowDesc desc;
  const win::WindowHandle heartbeat = win::CreateWindow(desc);
  win::SetTimer(heartbeat, 1, 10);
  const std::uint64_t deadline = plat::sys::TickCount64() + limit_ms;
  bool held = done();
  while (!held && plat::sys::TickCount64() < deadline) {
    win::Message message;
    if (!win::GetMessage(&message)) {
      win::PostQuit(static_cast<int>(message.wparam));  // for the loop that owns it
      break;
    }
    win::Dispatch(message);
    held = done();
  }
  win::KillTimer(heartbeat, 1);
  win::DestroyWindow(heartbeat);
  return held;
}

}  // namespace corvant::testing
