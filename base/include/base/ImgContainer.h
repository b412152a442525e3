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
#include <cstdint>
#include <vector>

#include "base/ByteCursor.h"

namespace base::img {

inline constexpr std::size_t kTagSize = 8;
inline constexpr char kTag[kTagSize] = {'Z', 'e', 'l', 't', 'I', 'M', 'G', '\0'};
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::uint8_t kKeyStart = 0xA7;
// Odd, so that the running key passes through all 256 values.
inline constexpr std::uint8_t kKeyStep = 0x3B;

// True when the bytes begin with the whole tag.
bool HasTag(const std::uint8_t* bytes, std::size_t size);
// The length field of a header whose kHeaderSize bytes are there.
std::uint32_t ReadLength(const std::uint8_t* header);

void Scramble(std::uint8_t* data, std::size_t length);

// Restores a scrambled body in place. A body may be restored in pieces: each
// call goes on with the running key where the previous one stopped.
class ImgDescrambler {
 public:
  void Restore(std::uint8_t* data, std::size_t length);

 private:
  std::uint8_t m_byKey = kKeyStart;
};

enum class Problem {
  kNone,
  kNoTag,        // not a container: the bytes are the image itself
  kShortHeader,  // the bytes end inside the header
  kShortBody,    // the body is shorter than its length field
};

// Reads the container at the cursor: its restored image into `image`, the
// cursor behind the body. On a problem nothing is read and the cursor stays.
Problem ReadFile(ByteCursor& cursor, std::vector<std::uint8_t>* image);

// A whole container file for an image file; images of 4 GiB and more do not
// fit the length field: false.
bool BuildFile(const void* image, std::size_t length, std::vector<std::uint8_t>* out);

}  // namespace base::img
