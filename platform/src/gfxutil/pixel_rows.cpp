// Row loops of the mip chain. The vector paths handle whole groups of
// pixels and leave the rest of a row to the per-pixel code.
#include "gfxutil/pixel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::gfxutil::rows {
namespace {

constexpr uint32_t kLanes = 0x00FF00FFu;

// A pixel's channels in the 16-bit lanes of a 64-bit word (blue, red, green,
// alpha from the bottom), so that four pixels add up without carries
// crossing lanes.
uint64_t Spread(uint32_t pixel) { return (pixel & kLanes) | static_cast<uint64_t>(pixel & ~kLanes) << 24; }

uint32_t Gather(uint64_t lanes) {
  return static_cast<uint32_t>(lanes & kLanes) | static_cast<uint32_t>(lanes >> 24 & ~kLanes);
}

uint32_t MeanOfBlock(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  constexpr uint64_t kHalf = 0x0002000200020002ull;
  constexpr uint64_t kWideLanes = 0x00FF00FF00FF00FFull;
  return Gather((Spread(a) + Spread(b) + Spread(c) + Spread(d) + kHalf) >> 2 & kWideLanes);
}

uint16_t A4R4G4B4Word(uint32_t p) {
  return static_cast<uint16_t>((p >> 16 & 0xF000) | (p >> 12 & 0x0F00) | (p >> 8 & 0x00F0) | (p >> 4 & 0x000F));
}

#if defined(__SSE2__)
// Two output pixels from four source pixels of each row.
uint32_t HalveGroups(const uint32_t* row0, const uint32_t* row1, uint32_t width, uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(2);
  uint32_t x = 0;
  for (; x + 2 <= width; x += 2) {
    const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + 2 * x));
    const __m128i bottom = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + 2 * x));
    // Channels widened to 16 bits: source pixels 0 and 1, then 2 and 3.
    const __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
    const __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
    // Each pair of columns added: output pixel 0 in the low half, 1 in the high.
    const __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(low, high), _mm_unpackhi_epi64(low, high));
    const __m128i means = _mm_srli_epi16(_mm_add_epi16(sums, half), 2);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(means, means));
  }
  return x;
}

// Eight pixels at a time. In 16-bit lanes a pixel is (green << 8 | blue) and
// (alpha << 8 | red); each lane's two top nibbles make one output byte.
uint32_t ConvertGroups(const uint32_t* from, uint32_t count, uint8_t* out) {
  const __m128i low_nibble = _mm_set1_epi16(0x000F);
  const __m128i high_nibble = _mm_set1_epi16(0x00F0);
  auto pack = [&](__m128i pixels) {
    return _mm_or_si128(_mm_and_si128(_mm_srli_epi16(pixels, 4), low_nibble),
                        _mm_and_si128(_mm_srli_epi16(pixels, 8), high_nibble));
  };
  uint32_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x), _mm_packus_epi16(pack(first), pack(second)));
  }
  return x;
}
#else
uint32_t HalveGroups(const uint32_t*, const uint32_t*, uint32_t, uint32_t*) { return 0; }
uint32_t ConvertGroups(const uint32_t*, uint32_t, uint8_t*) { return 0; }
#endif

}  // namespace

void HalveBoth(const uint32_t* row0, const uint32_t* row1, uint32_t width, uint32_t* out) {
  for (uint32_t x = HalveGroups(row0, row1, width, out); x < width; ++x) {
    out[x] = MeanOfBlock(row0[2 * x], row0[2 * x + 1], row1[2 * x], row1[2 * x + 1]);
  }
}

void ToA4R4G4B4(const uint32_t* from, uint32_t count, uint8_t* out) {
  for (uint32_t x = ConvertGroups(from, count, out); x < count; ++x) {
    const uint16_t word = A4R4G4B4Word(from[x]);
    out[2 * x] = static_cast<uint8_t>(word);
    out[2 * x + 1] = static_cast<uint8_t>(word >> 8);
  }
}

}  // namespace plat::gfxutil::rows
