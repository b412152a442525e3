/*
 * Draws the land's ground and wall textures from a small table of named base colours. DrawPattern
 * paints a 128-pixel square pixel by pixel from four parts: the base colour, a tint shared by each
 * 32-pixel tile, a per-pixel grain from an integer hash, and, for the wall pattern only, darker
 * mortar lines. PatternColour returns just the base colour, which the minimap uses for its cells.
 */
#include "LandPictures.h"

#include <algorithm>
#include <cstdint>

namespace landgen {

namespace {

constexpr uint32_t kExtent = 128;

uint32_t Noise(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The result is always 0 to 255, and the same x, y and seed always give the same value, so the
  // pictures come out alike on every run.
  return (h ^ (h >> 16)) & 0xFFu;
}

uint32_t Rgb(int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(std::max(0, std::min(255, v))); };
  return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

struct Pattern {
  const char* name;
  int r, g, b;  // base colour
  int grain;    // noise strength
};

constexpr Pattern kPatterns[] = {
    {"grass", 70, 130, 50, 40}, {"dirt", 140, 105, 65, 30}, {"sand", 205, 190, 140, 20},
    {"rock", 125, 120, 115, 45}, {"wall", 170, 150, 130, 20}, {"snow", 225, 230, 240, 18},
};

const Pattern* FindPattern(const std::string& name) {
  for (const Pattern& p : kPatterns) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

}  // namespace

bool PatternColour(const std::string& name, uint32_t* argb) {
  const Pattern* pattern = FindPattern(name);
  if (pattern == nullptr) return false;
  *argb = Rgb(pattern->r, pattern->g, pattern->b);
  return true;
}

bool DrawPattern(const std::string& name, plat::gfxutil::Bitmap* out) {
  const Pattern* pattern = FindPattern(name);
  if (pattern == nullptr) return false;
  out->width = out->height = kExtent;
  out->argb.assign(static_cast<size_t>(kExtent) * kExtent, 0);
  const bool wall = name == "wall";
  for (uint32_t y = 0; y < kExtent; ++y) {
    for (uint32_t x = 0; x < kExtent; ++x) {
      // Each tile a little different, so repeated cells do not look pasted.
      const uint32_t tile = (y / 32) * 4 + x / 32;
      const int tint = static_cast<int>(Noise(tile, 0, 7) % 21) - 10;
      // Grain spreads evenly around zero. Grass, with strength 40, varies each channel by about
      // -20 to +20.
      int grain = static_cast<int>(Noise(x, y, 1) * static_cast<uint32_t>(pattern->grain) / 255u) - pattern->grain / 2;
      if (wall) {
        // Bricks of 16 x 8 with mortar lines, offset every other row.
        const uint32_t row = y / 8, shift = (row % 2) * 8;
        // Mortar darkens by 60 on every eighth row and on every sixteenth column, and the columns
        // shift by 8 on odd brick rows.
        if (y % 8 == 0 || (x + shift) % 16 == 0) grain -= 60;
      }
      out->argb[static_cast<size_t>(y) * kExtent + x] =
          Rgb(pattern->r + tint + grain, pattern->g + tint + grain, pattern->b + tint + grain);
    }
  }
  return true;
}

}  // namespace landgen
