#pragma once
// Clocks: a millisecond tick, a high-resolution counter and the local time,
// all of which tests can replace with a fake clock that moves only when told.
#include <cstdint>

#include "platform/export.h"

namespace plat::sys {

struct LocalTime {
  int year = 0;
  int month = 0;        // 1-12
  int day = 0;          // 1-31
  int day_of_week = 0;  // 0 = Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Milliseconds since the process started (or the fake clock's value). The
// 32-bit form wraps after 49.7 days as callers written for it expect.
PLATFORM_API uint32_t TickCount();
PLATFORM_API uint64_t TickCount64();

PLATFORM_API int64_t PerformanceCounter();
PLATFORM_API int64_t PerformanceFrequency();  // counts per second

PLATFORM_API LocalTime GetLocalTime();
PLATFORM_API int64_t UnixTime();  // seconds

// Sleeps on the real clock; on the fake clock it advances the fake time instead.
PLATFORM_API void Sleep(uint32_t milliseconds);

// The fake clock: TickCount starts at `tick_ms`, the wall clock at `unix_seconds`
// (reported by GetLocalTime as if the local zone were UTC, so tests are
// independent of the machine's zone). The performance counter runs in
// microseconds of fake time.
PLATFORM_API void UseFakeClock(uint64_t tick_ms, int64_t unix_seconds);
PLATFORM_API void UseRealClock();
PLATFORM_API bool IsFakeClock();
PLATFORM_API void AdvanceFakeClock(uint64_t milliseconds);

}  // namespace plat::sys
