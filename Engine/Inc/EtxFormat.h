#pragma once
// The scrambled text container ("ZeltETX" / "ZeltEDT"), shared by the engine
// and the tools that write the game's data, so both always agree on the
// layout and on the running key's step.
//
//   offset  size  field
//   0       8     tag: "ZeltETX" or "ZeltEDT" and a zero byte
//   8       1     reserved (written 0, ignored when read)
//   9       1     key byte: the running key's start
//   10      4     u32 little-endian body length n
//   14      n     body
//
// The running key advances by kKeyStep after every body byte (modulo 256).
// "ZeltETX" stores plain + key, "ZeltEDT" stores plain ^ key.
#include <cstddef>
#include <cstring>
#include <vector>

#include "TolmTypes.h"

namespace Tolm::etx {

inline constexpr size_t kTagSize = 8;
inline constexpr char kTagAdditive[kTagSize] = {'Z', 'e', 'l', 't', 'E', 'T', 'X', '\0'};
inline constexpr char kTagXor[kTagSize] = {'Z', 'e', 'l', 't', 'E', 'D', 'T', '\0'};
inline constexpr size_t kHeaderSize = 14;
// Odd, so that the running key passes through all 256 values.
inline constexpr u8 kKeyStep = 0x5D;

enum class Form { kAdditive, kXor };

inline void Encode(u8 key, u8* data, size_t length) {
  for (size_t i = 0; i < length; ++i, key = static_cast<u8>(key + kKeyStep)) {
    data[i] = static_cast<u8>(data[i] + key);
  }
}

inline void Decode(u8 key, u8* data, size_t length) {
  for (size_t i = 0; i < length; ++i, key = static_cast<u8>(key + kKeyStep)) {
    data[i] = static_cast<u8>(data[i] - key);
  }
}

// Its own inverse.
inline void DecodeXor(u8 key, u8* data, size_t length) {
  for (size_t i = 0; i < length; ++i, key = static_cast<u8>(key + kKeyStep)) {
    data[i] = static_cast<u8>(data[i] ^ key);
  }
}

inline void Scramble(Form form, u8 key, u8* data, size_t length) {
  if (form == Form::kAdditive) {
    Encode(key, data, length);
  } else {
    DecodeXor(key, data, length);
  }
}

inline void Unscramble(Form form, u8 key, u8* data, size_t length) {
  if (form == Form::kAdditive) {
    Decode(key, data, length);
  } else {
    DecodeXor(key, data, length);
  }
}

// The form a tag names; false for any other eight bytes.
inline bool FormOfTag(const u8* tag, Form* form) {
  if (std::memcmp(tag, kTagAdditive, kTagSize) == 0) {
    *form = Form::kAdditive;
    return true;
  }
  if (std::memcmp(tag, kTagXor, kTagSize) == 0) {
    *form = Form::kXor;
    return true;
  }
  return false;
}

struct Header {
  Form form = Form::kAdditive;
  u8 key = 0;
  u32 length = 0;
};

// Reads the header from kHeaderSize bytes; false when the tag is not one of the two.
inline bool ParseHeader(const u8* bytes, Header* header) {
  if (!FormOfTag(bytes, &header->form)) return false;
  header->key = bytes[9];
  header->length = static_cast<u32>(bytes[10]) | static_cast<u32>(bytes[11]) << 8 |
                   static_cast<u32>(bytes[12]) << 16 | static_cast<u32>(bytes[13]) << 24;
  return true;
}

// A whole container file for the plain text; the text itself is not changed.
// Texts of 4 GiB and more do not fit the length field: false.
inline bool BuildFile(const void* text, size_t length, u8 key, Form form, std::vector<u8>* out) {
  if (length > 0xFFFFFFFFu) return false;
  out->assign(kHeaderSize, 0);
  std::memcpy(out->data(), form == Form::kAdditive ? kTagAdditive : kTagXor, kTagSize);
  (*out)[9] = key;
  for (int i = 0; i < 4; ++i) (*out)[10 + i] = static_cast<u8>(length >> (8 * i));
  const u8* plain = static_cast<const u8*>(text);
  out->insert(out->end(), plain, plain + length);
  Scramble(form, key, out->data() + kHeaderSize, length);
  return true;
}

}  // namespace Tolm::etx
