#pragma once
// The land's own map for the minimap: a top view drawn from the grid, one
// square of `zoom` pixels a cell in the colour of the cell's ground texture,
// lit as the grid is lit, water over the cells below the water line, walls
// dark and portal cells marked; the land lies 64 pixels in from the left and
// bottom edges (where the minimap puts world point 0) with as much room on
// the other sides, the whole a number of 128-pixel tiles.
#include <cstdint>
#include <string>
#include <vector>

#include "LandSource.h"
#include "platform/gfxutil/image.h"

namespace landgen {

constexpr uint32_t kMapMargin = 64;
constexpr uint32_t kMapOutside = 0xFF1C2430;  // beyond the land's edge

plat::gfxutil::Bitmap DrawLandMap(const Land& land);

// One land's entry in the minimap description.
struct MinimapEntry {
  int type = 0, subtype = 0;
  std::string tile_base;
  uint32_t tiles_a_row = 0;
  int zoom = 1;
};
// The description's text ("[Land_<type>_<subtype>]" with M-Map, M-Size and
// M-Zoom), CR LF line ends.
std::string MinimapDesc(const std::vector<MinimapEntry>& lands);

}  // namespace landgen
