/*
 * Draws the minimap picture of a built land and writes the minimap description text. DrawLandMap
 * fills a square bitmap with the outside colour and turns each texture slot's pattern into a base
 * colour. It then paints one zoom-sized square per grid cell: lit by the point's colour, washed
 * with water where the cell sinks below zero, overridden for walls and tinted for portals.
 * MinimapDesc works apart from the drawing and formats one CR LF section per entry it is given.
 */
#include "LandMap.h"

#include <algorithm>

#include "LandPictures.h"

namespace landgen {

namespace {

constexpr uint32_t kTile = 128;
constexpr uint32_t kWallColour = 0xFF4A3A2C;
constexpr uint32_t kPortalColour = 0xFFB060E0;
constexpr uint32_t kUnknownGround = 0xFF808080;

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// Light 220 leaves a channel as it is; higher brightens and lower darkens. Channel 200 at light
// 255 gives 200 * 255 / 220 = 231, and results clamp at 255.
uint32_t Lit(uint32_t argb, uint32_t light) {
  auto scale = [&](int shift) { return std::min<uint32_t>(255, Channel(argb, shift) * light / 220) << shift; };
  return 0xFF000000u | scale(16) | scale(8) | scale(0);
}

// `over` laid on `under` by over's alpha.
uint32_t Blend(uint32_t under, uint32_t over) {
  const uint32_t a = Channel(over, 24);
  auto mix = [&](int shift) { return ((Channel(over, shift) * a + Channel(under, shift) * (255 - a)) / 255) << shift; };
  return 0xFF000000u | mix(16) | mix(8) | mix(0);
}

// Rounds up to whole tiles: a 2 * 64 margin plus 63 cells at zoom 4 is 380 pixels, which becomes
// 384.
uint32_t RoundUpToTiles(uint32_t pixels) { return (pixels + kTile - 1) / kTile * kTile; }

}  // namespace

plat::gfxutil::Bitmap DrawLandMap(const Land& land) {
  const landwrite::Grid& g = land.grid;
  const int cells = g.n - 1;
  const uint32_t zoom = static_cast<uint32_t>(land.minimap.zoom);
  const uint32_t extent = RoundUpToTiles(2 * kMapMargin + static_cast<uint32_t>(cells) * zoom);
  plat::gfxutil::Bitmap map;
  map.width = map.height = extent;
  map.argb.assign(static_cast<size_t>(extent) * extent, kMapOutside);

  uint32_t slotColour[256];
  std::fill(std::begin(slotColour), std::end(slotColour), kUnknownGround);
  // PatternColour writes nothing for an unknown pattern name, so such slots keep the grey default,
  // as do slots no texture names.
  for (const TextureSlot& t : land.textures) PatternColour(t.pattern, &slotColour[t.slot & 0xFF]);

  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      // The cell's ground texture sits in the transposed record (SetCellBase).
      const landwrite::Point& corner = g.points[static_cast<size_t>(i) * g.n + static_cast<size_t>(j)];
      const landwrite::Point& p = g.points[static_cast<size_t>(j) * g.n + static_cast<size_t>(i)];
      uint32_t colour = Lit(slotColour[corner.tex], Channel(p.colour, 0));
      const int deepest = std::min({p.height, g.points[static_cast<size_t>(j) * g.n + i + 1].height,
                                    g.points[static_cast<size_t>(j + 1) * g.n + i].height,
                                    g.points[static_cast<size_t>(j + 1) * g.n + i + 1].height});
      if (deepest < 0) colour = Blend(colour, land.section.water_colour | 0xC0000000u);
      if ((p.wall & 0x0F) != 0) colour = kWallColour;
      if (p.event1 == 1) colour = Blend(colour, kPortalColour & 0xA0FFFFFFu);
      // Map z grows upward: row 0 of the picture is its top.
      const uint32_t left = kMapMargin + static_cast<uint32_t>(i) * zoom;
      // With extent 384, zoom 4 and j 0, bottom is 319 and the cell's square fills rows 319 up to
      // 316.
      const uint32_t bottom = extent - 1 - kMapMargin - static_cast<uint32_t>(j) * zoom;
      for (uint32_t dy = 0; dy < zoom; ++dy) {
        for (uint32_t dx = 0; dx < zoom; ++dx) map.argb[static_cast<size_t>(bottom - dy) * extent + left + dx] = colour;
      }
    }
  }
  return map;
}

std::string MinimapDesc(const std::vector<MinimapEntry>& lands) {
  std::string text;
  auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  for (const MinimapEntry& land : lands) {
    line("[Land_" + std::to_string(land.type) + "_" + std::to_string(land.subtype) + "]");
    line("M-Map = " + land.tile_base);
    line("M-Size = " + std::to_string(land.tiles_a_row));
    line("M-Zoom = " + std::to_string(land.zoom));
  }
  return text;
}

}  // namespace landgen
