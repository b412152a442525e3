#pragma once
// The scrambled image container ("ZeltIMG"), shared by the engine's texture
// loader and the tool that writes these files, so both always agree on the
// layout and on the running key.
//
//   offset  size  field
//   0       8     tag: "ZeltIMG" and a zero byte
//   8       4     u32 little-endian body length n
//   12      n     body: an image file (BMP, JPEG, PNG, TGA, DDS, PPM), scrambled
//
// Each stored body byte is the plain byte plus a running key that starts at
// kKeyStart and advances by kKeyStep after every byte (modulo 256).
#include <cstddef>
#include <cstring>
#include <vector>

#include "TolmTypes.h"

namespace Tolm::img {

inline constexpr size_t kTagSize = 8;
inline constexpr char kTag[kTagSize] = {'Z', 'e', 'l', 't', 'I', 'M', 'G', '\0'};
inline constexpr size_t kHeaderSize = 12;
inline constexpr u8 kKeyStart = 0xA7;
// Odd, so that the running key passes through all 256 values.
inline constexpr u8 kKeyStep = 0x3B;

// True when the bytes begin with the whole tag.
inline bool HasTag(const u8* bytes, size_t size) { return size >= kTagSize && std::memcmp(bytes, kTag, kTagSize) == 0; }

inline u32 ReadLength(const u8* header) {
  return static_cast<u32>(header[8]) | static_cast<u32>(header[9]) << 8 | static_cast<u32>(header[10]) << 16 |
         static_cast<u32>(header[11]) << 24;
}

inline void Scramble(u8* data, size_t length) {
  u8 key = kKeyStart;
  for (size_t i = 0; i < length; ++i, key = static_cast<u8>(key + kKeyStep)) data[i] = static_cast<u8>(data[i] + key);
}

// Restores a scrambled body in place. A body may be restored in pieces: each
// call goes on with the running key where the previous one stopped.
class ImgDescrambler {
 public:
  void Restore(u8* data, size_t length) {
    for (size_t i = 0; i < length; ++i, m_byKey = static_cast<u8>(m_byKey + kKeyStep)) {
      data[i] = static_cast<u8>(data[i] - m_byKey);
    }
  }

 private:
  u8 m_byKey = kKeyStart;
};

// A whole container file for an image file; images of 4 GiB and more do not
// fit the length field: false.
inline bool BuildFile(const void* image, size_t length, std::vector<u8>* out) {
  if (length > 0xFFFFFFFFu) return false;
  out->assign(kHeaderSize, 0);
  std::memcpy(out->data(), kTag, kTagSize);
  for (int i = 0; i < 4; ++i) (*out)[8 + i] = static_cast<u8>(length >> (8 * i));
  const u8* plain = static_cast<const u8*>(image);
  out->insert(out->end(), plain, plain + length);
  Scramble(out->data() + kHeaderSize, length);
  return true;
}

}  // namespace Tolm::img
