/*
 * Decodes the 4 x 4 blocks of DXT1 to DXT5 into ARGB words. All three decoders share
 * DecodeColours, which builds a four-entry palette from two 5:6:5 endpoints and picks an entry for
 * each pixel by a 2-bit index. DXT3 and DXT5 decode their colour half, at byte 8, in four-colour
 * mode, then overwrite each pixel's alpha from their first 8 bytes. Unpremultiply is a separate
 * pass the caller runs afterwards on premultiplied formats.
 */
#include "gfxutil/dxt_blocks.h"

namespace plat::gfxutil::dxt {
namespace {

struct Rgb {
  uint32_t r, g, b;
};

// Widens each channel by repeating its top bits in the low ones, so 5-bit 31 and 6-bit 63 both
// give 255 and 0 gives 0.
Rgb From565(uint32_t c) {
  const uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
  return Rgb{(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// (a * wa + b * wb) / (wa + wb), channel by channel.
Rgb Mix(Rgb a, uint32_t wa, Rgb b, uint32_t wb) {
  // Every caller passes positive weights, so total is at least 2; results round down.
  const uint32_t total = wa + wb;
  return Rgb{(a.r * wa + b.r * wb) / total, (a.g * wa + b.g * wb) / total, (a.b * wa + b.b * wb) / total};
}

uint32_t Argb(uint32_t alpha, Rgb c) { return alpha << 24 | c.r << 16 | c.g << 8 | c.b; }

uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }

// The colour half of every block; `four_colours` forces the four-colour mode.
void DecodeColours(const uint8_t* block, bool four_colours, uint32_t out[16]) {
  const uint32_t c0 = Le16(block), c1 = Le16(block + 2);
  const Rgb a = From565(c0), b = From565(c1);
  uint32_t palette[4];
  palette[0] = Argb(0xFF, a);
  palette[1] = Argb(0xFF, b);
  // c0 and c1 are compared as raw 16-bit values. The three-colour mode, with transparent black at
  // index 3, is reachable only from DXT1; its midpoint of 0 and 255 is 127.
  if (four_colours || c0 > c1) {
    palette[2] = Argb(0xFF, Mix(a, 2, b, 1));
    palette[3] = Argb(0xFF, Mix(a, 1, b, 2));
  } else {
    palette[2] = Argb(0xFF, Mix(a, 1, b, 1));
    palette[3] = 0;
  }
  for (uint32_t row = 0; row < 4; ++row) {
    // Each row is one byte, with its first pixel in the lowest two bits.
    const uint8_t bits = block[4 + row];
    for (uint32_t col = 0; col < 4; ++col) out[row * 4 + col] = palette[(bits >> (2 * col)) & 3];
  }
}

void SetAlpha(uint32_t& pixel, uint32_t alpha) { pixel = (pixel & 0x00FFFFFFu) | alpha << 24; }

}  // namespace

void DecodeDxt1(const uint8_t* block, uint32_t out[16]) { DecodeColours(block, false, out); }

void DecodeDxt3(const uint8_t* block, uint32_t out[16]) {
  DecodeColours(block + 8, true, out);
  for (uint32_t i = 0; i < 16; ++i) {
    // Two pixels a byte, the first in the low nibble; multiplying by 17 widens 4 bits to 8, so 15
    // gives 255.
    const uint32_t nibble = (block[i / 2] >> (4 * (i % 2))) & 0xF;
    SetAlpha(out[i], nibble * 17);
  }
}

void DecodeDxt5(const uint8_t* block, uint32_t out[16]) {
  DecodeColours(block + 8, true, out);
  const uint32_t a0 = block[0], a1 = block[1];
  uint32_t alphas[8] = {a0, a1};
  // Builds eight alpha values: with a0 > a1, six steps between them; otherwise four steps plus 0
  // and 255. For a0 200 and a1 60, index 2 is (6 * 200 + 60) / 7 = 180.
  if (a0 > a1) {
    for (uint32_t i = 1; i <= 6; ++i) alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
  } else {
    for (uint32_t i = 1; i <= 4; ++i) alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
    alphas[6] = 0;
    alphas[7] = 255;
  }
  uint64_t indices = 0;
  // The six index bytes form one 48-bit little-endian number; pixel i takes its 3 bits at bit 3 *
  // i.
  for (int i = 5; i >= 0; --i) indices = indices << 8 | block[2 + i];
  for (uint32_t i = 0; i < 16; ++i) SetAlpha(out[i], alphas[(indices >> (3 * i)) & 7]);
}

// Divides each channel by alpha and caps the result at 255; alpha 0 and 255 are left as they are,
// which also avoids dividing by 0. Colour 64 at alpha 128 becomes 127.
void Unpremultiply(uint32_t pixels[16]) {
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t alpha = pixels[i] >> 24;
    if (alpha == 0 || alpha == 255) continue;
    uint32_t channels[3] = {(pixels[i] >> 16) & 0xFF, (pixels[i] >> 8) & 0xFF, pixels[i] & 0xFF};
    for (uint32_t& c : channels) c = c * 255 / alpha > 255 ? 255 : c * 255 / alpha;
    pixels[i] = alpha << 24 | channels[0] << 16 | channels[1] << 8 | channels[2];
  }
}

}  // namespace plat::gfxutil::dxt
