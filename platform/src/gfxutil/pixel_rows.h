#pragma once
// The two row loops a texture's mip chain spends its time in, with SSE2
// where the processor has it and plain per-pixel code elsewhere; both give
// the same pixels.
#include <cstdint>

namespace plat::gfxutil::rows {

// `width` pixels, each the mean of the 2 x 2 block below it in two source
// rows of 2 * `width` ARGB pixels, rounded half up per channel.
void HalveBoth(const uint32_t* row0, const uint32_t* row1, uint32_t width, uint32_t* out);

// `count` ARGB pixels as little-endian A4R4G4B4 words (each channel's top
// four bits) at `out`, which needs no alignment.
void ToA4R4G4B4(const uint32_t* from, uint32_t count, uint8_t* out);

}  // namespace plat::gfxutil::rows
