#pragma once
// Error-log lines of one kind kept within bounds: a server that sends
// thousands of bad frames a second, or a socket that refuses every send, must
// not fill the disk or hold the game up writing lines. The first
// kEventsPerInterval events of each interval are written as they come (an
// event may take several lines); the rest are only counted, and one summary
// line with their number follows once the interval is over: at the next
// event or Tick after it, at the due time the owner is told of, or at Flush.
#include <cstdint>
#include <functional>
#include <string>

namespace corvant {

class LimitedLog {
 public:
  static constexpr std::uint32_t kEventsPerInterval = 20;
  static constexpr std::uint64_t kIntervalMs = 10000;

  using Clock = std::function<std::uint64_t()>;  // milliseconds
  using Sink = std::function<void(const char* line)>;
  // Told, once an interval has left an event out, how many milliseconds on
  // its summary is due.
  using SummaryDue = std::function<void(std::uint64_t in_ms)>;

  // `what` names the events in the summary: "<n> more <what> not logged in <s> s.".
  // The platform's tick count and the library's error log.
  explicit LimitedLog(std::string what);
  LimitedLog(std::string what, Clock clock, Sink sink);

  void SetSummaryDue(SummaryDue due) { due_ = std::move(due); }

  // Whether an event's lines may be written now; false when it is only counted.
  bool Admit();
  // A line of an admitted event.
  void Write(const char* line) { sink_(line); }
  // A one-line event: admitted and written, or counted.
  void Event(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Writes the summary of an interval that is over; cheap otherwise.
  void Tick();
  // Writes the summary of the interval so far, over or not (at exit).
  void Flush();
  // Events are left out and their summary is not written yet.
  bool HasSummaryPending() const { return suppressed_ > 0; }

 private:
  void CloseIntervalIfOver(std::uint64_t now);
  void WriteSummary(std::uint64_t now);

  std::string what_;
  Clock clock_;
  Sink sink_;
  SummaryDue due_;
  std::uint64_t interval_start_ = 0;
  std::uint32_t written_ = 0;
  std::uint32_t suppressed_ = 0;
};

}  // namespace corvant
