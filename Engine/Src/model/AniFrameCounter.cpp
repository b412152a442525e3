/*
 * Turns accumulated seconds into a frame number within a looping animation of m_dwTotal frames at
 * m_fRate frames per second, and also counts completed loops.
 */
#include "AniFrameCounter.h"

#include <cmath>
#include <limits>

AniFrameCounter::~AniFrameCounter() = default;

bool AniFrameCounter::Create(void* param) {
  // A null descriptor keeps the current total and rate.
  if (param != nullptr) {
    const auto* desc = static_cast<const _AniFrameCounterDesc*>(param);
    m_dwTotal = desc->dwTotal;
    m_fRate = desc->fRate;
  }
  return true;
}

void AniFrameCounter::Reset() { Reset(m_dwTotal, m_fRate); }

void AniFrameCounter::Reset(unsigned total, float rate) {
  m_dwFrame = 0;
  m_dwLoops = 0;
  m_fElapsed = 0.0f;
  m_dwTotal = total;
  m_fRate = rate;
}

unsigned AniFrameCounter::UpdateFrame(float seconds) {
  m_fElapsed += seconds;
  // Truncated towards zero and held to what a frame number can count: time
  // before the reset (or not a number) is frame 0.
  const double frames = std::floor(static_cast<double>(m_fElapsed * m_fRate));
  const double limit = std::numeric_limits<u32>::max();
  const u32 n = !(frames > 0.0) ? 0u : frames >= limit ? std::numeric_limits<u32>::max() : static_cast<u32>(frames);
  // With no frames to wrap over, both the frame and the loop count stay 0.
  if (m_dwTotal == 0) {
    m_dwFrame = 0;
    m_dwLoops = 0;
    return 0;
  }
  // For example, 2.5 s at 30 fps is 75 frames; with 20 frames per loop that is frame 15 of loop 3.
  m_dwFrame = n % m_dwTotal;
  m_dwLoops = n / m_dwTotal;
  return m_dwFrame;
}

bool AniFrameCounter::SetFrame(unsigned frame) {
  if (frame >= m_dwTotal) return false;
  m_dwFrame = frame;
  m_dwLoops = 0;
  // Elapsed time is set back to where that frame starts, so the next UpdateFrame continues from
  // it: frame 15 at 30 fps is 0.5 s.
  m_fElapsed = m_fRate != 0.0f ? static_cast<float>(frame) / m_fRate : 0.0f;
  return true;
}
