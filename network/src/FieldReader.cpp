#include "FieldReader.h"

#include <cstring>

namespace corvant {

const std::uint8_t* FieldReader::Take(std::size_t count) {
  if (failed_ || size_ - position_ < count) {
    failed_ = true;
    return nullptr;
  }
  const std::uint8_t* at = data_ + position_;
  position_ += count;
  return at;
}

bool FieldReader::U8(std::uint8_t* out) {
  const std::uint8_t* at = Take(1);
  if (at == nullptr) return false;
  *out = at[0];
  return true;
}

bool FieldReader::U16(std::uint16_t* out) {
  const std::uint8_t* at = Take(2);
  if (at == nullptr) return false;
  *out = static_cast<std::uint16_t>(at[0] | (at[1] << 8));
  return true;
}

bool FieldReader::U32(std::uint32_t* out) {
  const std::uint8_t* at = Take(4);
  if (at == nullptr) return false;
  *out = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
  return true;
}

bool FieldReader::F32(float* out) {
  std::uint32_t bits;
  if (!U32(&bits)) return false;
  std::memcpy(out, &bits, sizeof *out);
  return true;
}

bool FieldReader::Key(std::uint32_t* out) {
  std::uint16_t high;
  std::uint8_t middle;
  std::uint8_t low;
  if (!U16(&high) || !U8(&middle) || !U8(&low)) return false;
  *out = MakeObjectKey(high, middle, low);
  return true;
}

bool FieldReader::Text(char* buffer, std::size_t capacity) {
  if (failed_) return false;
  const std::uint8_t* start = data_ + position_;
  const void* nul = std::memchr(start, 0, size_ - position_);
  if (nul == nullptr) {
    failed_ = true;
    return false;
  }
  const std::size_t length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - start);
  const char* text = reinterpret_cast<const char*>(start);
  const std::size_t kept = WholeCharacterPrefix(text, length, capacity - 1);
  std::memcpy(buffer, text, kept);
  buffer[kept] = '\0';
  position_ += length + 1;
  return true;
}

std::size_t WholeCharacterPrefix(const char* text, std::size_t length, std::size_t limit) {
  if (length <= limit) return length;
  std::size_t kept = 0;
  while (kept < limit) {
    // A lead byte of code page 949 takes the next byte with it.
    const bool lead = static_cast<unsigned char>(text[kept]) >= 0x81 && kept + 1 < length;
    const std::size_t width = lead ? 2 : 1;
    if (kept + width > limit) break;
    kept += width;
  }
  return kept;
}

}  // namespace corvant
