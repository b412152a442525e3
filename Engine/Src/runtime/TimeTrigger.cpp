/*
 * An interval timer runs over the 64-bit millisecond tick count. IsTimeOver fires once the
 * interval has passed since the last firing or activation, then starts over. While inactive, it
 * and GetElapsedTime report nothing.
 */
#include "TimeTrigger.h"

#include <cstdint>

#include "platform/sys/clock.h"

namespace {
std::uint64_t TickNow() { return plat::sys::TickCount64(); }
}  // namespace

TimeTrigger::TimeTrigger(u32 intervalMs) { SetInterval(intervalMs); }

void TimeTrigger::SetInterval(u32 intervalMs) {
  m_qwLast = m_qwStart = TickNow();
  m_dwInterval = intervalMs;
}

bool TimeTrigger::IsTimeOver() {
  if (!m_bActive) return false;
  const std::uint64_t now = TickNow();
  // The unsigned difference is the time since the last mark.
  if (now - m_qwLast < m_dwInterval) return false;
  m_qwLast = m_qwStart = now;
  return true;
}

u32 TimeTrigger::TimeUntil() const {
  return static_cast<u32>(m_qwStart + m_dwInterval - TickNow());
}

u32 TimeTrigger::GetElapsedTime() {
  if (!m_bActive) return 0;
  const std::uint64_t now = TickNow();
  const std::uint64_t elapsed = now - m_qwLast;
  m_qwLast = now;
  // Spans longer than a u32 can hold read as UINT32_MAX.
  return elapsed > UINT32_MAX ? UINT32_MAX : static_cast<u32>(elapsed);
}

void TimeTrigger::SetActivate(bool active) {
  m_bActive = active;
  // Activating restarts the measurement, so time spent inactive is not counted.
  if (active) m_qwLast = TickNow();
}
