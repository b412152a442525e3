/*
 * Draws square 0xAARRGGBB pictures for character textures, sampling each pixel at its centre.
 * ShadowPicture makes white with alpha rising from kShadowCentreAlpha at the middle to 255 at the
 * inscribed circle and beyond. StatusIconSheet splits the square into a kIconCells x kIconCells
 * grid and draws a coloured disc with a dark rim in each cell, taking colours from IconColour.
 */
#include "CharTexWriters.h"

#include <algorithm>
#include <cmath>

namespace chartex {

imagewrite::Bitmap ShadowPicture(uint32_t extent) {
  imagewrite::Bitmap image = imagewrite::Solid(extent, extent, 0xFFFFFFFFu);
  const float half = static_cast<float>(extent) * 0.5f;
  for (uint32_t y = 0; y < extent; ++y) {
    for (uint32_t x = 0; x < extent; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      // Scales distance so the inscribed circle's edge is 1, then clamps there, so the corners get
      // the rim value.
      const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      // Dark in the middle, fading out smoothly towards the rim.
      const float fade = d * d * (3.0f - 2.0f * d);
      const float alpha = kShadowCentreAlpha + (255.0f - kShadowCentreAlpha) * fade;
      image.argb[static_cast<size_t>(y) * extent + x] = static_cast<uint32_t>(alpha + 0.5f) << 24 | 0xFFFFFFu;
    }
  }
  return image;
}

uint32_t IconColour(uint32_t column, uint32_t row) {
  static constexpr uint32_t kColours[kIconCells * kIconCells] = {
      0xFFE04040, 0xFF40C040, 0xFF4070E0, 0xFFE0C040, 0xFFC040C0, 0xFF40C0C0, 0xFFE08040, 0xFF8080FF,
      0xFF80FF80, 0xFFFF80C0, 0xFFA0A0A0, 0xFF60A030, 0xFFFFFFFF, 0xFF8040FF, 0xFF30A0FF, 0xFFFF4090};
  // Column and row wrap modulo kIconCells, so any cell coordinates land in the table.
  return kColours[(row % kIconCells) * kIconCells + column % kIconCells];
}

imagewrite::Bitmap StatusIconSheet(uint32_t extent) {
  imagewrite::Bitmap image = imagewrite::Solid(extent, extent, 0);
  // A cell is at least one pixel wide; pixels past the last whole cell fall into the last column
  // and row.
  const uint32_t cell = std::max(1u, extent / kIconCells);
  // For a cell of 64 the radius is 26.88 and the rim 5.12, so colour fills distances up to 21.76,
  // the dark ring reaches 26.88, and the rest is transparent.
  const float radius = static_cast<float>(cell) * 0.42f;
  const float rim = std::max(1.0f, static_cast<float>(cell) * 0.08f);
  for (uint32_t y = 0; y < extent; ++y) {
    for (uint32_t x = 0; x < extent; ++x) {
      const uint32_t column = std::min(x / cell, kIconCells - 1), row = std::min(y / cell, kIconCells - 1);
      const float cx = (static_cast<float>(column) + 0.5f) * static_cast<float>(cell);
      const float cy = (static_cast<float>(row) + 0.5f) * static_cast<float>(cell);
      const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      uint32_t argb = 0;
      if (d <= radius - rim) {
        argb = IconColour(column, row);
      } else if (d <= radius) {
        argb = 0xFF202020u;
      }
      image.argb[static_cast<size_t>(y) * extent + x] = argb;
    }
  }
  return image;
}

}  // namespace chartex
