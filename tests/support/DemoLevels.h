#pragma once
// The demo data set's levels: the village, where characters enter, is
// level 6 on the land of type 6 and subtype 1; the snowfield beyond its
// portal is level 2 (land 2 1), the one level of the demo that keeps the
// character inside the game's fixed area. The wire names a level by its
// map, one less.
#include <cstdint>

namespace demo_levels {

inline constexpr std::uint16_t kVillage = 6;
inline constexpr std::uint16_t kVillageMap = kVillage - 1;
inline constexpr std::uint16_t kSnowfield = 2;
inline constexpr std::uint16_t kSnowfieldMap = kSnowfield - 1;
inline constexpr std::uint16_t kLandSubType = 1;

}  // namespace demo_levels
