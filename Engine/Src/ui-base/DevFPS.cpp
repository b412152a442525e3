/*
 * Counts calls to GetFPS and, once more than kPeriodMs ticks have passed, reports the finished
 * period's count; Render draws that number at the screen's top-left.
 */
#include "DevFPS.h"

#include "Font.h"
#include "StrHelpers.h"
#include "platform/sys/clock.h"

u32 DevFPS::GetFPS() {
  ++m_dwFrames;
  const u32 now = plat::sys::TickCount();
  // Unsigned subtraction keeps the elapsed time right across a wrap of the tick counter.
  if (now - m_dwStart <= kPeriodMs) return m_dwLast;
  m_dwLast = m_dwFrames;
  m_dwStart = now;
  m_dwFrames = 0;
  return m_dwLast;
}

void DevFPS::Render() {
  const std::string text = Tolm::MakeFS("%u FPS", GetFPS());
  Font::GetInst()->Render(0.0f, 0.0f, kColour, text.c_str());
}
