// Real and fake clocks.
#include "platform/sys/clock.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace plat::sys {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The first call fixes the start, and every later tick and counter reading is measured from it.
const SteadyClock::time_point& ProcessStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}

// Touch the start point while the library loads so ticks count from there.
[[maybe_unused]] const bool kStartTaken = (ProcessStart(), true);

std::atomic<bool> g_fake{false};
std::atomic<uint64_t> g_fake_ms{0};
// The fake wall clock is g_fake_unix_base seconds when the fake tick was g_fake_start_ms.
std::atomic<int64_t> g_fake_unix_base{0};
std::atomic<uint64_t> g_fake_start_ms{0};

// Fake ticks since UseFakeClock are added to the base. For example, UseFakeClock(5000, 100)
// followed by AdvanceFakeClock(2500) gives 100 * 1000 + 2500 = 102500 ms, which UnixTime turns
// into 102.
int64_t FakeUnixMilliseconds() {
  uint64_t elapsed = g_fake_ms.load() - g_fake_start_ms.load();
  return g_fake_unix_base.load() * 1000 + static_cast<int64_t>(elapsed);
}

}  // namespace

uint64_t TickCount64() {
  if (g_fake.load()) return g_fake_ms.load();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - ProcessStart()).count());
}

// Keeps only the low 32 bits, so the value wraps to 0 after 2^32 ms, which is about 49.7 days.
uint32_t TickCount() { return static_cast<uint32_t>(TickCount64()); }

int64_t PerformanceCounter() {
  // The fake counter is in microseconds and the real one in nanoseconds; PerformanceFrequency
  // matches each, so counter divided by frequency is seconds either way.
  if (g_fake.load()) return static_cast<int64_t>(g_fake_ms.load()) * 1000;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - ProcessStart()).count();
}

int64_t PerformanceFrequency() { return g_fake.load() ? 1000000 : 1000000000; }

int64_t UnixTime() {
  if (g_fake.load()) return FakeUnixMilliseconds() / 1000;
  return static_cast<int64_t>(::time(nullptr));
}

LocalTime GetLocalTime() {
  struct tm parts {};
  int millisecond = 0;
  // The fake time is broken down with gmtime_r, so it is UTC, while the real branch uses the local
  // time zone.
  if (g_fake.load()) {
    int64_t ms = FakeUnixMilliseconds();
    time_t seconds = static_cast<time_t>(ms / 1000);
    millisecond = static_cast<int>(ms % 1000);
    ::gmtime_r(&seconds, &parts);
  } else {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    millisecond = static_cast<int>(now.tv_nsec / 1000000);
    ::localtime_r(&now.tv_sec, &parts);
  }
  LocalTime t;
  t.year = parts.tm_year + 1900;
  t.month = parts.tm_mon + 1;
  t.day = parts.tm_mday;
  t.day_of_week = parts.tm_wday;
  t.hour = parts.tm_hour;
  t.minute = parts.tm_min;
  t.second = parts.tm_sec;
  t.millisecond = millisecond;
  return t;
}

void Sleep(uint32_t milliseconds) {
  // Under the fake clock, Sleep moves time forward at once, so code that waits for a duration
  // finishes without waiting in real time.
  if (g_fake.load()) {
    AdvanceFakeClock(milliseconds);
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The values are stored before the flag, so a reader that sees g_fake set also sees the new tick
// and base.
void UseFakeClock(uint64_t tick_ms, int64_t unix_seconds) {
  g_fake_ms.store(tick_ms);
  g_fake_start_ms.store(tick_ms);
  g_fake_unix_base.store(unix_seconds);
  g_fake.store(true);
}

void UseRealClock() { g_fake.store(false); }

bool IsFakeClock() { return g_fake.load(); }

void AdvanceFakeClock(uint64_t milliseconds) { g_fake_ms.fetch_add(milliseconds); }

}  // namespace plat::sys
