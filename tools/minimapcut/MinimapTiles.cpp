/*
 * Cuts a picture into 128-pixel square tiles, ordered from the bottom tile row upward, and writes
 * each tile as an image file.
 */
#include "MinimapTiles.h"

namespace minimaptiles {

Tiles Cut(const imagewrite::Bitmap& picture, uint32_t fill) {
  Tiles out;
  if (picture.width == 0 || picture.height == 0) return out;
  // Rounded up: a 300 by 200 picture gives 3 columns, 2 rows and a padTop of 56.
  out.columns = (picture.width + kTile - 1) / kTile;
  out.rows = (picture.height + kTile - 1) / kTile;
  // The padded picture's bottom edge is the picture's bottom edge.
  const int64_t padTop = static_cast<int64_t>(out.rows) * kTile - picture.height;
  for (uint32_t row = 0; row < out.rows; ++row) {
    for (uint32_t column = 0; column < out.columns; ++column) {
      imagewrite::Bitmap tile = imagewrite::Solid(kTile, kTile, fill);
      // Padded-picture row of the tile's top line.
      const int64_t top = static_cast<int64_t>(out.rows - 1 - row) * kTile;
      for (uint32_t y = 0; y < kTile; ++y) {
        // For that picture, tile row 0 has top 128, so sy runs from 72 to 199, the picture's
        // bottom 128 rows; row 1 has top 0, and its first 56 lines keep the fill.
        const int64_t sy = top + y - padTop;
        if (sy < 0 || sy >= picture.height) continue;
        for (uint32_t x = 0; x < kTile; ++x) {
          const uint64_t sx = static_cast<uint64_t>(column) * kTile + x;
          // Past the picture's right edge, the rest of the tile line keeps the fill.
          if (sx >= picture.width) break;
          tile.argb[static_cast<size_t>(y) * kTile + x] = picture.argb[static_cast<size_t>(sy) * picture.width + sx];
        }
      }
      out.tiles.push_back(std::move(tile));
    }
  }
  return out;
}

bool WriteTiles(const Tiles& tiles, const std::string& base, Content content, std::string* error) {
  for (size_t n = 0; n < tiles.tiles.size(); ++n) {
    // n follows the push order of Cut, row * columns + column; content only picks the encoder.
    const std::string path = base + std::to_string(n) + ".jpg";
    const imagewrite::Bytes bytes =
        content == Content::kPng ? imagewrite::Png(tiles.tiles[n]) : imagewrite::Jpeg(tiles.tiles[n]);
    // Stops at the first failed encode or write, and the tiles already written are left in place.
    if (bytes.empty() || !imagewrite::WriteFile(path, bytes)) {
      if (error != nullptr) *error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace minimaptiles
