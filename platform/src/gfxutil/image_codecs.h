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
// BMP through SDL's own loader after a look at its header; TGA and PNM
// decoded here.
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

// False with the reason given when the pixels run past the file's end.
inline bool TooShort(std::string* error, const char* format) {
  return Fail(error, std::string(format) + ": the file is too short for its pixels");
}

// A cursor over a file's bytes that never moves past their end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

  size_t Left() const { return static_cast<size_t>(end_ - at_); }
  // The next `count` bytes; null, with nothing taken, where fewer are left.
  const uint8_t* Take(size_t count) {
    if (count > Left()) return nullptr;
    const uint8_t* taken = at_;
    at_ += count;
    return taken;
  }
  bool Next(uint8_t* byte) {
    const uint8_t* taken = Take(1);
    if (taken != nullptr) *byte = *taken;
    return taken != nullptr;
  }
  // The next byte without taking it; false at the end.
  bool Peek(uint8_t* byte) const {
    if (at_ == end_) return false;
    *byte = *at_;
    return true;
  }
  // On by `count` bytes, or to the end where fewer are left.
  void Skip(size_t count) { at_ += count < Left() ? count : Left(); }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

inline uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
inline uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

}  // namespace plat::gfxutil::codec
