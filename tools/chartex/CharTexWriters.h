#pragma once
// The characters' overlay pictures. The shadow multiplies what lies beneath
// by its alpha: opaque white at the rim (nothing changes), about 40% alpha
// in the middle. The icon sheet is a 4 x 4 grid of cells, each a round
// badge of its own colour with a dark rim on a clear ground.
#include <cstdint>

#include "ImageWriters.h"

namespace chartex {

constexpr uint32_t kIconCells = 4;
constexpr uint8_t kShadowCentreAlpha = 100;

imagewrite::Bitmap ShadowPicture(uint32_t extent);
imagewrite::Bitmap StatusIconSheet(uint32_t extent);
// The badge colour of the cell (column, row) of the sheet.
uint32_t IconColour(uint32_t column, uint32_t row);

}  // namespace chartex
