// SetTimer/KillTimer and the synthesis of due kTimer messages on TickCount64.
#include "win/timers.h"

#include <algorithm>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "win/window_table.h"

namespace plat::win {
namespace {

// Shorter intervals would keep the loop from ever going idle.
constexpr uint32_t kMinimumInterval = 10;

// At most one timer per window and id pair. `due` is an absolute TickCount64 value in
// milliseconds.
struct Timer {
  WindowHandle window = nullptr;
  uintptr_t id = 0;
  uint32_t interval = 0;
  uint64_t due = 0;
};

std::vector<Timer>& TheTimers() {
  // Allocated once and never freed, so the list is still usable during static destruction.
  static auto* timers = new std::vector<Timer>;
  return *timers;
}

std::vector<Timer>::iterator FindTimer(WindowHandle window, uintptr_t id) {
  auto& timers = TheTimers();
  return std::find_if(timers.begin(), timers.end(),
                      [&](const Timer& t) { return t.window == window && t.id == id; });
}

}  // namespace

bool SetTimer(WindowHandle window, uintptr_t id, uint32_t interval_ms) {
  const detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr || record->destroying) return false;
  // Requests below the floor are raised, so SetTimer(w, 1, 0) fires every 10 ms.
  const uint32_t interval = std::max(interval_ms, kMinimumInterval);
  const uint64_t due = sys::TickCount64() + interval;
  // Setting an existing pair replaces its interval and restarts its period from now, instead of
  // adding a second timer.
  auto it = FindTimer(window, id);
  if (it != TheTimers().end()) {
    it->interval = interval;
    it->due = due;
  } else {
    TheTimers().push_back(Timer{window, id, interval, due});
  }
  return true;
}

// No window check: this works on any handle, and returns false only when no such timer exists.
bool KillTimer(WindowHandle window, uintptr_t id) {
  auto it = FindTimer(window, id);
  if (it == TheTimers().end()) return false;
  TheTimers().erase(it);
  return true;
}

namespace detail {

bool TakeDueTimer(Message* message, bool remove) {
  const uint64_t now = sys::TickCount64();
  auto& timers = TheTimers();
  auto earliest = timers.end();
  for (auto it = timers.begin(); it != timers.end(); ++it) {
    // Strict < means that among timers with equal due times, the first one in the list wins.
    if (it->due <= now && (earliest == timers.end() || it->due < earliest->due)) earliest = it;
  }
  if (earliest == timers.end()) return false;
  *message = Message{earliest->window, msg::kTimer, earliest->id, 0,
                     static_cast<uint32_t>(now), GetCursorPos()};
  // The next period counts from now, not from the old due time, so a late timer fires once rather
  // than catching up. Example: interval 100, due 1000, taken at 1250, so the next due is 1350.
  if (remove) earliest->due = now + earliest->interval;
  return true;
}

int64_t MillisecondsToNextTimer() {
  const auto& timers = TheTimers();
  if (timers.empty()) return -1;
  const uint64_t now = sys::TickCount64();
  uint64_t next = UINT64_MAX;
  for (const Timer& timer : timers) next = std::min(next, timer.due);
  // An overdue timer gives 0. Otherwise the gap is returned; for example, next due 1200 at now
  // 1150 gives 50.
  return next <= now ? 0 : static_cast<int64_t>(next - now);
}

// Run when a window is erased, so that no kTimer is ever made for a stale handle.
void KillTimersOf(WindowHandle window) {
  auto& timers = TheTimers();
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return t.window == window; }),
               timers.end());
}

}  // namespace detail
}  // namespace plat::win
