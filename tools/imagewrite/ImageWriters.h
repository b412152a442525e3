#pragma once
// Whole image files made from ARGB bitmaps, in every format the engine's
// texture loader reads. The encoders are plain and predictable, so tests
// know exactly what a file holds.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfxutil/image.h"

namespace imagewrite {

using Bytes = std::vector<uint8_t>;
using plat::gfxutil::Bitmap;

// Baseline JPEG without colour subsampling (alpha is dropped); quality 1 to 100.
Bytes Jpeg(const Bitmap& image, int quality = 95);
// 8-bit RGBA PNG.
Bytes Png(const Bitmap& image);
// Bottom-up BMP: 24 bits (alpha dropped) or 32 bits.
Bytes Bmp(const Bitmap& image, int bits = 24);
// How a TGA file stores its pixels. Colour-mapped files hold 8-bit indices
// into a map of the image's distinct colours, first seen first (top row
// first; more than 256 give an empty file); greyscale files hold each
// pixel's green channel; 16 bits keep each channel's top 5 bits and alpha's
// top bit.
struct TgaLayout {
  enum class Kind { kTrueColour, kColourMapped, kGreyscale };
  Kind kind = Kind::kTrueColour;
  int bits = 32;  // true colour: 16, 24 or 32 a pixel; colour-mapped: 16, 24 or 32 a map entry
  bool run_length = false;
  // Run-length packets run on from one row into the next; otherwise each
  // row starts a packet.
  bool packets_cross_rows = false;
  bool top_down = false;  // rows stored top row first; bottom row first otherwise
};
Bytes Tga(const Bitmap& image, const TgaLayout& layout);
// Bottom-up true-colour TGA of 24 or 32 bits, plain or run-length encoded.
Bytes Tga(const Bitmap& image, int bits = 32, bool run_length = false);

// How a PNM file stores its pixels: P1-P3 bitmap, greymap and pixmap in
// ASCII numbers, P4-P6 the same in bytes (alpha always dropped). A bitmap
// holds 1 (black) where green is below 128, a greymap the green channel;
// values are scaled to `largest` and rounded, and binary values above 255
// take two bytes, high byte first.
struct PnmLayout {
  char kind = '6';
  uint32_t largest = 255;  // 1 to 65535; bitmaps have none
};
Bytes Pnm(const Bitmap& image, const PnmLayout& layout);
// Binary PPM (P6, largest 255).
Bytes Ppm(const Bitmap& image);

// DDS files: the header for a pixel format, then the given level bytes.
struct DdsFormat {
  uint32_t flags = 0;    // pixel format flags (0x4 four-character code, 0x40 RGB, 0x1 alpha)
  uint32_t four_cc = 0;  // e.g. FourCc("DXT1")
  uint32_t bits = 0;
  uint32_t r_mask = 0, g_mask = 0, b_mask = 0, a_mask = 0;
};
constexpr uint32_t FourCc(const char (&code)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}
DdsFormat DdsFourCc(uint32_t four_cc);
DdsFormat DdsA8R8G8B8();
DdsFormat DdsR5G6B5();
// `levels` stored levels (1: no mip count in the header); `data` as stored.
Bytes Dds(const DdsFormat& format, uint32_t width, uint32_t height, uint32_t levels, const Bytes& data);
// An uncompressed A8R8G8B8 DDS of one level.
Bytes DdsArgb(const Bitmap& image);

// A file by its extension (.jpg/.jpeg, .png, .bmp, .tga, .ppm, .dds); empty
// for any other.
Bytes ByExtension(const std::string& path, const Bitmap& image);
bool WriteFile(const std::string& path, const Bytes& bytes);

// A bitmap filled with one colour.
Bitmap Solid(uint32_t width, uint32_t height, uint32_t argb);

}  // namespace imagewrite
