#pragma once
// The area each level keeps the own character in, and the point it is put
// back at when it has left it: a fixed table of the game's levels 1 to 5;
// other levels have no area.
#include <optional>

#include "TolmTypes.h"
#include "Vec3D.h"

namespace world_bounds {

// Above this height a character is off the land whatever the level.
inline constexpr float kMaxHeight = 100.0f;

struct Area {
  float low = 0.0f;
  float high = 0.0f;
  Vec3D back;

  // Outside is below the low edge on both axes, beyond the high edge on
  // either, or above kMaxHeight. A point below on one axis only stays
  // inside: the levels' entry corridors run along the low edges.
  bool Contains(const Vec3D& p) const {
    const bool outside = (p.x < low && p.z < low) || p.x > high || p.z > high || p.y > kMaxHeight;
    return !outside;
  }
};

// The area of a level number; none for a level without a check.
std::optional<Area> Of(u16 level);

}  // namespace world_bounds
