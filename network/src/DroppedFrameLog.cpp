/*
 * Drop and Tick both first close an interval that is over, writing one summary line when drops
 * were suppressed; Drop then writes its line or only counts it. With 25 drops within 3 s, 20 lines
 * are written. The first Drop or Tick at least 10 s after the interval began writes "5 more
 * dropped messages not logged in N s.".
 */
#include "DroppedFrameLog.h"

#include <cstdarg>
#include <cstdio>

#include "ErrorLog.h"
#include "platform/sys/clock.h"

namespace corvant {

DroppedFrameLog::DroppedFrameLog()
    : DroppedFrameLog([] { return plat::sys::TickCount64(); }, [](const char* line) { WriteErrorLog(line); }) {}

DroppedFrameLog::DroppedFrameLog(Clock clock, Sink sink) : clock_(std::move(clock)), sink_(std::move(sink)) {}

void DroppedFrameLog::CloseIntervalIfOver(std::uint64_t now) {
  // With nothing logged yet, the interval restarts here, so it begins at the first drop after a
  // quiet spell.
  if (written_ == 0 && suppressed_ == 0) {
    interval_start_ = now;
    return;
  }
  if (now - interval_start_ < kIntervalMs) return;
  if (suppressed_ > 0) {
    char line[128];
    std::snprintf(line, sizeof line, "%u more dropped messages not logged in %u s.", suppressed_,
                  static_cast<unsigned>((now - interval_start_) / 1000));
    sink_(line);
  }
  interval_start_ = now;
  written_ = 0;
  suppressed_ = 0;
}

void DroppedFrameLog::Tick() {
  if (suppressed_ == 0 && written_ == 0) return;
  CloseIntervalIfOver(clock_());
}

void DroppedFrameLog::Drop(const char* format, ...) {
  CloseIntervalIfOver(clock_());
  if (written_ >= kLinesPerInterval) {
    ++suppressed_;
    return;
  }
  ++written_;
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  sink_(line);
}

}  // namespace corvant
