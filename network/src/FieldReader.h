#pragma once
// Bounded reading of a message's fields on the base library's byte cursor:
// every read checks the bytes left and fails (for good) instead of reading
// past the frame.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "TextScan.h"
#include "base/ByteCursor.h"

namespace corvant {

// The length of the longest prefix of `text` (of `length` code page 949 bytes)
// that fits `limit` bytes without splitting a double-byte character.
std::size_t CutAtWholeCharacter(const char* text, std::size_t length, std::size_t limit);
inline std::size_t WholeCharacterPrefix(const char* text, std::size_t length, std::size_t limit) {
  return length <= limit ? length : CutAtWholeCharacter(text, length, limit);  // most texts fit
}

constexpr std::uint32_t MakeObjectKey(std::uint16_t high, std::uint8_t middle, std::uint8_t low) {
  return static_cast<std::uint32_t>(high) * 65536u + static_cast<std::uint32_t>(middle) * 256u + low;
}

class FieldReader {
 public:
  FieldReader(const std::uint8_t* data, std::size_t size) : cursor_(data, size) {}

  bool U8(std::uint8_t* out) { return cursor_.ReadU8(out); }
  bool U16(std::uint16_t* out) { return cursor_.ReadU16(out); }
  bool U32(std::uint32_t* out) { return cursor_.ReadU32(out); }
  bool F32(float* out) { return cursor_.ReadF32(out); }
  // Three wire fields (u16 high, u8 middle, u8 low) joined by MakeObjectKey.
  bool Key(std::uint32_t* out) {
    std::uint16_t high;
    std::uint8_t middle;
    std::uint8_t low;
    if (!U16(&high) || !U8(&middle) || !U8(&low)) return false;
    *out = MakeObjectKey(high, middle, low);
    return true;
  }
  // A NUL-terminated text into `buffer` of `capacity` bytes. A longer text is
  // cut at a whole character and the rest skipped, so the fields behind it
  // stay in place; a text whose NUL is missing fails. Inline, so that a
  // decoder's reader never leaves the decoder and stays in registers.
  bool Text(char* buffer, std::size_t capacity) {
    const std::uint8_t* start = cursor_.Current();
    if (cursor_.Failed() || start == nullptr) return cursor_.Skip(1);  // fails, and stays failed
    const std::size_t remaining = cursor_.Remaining();
    const std::size_t length = FindNul(start, remaining);
    if (length == remaining) return cursor_.Skip(remaining + 1);  // no NUL: fails
    const char* text = reinterpret_cast<const char*>(start);
    const std::size_t kept = WholeCharacterPrefix(text, length, capacity - 1);
    CopyText(buffer, text, kept);
    buffer[kept] = '\0';
    return cursor_.Skip(length + 1);
  }

  // The next `count` (> 0) bytes, read where they lie by a caller that reads
  // several fields behind one check; null, and failed, when fewer are left.
  const std::uint8_t* Take(std::size_t count) {
    const std::uint8_t* at = cursor_.Current();
    return cursor_.Skip(count) ? at : nullptr;
  }

  std::size_t Remaining() const { return cursor_.Failed() ? 0 : cursor_.Remaining(); }
  bool Failed() const { return cursor_.Failed(); }

  // The kind of the last killer-kind field, which decides the killer's form.
  std::uint8_t killer_kind = 0;

 private:
  base::ByteCursor cursor_;
};

}  // namespace corvant
