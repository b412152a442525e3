#pragma once
// The decoders behind DecodeImage, one per file family, and what they share.
// Each takes the whole file, refuses what it cannot read with a reason, and
// leaves `out` holding level 0 (and, for DDS, the levels the file stores).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfxutil/image.h"

namespace plat::gfxutil::codec {

bool DecodeJpeg(const uint8_t* data, size_t size, Image* out, std::string* error);
bool DecodePng(const uint8_t* data, size_t size, Image* out, std::string* error);
bool DecodeDds(const uint8_t* data, size_t size, Image* out, std::string* error);
// BMP, TGA and PNM through SDL2_image, each after a look at its header.
bool DecodeBmp(const uint8_t* data, size_t size, Image* out, std::string* error);
bool DecodeTga(const uint8_t* data, size_t size, Image* out, std::string* error);
bool DecodePnm(const uint8_t* data, size_t size, Image* out, std::string* error);
// True when the first bytes could start a TGA file (it has no signature).
bool LooksLikeTga(const uint8_t* data, size_t size);

// False with a reason for a zero extent or one beyond kMaxImageExtent.
bool CheckExtent(int64_t width, int64_t height, std::string* error);
// A bitmap of the size, all pixels 0.
Bitmap MakeBitmap(uint32_t width, uint32_t height);
// ResampleBitmap without a copy: `source` itself when the size is kept,
// otherwise `scratch` (reusing its storage; it must not be `source`) filled
// with the scaled pixels; null where ResampleBitmap fails.
const Bitmap* ResampleInto(const Bitmap& source, uint32_t width, uint32_t height, uint32_t filter, Bitmap* scratch);

inline bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

inline uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
inline uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

}  // namespace plat::gfxutil::codec
