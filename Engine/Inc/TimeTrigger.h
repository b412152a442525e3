#pragma once
// A millisecond interval timer on the system tick count. Ticks are kept at
// 64 bits, so a trigger neither misfires nor stalls when the 32-bit tick
// count wraps.
#include <cstdint>

#include "TolmTypes.h"

class TimeTrigger {
 public:
  // Active, with the interval started now.
  explicit TimeTrigger(u32 intervalMs = 0);

  // Restarts the period now with the new interval.
  void SetInterval(u32 intervalMs);
  // True (and the next period starts) once the interval has passed since the
  // last firing or elapsed-time reading; never while inactive.
  bool IsTimeOver();
  // Milliseconds until the period ends; past the due time the unsigned
  // difference wraps to a very large number.
  u32 TimeUntil() const;
  // Milliseconds since the last firing or reading, which restarts the count
  // (and so delays the next IsTimeOver). 0 while inactive.
  u32 GetElapsedTime();
  // Activating restarts the count from now; the period's start stays.
  void SetActivate(bool active);

 private:
  bool m_bActive = true;
  u32 m_dwInterval = 0;
  std::uint64_t m_qwLast = 0;   // tick count of the last firing or reading
  std::uint64_t m_qwStart = 0;  // tick count of the last firing or SetInterval
};
