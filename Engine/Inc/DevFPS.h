#pragma once
// The frame counter: counts frames and draws the frame rate of the last
// period of just over a second ("%u FPS") at the top-left corner in blue.
#include "TolmTypes.h"

class DevFPS {
 public:
  static constexpr u32 kPeriodMs = 1000;
  static constexpr u32 kColour = 0xFF0000FF;

  DevFPS() = default;

  // Counts one frame; answers the frames of the last finished period.
  u32 GetFPS();
  // Counts a frame and draws the figure (between begin and end of scene).
  void Render();

 private:
  u32 m_dwStart = 0;
  u32 m_dwFrames = 0;
  u32 m_dwLast = 0;
};
