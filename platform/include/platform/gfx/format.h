#pragma once
// Pixel formats of surfaces and textures, by their classic numbers, and the
// conversion of single pixels to and from 32-bit ARGB words.
#include <cstdint>

#include "platform/export.h"

namespace plat::gfx {

enum class Format : uint32_t {
  kUnknown = 0,
  kR8G8B8 = 20,
  kA8R8G8B8 = 21,
  kX8R8G8B8 = 22,
  kR5G6B5 = 23,
  kX1R5G5B5 = 24,
  kA1R5G5B5 = 25,
  kA4R4G4B4 = 26,
  kD16 = 80,
  kIndex16 = 101,
  kIndex32 = 102,
};

// Bytes a pixel of a colour format takes; 0 for formats that are not colour
// formats a surface can hold.
PLATFORM_API uint32_t BytesPerPixel(Format format);
PLATFORM_API bool IsColorFormat(Format format);
PLATFORM_API bool IsSixteenBitDisplayFormat(Format format);  // R5G6B5, X1R5G5B5, A1R5G5B5

// One pixel at `pixel` (BytesPerPixel bytes, little-endian) as 0xAARRGGBB:
// narrow channels widen by bit replication (4-bit 0xF becomes 0xFF), a format
// without alpha reads as opaque.
PLATFORM_API uint32_t PixelToArgb(Format format, const uint8_t* pixel);
// The reverse: channels narrow by dropping low bits.
PLATFORM_API void ArgbToPixel(Format format, uint32_t argb, uint8_t* pixel);

}  // namespace plat::gfx
