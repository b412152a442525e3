#pragma once
// The minimap's tiles of a map picture. The minimap shows map x to the right
// and map z upward, one tile row above the other: tile row 0 is the bottom
// 128 pixels of the picture, and tile (column c, row r) is file number
// r * columns + c. A picture that is not a whole number of tiles is padded
// with `fill` on the right and at the top.
#include <cstdint>
#include <string>
#include <vector>

#include "ImageWriters.h"

namespace minimaptiles {

constexpr uint32_t kTile = 128;

struct Tiles {
  uint32_t columns = 0;  // the land's "M-Size"
  uint32_t rows = 0;
  std::vector<imagewrite::Bitmap> tiles;  // by file number
};

Tiles Cut(const imagewrite::Bitmap& picture, uint32_t fill = 0xFF000000);

enum class Content { kJpeg, kPng };
// Writes "<base><n>.jpg" for every tile; false with a reason.
bool WriteTiles(const Tiles& tiles, const std::string& base, Content content, std::string* error);

}  // namespace minimaptiles
