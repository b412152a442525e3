/*
 * Passes at most kEventsPerInterval events to the sink in each interval and counts the rest.
 * Admit, Tick and Flush close an interval, and WriteSummary reports the counted events and starts
 * a new interval.
 */
#include "LimitedLog.h"

#include <cstdarg>
#include <cstdio>

#include "ErrorLog.h"
#include "platform/sys/clock.h"

namespace corvant {

LimitedLog::LimitedLog(std::string what)
    : LimitedLog(std::move(what), [] { return plat::sys::TickCount64(); },
                 [](const char* line) { WriteErrorLog(line); }) {}

LimitedLog::LimitedLog(std::string what, Clock clock, Sink sink)
    : what_(std::move(what)), clock_(std::move(clock)), sink_(std::move(sink)) {}

void LimitedLog::WriteSummary(std::uint64_t now) {
  if (suppressed_ > 0) {
    char line[160];
    std::snprintf(line, sizeof line, "%u more %s not logged in %u s.", suppressed_, what_.c_str(),
                  static_cast<unsigned>((now - interval_start_) / 1000));
    sink_(line);
  }
  interval_start_ = now;
  written_ = 0;
  suppressed_ = 0;
}

void LimitedLog::CloseIntervalIfOver(std::uint64_t now) {
  // With nothing written or counted, the interval restarts now, so it begins at the next event.
  if (written_ == 0 && suppressed_ == 0) {
    interval_start_ = now;
    return;
  }
  if (now - interval_start_ >= kIntervalMs) WriteSummary(now);
}

void LimitedLog::Tick() {
  if (suppressed_ == 0 && written_ == 0) return;
  CloseIntervalIfOver(clock_());
}

void LimitedLog::Flush() {
  if (suppressed_ > 0) WriteSummary(clock_());
}

bool LimitedLog::Admit() {
  const std::uint64_t now = clock_();
  CloseIntervalIfOver(now);
  if (written_ < kEventsPerInterval) {
    ++written_;
    return true;
  }
  // The owner is told only at the first left-out event: if the interval began at 1000 and it is
  // now 4000, the summary is due in 7000 ms.
  if (suppressed_++ == 0 && due_) due_(interval_start_ + kIntervalMs - now);
  return false;
}

void LimitedLog::Event(const char* format, ...) {
  if (!Admit()) return;
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  sink_(line);
}

}  // namespace corvant
