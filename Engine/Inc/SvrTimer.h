#pragma once
// Server 8: the engine's clock, in seconds. Application time can be stopped
// (the game stops it while it loads a logic module) so that the stopped span
// counts neither in application time nor in the next elapsed time.
//
// Everything is kept in 64-bit counter ticks: the high-resolution counter
// runs at up to a billion ticks a second and would wrap a 32-bit value within
// seconds.
#include <cstdint>

#include "SvrBase.h"

class SvrTimer : public SvrBase {
 public:
  static SvrTimer* GetInst();

  SvrTimer();
  ~SvrTimer() override;

  // Chooses the performance counter, or the millisecond tick count when the
  // platform has none, and clears the times; it does not start a new epoch
  // (application time counts from the clock's zero until Reset).
  bool Create(void* param) override;
  void Destroy() override;
  // Application time becomes 0 at the current moment (the stop moment while
  // stopped; a stopped clock stays stopped).
  void Reset() override;

  // Resumes a stopped clock without counting the stopped span, and restarts
  // the elapsed-time count from now in any case.
  void Start();
  void Stop();
  // Moves a stopped clock on by a tenth of a second; a running clock is left alone.
  void Advance();

  // Seconds on the clock itself, stopped or not.
  float GetAbsolutetime() const;
  // Seconds of application time.
  float GetApptime() const;
  // Seconds since the previous reading; the current moment becomes the next
  // reading's start. 0 after the first reading while stopped.
  float GetElapsedtime();

  bool UsesPerformanceCounter() const { return m_bUsingQPF; }
  bool IsStopped() const { return m_bTimerStopped; }

 private:
  std::int64_t Now() const;
  // The stop moment while stopped, else now.
  std::int64_t Current() const;
  double ToSeconds(std::int64_t ticks) const;

  bool m_bUsingQPF = false;
  std::int64_t m_llTicksPerSec = 1000;
  // A flag of its own: a counter can legitimately read 0 at the stop moment.
  bool m_bTimerStopped = false;
  std::int64_t m_llStopTime = 0;
  std::int64_t m_llLastElapsedTime = 0;
  std::int64_t m_llBaseTime = 0;
};
