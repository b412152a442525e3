// Pixel formats: one table of channel layouts drives every conversion.
#include "platform/gfx/format.h"

#include <cstddef>

namespace plat::gfx {
namespace {

// Width and bit position of one channel within the little-endian pixel word; zero bits means the
// format lacks that channel.
struct Channel {
  uint8_t bits;
  uint8_t shift;
};

struct Layout {
  Format format;
  uint8_t bytes;
  Channel a, r, g, b;
};

// Formats missing from this table count as non-colour. BytesPerPixel gives 0 for them, PixelToArgb
// gives 0, and ArgbToPixel writes nothing.
constexpr Layout kLayouts[] = {
    {Format::kR8G8B8, 3, {0, 0}, {8, 16}, {8, 8}, {8, 0}},
    {Format::kA8R8G8B8, 4, {8, 24}, {8, 16}, {8, 8}, {8, 0}},
    {Format::kX8R8G8B8, 4, {0, 24}, {8, 16}, {8, 8}, {8, 0}},
    {Format::kR5G6B5, 2, {0, 0}, {5, 11}, {6, 5}, {5, 0}},
    {Format::kX1R5G5B5, 2, {0, 15}, {5, 10}, {5, 5}, {5, 0}},
    {Format::kA1R5G5B5, 2, {1, 15}, {5, 10}, {5, 5}, {5, 0}},
    {Format::kA4R4G4B4, 2, {4, 12}, {4, 8}, {4, 4}, {4, 0}},
};

const Layout* Find(Format format) {
  for (const Layout& layout : kLayouts) {
    if (layout.format == format) return &layout;
  }
  return nullptr;
}

// Byte 0 becomes the lowest bits, so R8G8B8 is stored as B, G, R.
uint32_t ReadWord(const uint8_t* p, int bytes) {
  uint32_t word = 0;
  for (int i = 0; i < bytes; ++i) word |= static_cast<uint32_t>(p[i]) << (8 * i);
  return word;
}

void WriteWord(uint8_t* p, int bytes, uint32_t word) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(word >> (8 * i));
}

// Widens an n-bit value to 8 bits by repeating its bits (0xF -> 0xFF).
uint32_t Widen(uint32_t value, int bits) {
  // Trace for 5-bit 0x10: out goes 0x10, then 0x210 with filled 10, and 0x210 >> 2 gives 0x84. For
  // 0x1F the result is 0xFF.
  if (bits == 0) return 0xFF;
  uint32_t out = 0;
  int filled = 0;
  while (filled < 8) {
    out = (out << bits) | value;
    filled += bits;
  }
  return out >> (filled - 8);
}

uint32_t Extract(uint32_t word, Channel c) {
  // An absent channel reads as fully set, so R5G6B5 and X8R8G8B8 pixels come out with alpha 0xFF.
  if (c.bits == 0) return 0xFF;
  return Widen((word >> c.shift) & ((1u << c.bits) - 1), c.bits);
}

uint32_t Insert(uint32_t value8, Channel c) {
  if (c.bits == 0) return 0;
  // Keeps only the top bits. 0x84 >> 3 gives 0x10, so a widened value turns back into its original
  // bits.
  return (value8 >> (8 - c.bits)) << c.shift;
}

}  // namespace

uint32_t BytesPerPixel(Format format) {
  const Layout* layout = Find(format);
  return layout == nullptr ? 0 : layout->bytes;
}

bool IsColorFormat(Format format) { return Find(format) != nullptr; }

bool IsSixteenBitDisplayFormat(Format format) {
  return format == Format::kR5G6B5 || format == Format::kX1R5G5B5 || format == Format::kA1R5G5B5;
}

// Example: R5G6B5 word 0xF800 gives red 0x1F, widened to 0xFF, with zero green and blue, plus
// alpha 0xFF: 0xFFFF0000.
uint32_t PixelToArgb(Format format, const uint8_t* pixel) {
  const Layout* layout = Find(format);
  if (layout == nullptr) return 0;
  const uint32_t word = ReadWord(pixel, layout->bytes);
  return Extract(word, layout->a) << 24 | Extract(word, layout->r) << 16 | Extract(word, layout->g) << 8 |
         Extract(word, layout->b);
}

void ArgbToPixel(Format format, uint32_t argb, uint8_t* pixel) {
  const Layout* layout = Find(format);
  if (layout == nullptr) return;
  uint32_t word = Insert(argb >> 24 & 0xFF, layout->a) | Insert(argb >> 16 & 0xFF, layout->r) |
                  Insert(argb >> 8 & 0xFF, layout->g) | Insert(argb & 0xFF, layout->b);
  // The unused bit of X1R5G5B5 and the X byte of X8R8G8B8 read back as set.
  if (layout->a.bits == 0 && layout->bytes == 4) word |= 0xFF000000u;
  if (format == Format::kX1R5G5B5) word |= 0x8000u;
  WriteWord(pixel, layout->bytes, word);
}

}  // namespace plat::gfx
