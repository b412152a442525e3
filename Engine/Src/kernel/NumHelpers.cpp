#include "NumHelpers.h"

#include <cmath>

#include "platform/sys/random.h"

namespace Tolm {
namespace {
// Single-precision constants, so results match the stored and compared values.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 4.712389f;
}  // namespace

int GetRandom(int low, int high) {
  if (high < low) return low;
  long long span = static_cast<long long>(high) - low + 1;
  return static_cast<int>(low + plat::sys::Random() % span);
}

float Angle(float x, float y) {
  if (x == 0.0f && y == 0.0f) return 0.0f;
  if (y == 0.0f) return x > 0.0f ? 0.0f : kPi;
  if (x == 0.0f) return y > 0.0f ? kHalfPi : kThreeHalfPi;
  float slope = std::atan(y / x);
  if (x < 0.0f) return slope + kPi;
  if (y < 0.0f) return slope + kTwoPi;
  return slope;
}

bool PtInRect(float cx, float cy, float half, float px, float py) {
  if (half == 0.0f) return px == cx && py == cy;
  return px >= cx - half && px <= cx + half && py >= cy - half && py <= cy + half;
}

}  // namespace Tolm
