/*
 * Numeric helpers: a random integer in a closed range, the angle of a vector, and a test of a
 * point against a square.
 */
#include "NumHelpers.h"

#include <cmath>

#include "platform/sys/random.h"

namespace Tolm {
int GetRandom(int low, int high) {
  if (high < low) return low;
  // The span is computed in long long, so the range 1..6 gives 6 and INT_MIN..INT_MAX gives 2^32
  // without overflow.
  long long span = static_cast<long long>(high) - low + 1;
  return static_cast<int>(low + plat::sys::Random() % span);
}

float Angle(float x, float y) {
  if (x == 0.0f && y == 0.0f) return 0.0f;
  if (y == 0.0f) return x > 0.0f ? 0.0f : kPi;
  if (x == 0.0f) return y > 0.0f ? kHalfPi : kThreeHalvesPi;
  // atan covers only (-pi/2, pi/2), so the left half-plane adds pi and the lower right adds 2*pi;
  // (1, -1) gives -pi/4 + 2*pi, which keeps every result in [0, 2*pi).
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
