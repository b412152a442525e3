/*
 * A single stopwatch counts ticks of the performance counter, or of the millisecond tick count
 * when no frequency is reported. Create must run first, since it picks the clock and the tick
 * rate. App time is measured from m_llBaseTime. Stop freezes Current at the stop time, and Start
 * shifts the base by the paused span, so app time leaves pauses out. Elapsed time is the span
 * between successive GetElapsedtime calls.
 */
#include "SvrTimer.h"

#include "Kernel.h"
#include "platform/sys/clock.h"

namespace {
SvrTimer g_SvrTimer;

constexpr std::int64_t kMillisecondsPerSecond = 1000;
}  // namespace

SvrTimer* SvrTimer::GetInst() { return &g_SvrTimer; }

SvrTimer::SvrTimer() { m_strName = "SvrTimer"; }

SvrTimer::~SvrTimer() = default;

bool SvrTimer::Create(void*) {
  Kernel::Log("[SvrTimer] created.", false);
  const std::int64_t frequency = plat::sys::PerformanceFrequency();
  m_bUsingQPF = frequency > 0;
  if (m_bUsingQPF) {
    m_llTicksPerSec = frequency;
    Kernel::Log(" + QueryPerformanceFrequency() Selected.", false);
  } else {
    m_llTicksPerSec = kMillisecondsPerSecond;
    Kernel::Log(" + timeGetTime() Selected.", false);
  }
  m_bTimerStopped = false;
  m_llStopTime = m_llLastElapsedTime = m_llBaseTime = 0;
  return true;
}

void SvrTimer::Destroy() { Kernel::Log("[SvrTimer] destroyed.", false); }

std::int64_t SvrTimer::Now() const {
  if (m_bUsingQPF) return plat::sys::PerformanceCounter();
  return static_cast<std::int64_t>(plat::sys::TickCount64());
}

std::int64_t SvrTimer::Current() const { return m_bTimerStopped ? m_llStopTime : Now(); }

double SvrTimer::ToSeconds(std::int64_t ticks) const {
  // For example, 3000 ticks at 1000 per second give 3.0 seconds.
  return static_cast<double>(ticks) / static_cast<double>(m_llTicksPerSec);
}

void SvrTimer::Reset() { m_llBaseTime = m_llLastElapsedTime = Current(); }

void SvrTimer::Start() {
  const std::int64_t now = Now();
  // For example, a stop at tick 500 and a restart at 800 move the base by 300, so app time resumes
  // where it stopped.
  if (m_bTimerStopped) m_llBaseTime += now - m_llStopTime;
  m_bTimerStopped = false;
  m_llStopTime = 0;
  m_llLastElapsedTime = now;
}

void SvrTimer::Stop() {
  m_llStopTime = Current();
  m_bTimerStopped = true;
  // With the millisecond clock the span up to the stop still reaches the next
  // elapsed reading.
  if (m_bUsingQPF) m_llLastElapsedTime = m_llStopTime;
}

void SvrTimer::Advance() {
  // Advance steps a stopped clock by a tenth of a second, which is 100 ticks on the millisecond
  // clock, and does nothing while running.
  if (m_bTimerStopped) m_llStopTime += m_llTicksPerSec / 10;
}

// Absolute time ignores Stop and the base.
float SvrTimer::GetAbsolutetime() const { return static_cast<float>(ToSeconds(Now())); }

float SvrTimer::GetApptime() const {
  return static_cast<float>(ToSeconds(Current() - m_llBaseTime));
}

float SvrTimer::GetElapsedtime() {
  const std::int64_t current = Current();
  const double elapsed = ToSeconds(current - m_llLastElapsedTime);
  m_llLastElapsedTime = current;
  return static_cast<float>(elapsed);
}
