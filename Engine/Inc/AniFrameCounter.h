#pragma once
// Turns the seconds since a motion started into a frame number and a count
// of completed loops. The frame follows absolute time since the last reset,
// so no rounding accumulates from frame to frame.
#include "IEntity.h"
#include "TolmTypes.h"

// The creation record of AniFrameCounter::Create.
struct _AniFrameCounterDesc {
  u32 dwTotal = 0;
  float fRate = 30.0f;
};

class AniFrameCounter : public IEntity {
 public:
  AniFrameCounter() = default;
  // Takes total and rate from a _AniFrameCounterDesc; frame, time and loops stay.
  bool Create(void* param) override;
  // Reset with the current total and rate.
  void Reset() override;
  virtual ~AniFrameCounter();

  void Reset(unsigned total, float rate);
  // Adds the seconds and answers the frame. A counter of no frames stays at
  // frame 0; time never runs back before the reset.
  unsigned UpdateFrame(float seconds);
  // False (nothing changed) for a frame not below the total.
  bool SetFrame(unsigned frame);

  unsigned GetFrame() const { return m_dwFrame; }
  unsigned GetTotalFrame() const { return m_dwTotal; }
  unsigned GetLoopCount() const { return m_dwLoops; }
  float GetElapsedTime() const { return m_fElapsed; }
  float GetRate() const { return m_fRate; }
  bool IsLastFrame() const { return m_dwTotal != 0 && m_dwFrame == m_dwTotal - 1; }

 private:
  u32 m_dwFrame = 0;
  u32 m_dwTotal = 0;
  float m_fRate = 30.0f;
  float m_fElapsed = 0.0f;
  u32 m_dwLoops = 0;
};
