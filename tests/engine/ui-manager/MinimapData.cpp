/*
 * Builds the minimap test data: a picture of 4 x 3 tiles, each coloured by its place, and the
 * level, land and tile files a minimap load reads. Write puts the level and land tables down
 * first, then cuts Picture into tiles under Rc/Map/Test.
 */
#include "MinimapData.h"

#include <filesystem>

#include "MinimapTiles.h"
#include "UiTestSupport.h"

namespace minimapdata {

u32 TileColour(u32 column, u32 row) {
  static const u32 kColours[3][4] = {{0xFF2060C0, 0xFF30A040, 0xFFC08020, 0xFF806040},
                                     {0xFF4090E0, 0xFF60C060, 0xFFE0B040, 0xFFA08060},
                                     {0xFF80C0FF, 0xFF90E090, 0xFFFFE080, 0xFFC0A080}};
  return kColours[row % 3][column % 4];
}

imagewrite::Bitmap Picture() {
  const u32 w = 4 * minimaptiles::kTile, h = 3 * minimaptiles::kTile;
  imagewrite::Bitmap picture = imagewrite::Solid(w, h, 0xFF000000);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      // Rows count up from the bottom: y = h - 1 lands in row 0, as the cutter numbers its tiles.
      const u32 column = x / minimaptiles::kTile, row = (h - 1 - y) / minimaptiles::kTile;
      // The first two pixel columns and lines of each tile are white, so a tile's edge shows where
      // it starts.
      const bool edge = x % minimaptiles::kTile < 2 || y % minimaptiles::kTile < 2;
      picture.argb[static_cast<size_t>(y) * w + x] = edge ? 0xFFFFFFFF : TileColour(column, row);
    }
  }
  return picture;
}

void Write(int zoom, int columns) {
  WriteEtxText("Rc/Locale/LevelDesc0.ini",
               "[Level_1_0]\nLandType = 1\nLandSubType = 0\n[Level_2_0]\nLandType = 2\nLandSubType = 0\n");
  // `columns` only sets M-Size; the tiles are still cut from the 4-column picture.
  WriteEtxText("Rc/LandDesc.ini", "[Land_1_0]\nM-Map = \"/Rc/Map/Test\"\nM-Size = " + std::to_string(columns) +
                                      "\nM-Zoom = " + std::to_string(zoom) + "\n[Land_2_0]\nM-Size = 3\n");
  std::filesystem::create_directories("Rc/Map");
  std::string error;
  minimaptiles::WriteTiles(minimaptiles::Cut(Picture()), "Rc/Map/Test", minimaptiles::Content::kPng, &error);
}

}  // namespace minimapdata
