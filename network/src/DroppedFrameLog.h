#pragma once
// The error-log lines of dropped incoming messages, kept within bounds: a
// server that sends thousands of bad frames a second must not fill the disk
// or hold the game up writing lines. The first kLinesPerInterval drops of
// each interval are written as they come; the rest are only counted, and one
// summary line with their number follows when the interval is over.
#include <cstdint>
#include <functional>

namespace corvant {

class DroppedFrameLog {
 public:
  static constexpr std::uint32_t kLinesPerInterval = 20;
  static constexpr std::uint64_t kIntervalMs = 10000;

  using Clock = std::function<std::uint64_t()>;         // milliseconds
  using Sink = std::function<void(const char* line)>;

  // The platform's tick count and the library's error log.
  DroppedFrameLog();
  DroppedFrameLog(Clock clock, Sink sink);

  void Drop(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Writes the summary of an interval that is over; cheap otherwise.
  void Tick();

 private:
  void CloseIntervalIfOver(std::uint64_t now);

  Clock clock_;
  Sink sink_;
  std::uint64_t interval_start_ = 0;
  std::uint32_t written_ = 0;
  std::uint32_t suppressed_ = 0;
};

}  // namespace corvant
