#pragma once
// The compressed 4 x 4 blocks of DDS files. Each decoder turns one block
// into 16 ARGB words, rows top-down.
#include <cstdint>

namespace plat::gfxutil::dxt {

constexpr uint32_t kBlockExtent = 4;

// 8 bytes: two 5:6:5 colours and 2-bit indices. When the first colour is not
// above the second, index 3 is transparent black.
void DecodeDxt1(const uint8_t* block, uint32_t out[16]);
// 16 bytes: 4-bit alpha per pixel, then a colour block always read with four colours.
void DecodeDxt3(const uint8_t* block, uint32_t out[16]);
// 16 bytes: two alpha values and 3-bit alpha indices, then a four-colour block.
void DecodeDxt5(const uint8_t* block, uint32_t out[16]);
// DXT2 and DXT4 store colour multiplied by alpha; this divides it out again.
void Unpremultiply(uint32_t pixels[16]);

}  // namespace plat::gfxutil::dxt
