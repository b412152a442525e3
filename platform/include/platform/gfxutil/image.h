#pragma once
// Image files of the classic 3D helper library, decoded into 32-bit ARGB:
// JPEG (libjpeg), PNG (libpng), BMP (SDL2's own loader), and TGA, PPM and
// DDS with its DXT blocks (decoded here). The format is found from the
// bytes, never from a file name: DDS, PNG, JPEG, BMP and PNM by their
// signatures, and TGA, which has none, by a header that holds together.
//
// Bad input gives false and a reason; nothing is read past the data given.
// Images wider or taller than kMaxImageExtent are refused before anything is
// allocated for their pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/surface.h"

namespace plat::gfxutil {

// The classic numbers of the image file formats.
enum class ImageFileFormat : uint32_t {
  kBmp = 0,
  kJpg = 1,
  kTga = 2,
  kPng = 3,
  kDds = 4,
  kPpm = 5,
};
PLATFORM_API const char* ImageFileFormatName(ImageFileFormat format);

constexpr uint32_t kMaxImageExtent = gfx::kMaxSurfaceExtent;

// One picture: 0xAARRGGBB words, rows top-down, packed.
struct Bitmap {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> argb;

  uint32_t At(uint32_t x, uint32_t y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

struct Image {
  ImageFileFormat file_format = ImageFileFormat::kBmp;
  // levels[0] is the image. A DDS file may bring its own smaller levels,
  // each half the size of the one before (at least 1).
  std::vector<Bitmap> levels;

  uint32_t Width() const { return levels.empty() ? 0 : levels[0].width; }
  uint32_t Height() const { return levels.empty() ? 0 : levels[0].height; }
};

// A whole image file held in memory.
PLATFORM_API bool DecodeImage(const void* data, size_t size, Image* out, std::string* error);
// A file by path (looked up as the platform's files are: '\' or '/', any case).
PLATFORM_API bool DecodeImageFile(const std::string& path, Image* out, std::string* error);

// Filters of the classic helper library, by their numbers. The low byte
// chooses how pixels are combined; the mirror and dither bits are accepted
// (area averaging never reaches past an edge, so mirroring changes nothing).
namespace filter {
constexpr uint32_t kNone = 1;   // no scaling: the top-left part is kept, the rest is black
constexpr uint32_t kPoint = 2;  // nearest source pixel
// Linear, triangle and box all average the area a destination pixel covers,
// every source pixel contributing by how much of it is covered (for a
// halving, the mean of 2 x 2 pixels).
constexpr uint32_t kLinear = 3;
constexpr uint32_t kTriangle = 4;
constexpr uint32_t kBox = 5;
constexpr uint32_t kMirrorU = 0x10000, kMirrorV = 0x20000, kMirrorW = 0x40000;
constexpr uint32_t kMirror = kMirrorU | kMirrorV | kMirrorW;
constexpr uint32_t kDither = 0x80000;
}  // namespace filter

// `source` scaled to width x height with a filter above; false (and `out`
// untouched) for a zero extent, an empty source or an unknown filter.
PLATFORM_API bool ResampleBitmap(const Bitmap& source, uint32_t width, uint32_t height, uint32_t filter, Bitmap* out);

}  // namespace plat::gfxutil
