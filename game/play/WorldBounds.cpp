/*
 * Looks up a level's area in a fixed table by linear search, and gives no area for a level the
 * table does not list.
 */
#include "WorldBounds.h"

namespace world_bounds {

namespace {

struct LevelArea {
  u16 level;
  Area area;
};

const LevelArea kAreas[] = {
    {1, {2000.0f, 20000.0f, Vec3D(19184.0f, 6.0f, 8941.0f)}},
    {2, {100.0f, 1000.0f, Vec3D(120.0f, 2.0f, 170.0f)}},
    {3, {280.0f, 2800.0f, Vec3D(500.0f, 8.0f, 1435.0f)}},
    {4, {120.0f, 1200.0f, Vec3D(689.0f, 5.0f, 480.0f)}},
    {5, {200.0f, 2000.0f, Vec3D(1150.0f, 1.0f, 960.0f)}},
};

}  // namespace

// Levels outside 1 to 5, level 0 among them, find no entry and give nullopt.
std::optional<Area> Of(u16 level) {
  for (const LevelArea& entry : kAreas) {
    if (entry.level == level) return entry.area;
  }
  return std::nullopt;
}

}  // namespace world_bounds
