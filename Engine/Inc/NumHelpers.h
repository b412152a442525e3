#pragma once
// Number helpers of the engine: its random integers, the polar angle, a
// point-in-square test.

namespace Tolm {

// Single-precision angles, so results match the stored and compared values.
inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kThreeHalvesPi = 4.712389f;

// From low to high inclusive, drawn from the engine's 15-bit generator
// (seeded by Kernel::Init); low when high < low.
int GetRandom(int low, int high);

// The angle of (x, y) from +x towards +y in [0, 2pi), 0 for the zero vector.
float Angle(float x, float y);

// Whether (px, py) lies in the closed square of half side `half` around
// (cx, cy); with half 0, whether it is exactly the centre.
bool PtInRect(float cx, float cy, float half, float px, float py);

}  // namespace Tolm
