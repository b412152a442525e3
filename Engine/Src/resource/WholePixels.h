#pragma once
// Float coordinates from descriptions and callers as whole pixels,
// truncated toward zero. Values no surface can have (and NaN) are held
// inside the integer range instead of overflowing it.
#include "TolmTypes.h"

namespace Tolm {

inline s32 WholePixels(float value) {
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  if (!(value == value)) return 0;         // NaN
  if (value >= kLimit) return static_cast<s32>(kLimit);
  if (value <= -kLimit) return -static_cast<s32>(kLimit);
  return static_cast<s32>(value);
}

}  // namespace Tolm
