// MinimapCut [--png] <picture> <tile base>
//
// Cuts a map picture (JPEG, PNG, BMP, TGA, PPM or DDS) into the minimap's
// 128 x 128 tiles "<tile base><n>.jpg", JPEG by default or PNG content with
// --png (the engine reads either, whatever the name says), and prints the
// land description keys that go with them:
//
//   MinimapCut maps/village.png out/Rc/Map/Village
//   M-Map = /Rc/Map/Village   (the base as the game names it)
//   M-Size = 4
//
// Row 0 of the tiles is the bottom of the picture; a picture that is not a
// whole number of tiles is padded with black on the right and at the top.
// The map shows one picture pixel per land cell at M-Zoom 1, from 64 pixels
// in from the picture's left and bottom edges.
#include <cstdio>
#include <cstring>
#include <string>

#include "MinimapTiles.h"
#include "platform/gfxutil/image.h"

namespace {

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--png] <picture> <tile base>\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int at = 1;
  auto content = minimaptiles::Content::kJpeg;
  if (at < argc && std::strcmp(argv[at], "--png") == 0) {
    content = minimaptiles::Content::kPng;
    ++at;
  }
  if (argc - at != 2) return Usage(argv[0]);
  const std::string source = argv[at], base = argv[at + 1];
  plat::gfxutil::Image image;
  std::string error;
  if (!plat::gfxutil::DecodeImageFile(source, &image, &error)) {
    std::fprintf(stderr, "MinimapCut: %s: %s\n", source.c_str(), error.c_str());
    return 1;
  }
  const minimaptiles::Tiles tiles = minimaptiles::Cut(image.levels[0]);
  if (!minimaptiles::WriteTiles(tiles, base, content, &error)) {
    std::fprintf(stderr, "MinimapCut: %s\n", error.c_str());
    return 1;
  }
  std::printf("M-Map = %s\nM-Size = %u\n(%u tiles: %u columns, %u rows)\n", base.c_str(), tiles.columns,
              static_cast<unsigned>(tiles.tiles.size()), tiles.columns, tiles.rows);
  return 0;
}
