#pragma once
// The engine's 15-bit pseudo-random generator: a linear congruential
// generator whose sequence for a given seed is fixed, so replays match.
#include <cstdint>

#include "platform/export.h"

namespace plat::sys {

constexpr int kRandomMax = 32767;

PLATFORM_API void SeedRandom(uint32_t seed);
PLATFORM_API int Random();  // 0 to kRandomMax

}  // namespace plat::sys
