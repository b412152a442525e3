#pragma once
// Byte strings of the game protocol written by hand, for peers and tests:
// values in wire form (little-endian), and whole frames around a payload.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace peers {

using Bytes = std::vector<std::uint8_t>;

class Wire {
 public:
  Wire& u8(std::uint32_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Wire& u16(std::uint32_t v) { return u8(v).u8(v >> 8); }
  Wire& u32(std::uint32_t v) { return u16(v).u16(v >> 16); }
  Wire& f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return u32(bits);
  }
  // An object key as its three wire fields.
  Wire& key(std::uint32_t k) { return u16(k >> 16).u8(k >> 8).u8(k); }
  // The text and its NUL.
  Wire& text(const std::string& s) {
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return u8(0);
  }
  Wire& raw(const Bytes& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }

  const Bytes& bytes() const { return bytes_; }
  // The frame of a message with this id and these fields.
  Bytes Frame(std::uint16_t id) const;

 private:
  Bytes bytes_;
};

// Reads little-endian fields in order, as Wire writes them; a read past the
// end reads 0 and marks the reader bad for good.
class WireReader {
 public:
  explicit WireReader(const Bytes& bytes) : bytes_(bytes) {}
  std::uint32_t u8() { return Take(1); }
  std::uint32_t u16() { return Take(2); }
  std::uint32_t u32() { return Take(4); }
  float f32() {
    const std::uint32_t bits = Take(4);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // An object key: u16 high part, then two bytes.
  std::uint32_t key() {
    const std::uint32_t high = u16();
    const std::uint32_t mid = u8();
    return high << 16 | mid << 8 | u8();
  }
  bool ok() const { return ok_; }

 private:
  std::uint32_t Take(std::size_t n) {
    if (!ok_ || at_ + n > bytes_.size()) {
      ok_ = false;
      return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < n; ++i) value |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += n;
    return value;
  }

  const Bytes& bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// 0xF1, the u16 `length` as given (right or wrong), the payload, 0xF2.
Bytes FrameWithLength(std::uint16_t length, const Bytes& payload);
// The frame of a message with this id and these field bytes.
Bytes MessageFrame(std::uint16_t id, const Bytes& fields);
Bytes Concat(const std::vector<Bytes>& parts);

// "F1 06 00" and the like, for messages and for scripts.
std::string Hex(const Bytes& bytes);
// Parses hex byte pairs separated by blanks; false on anything else.
bool ParseHex(const std::string& text, Bytes* out);

inline Bytes Wire::Frame(std::uint16_t id) const { return MessageFrame(id, bytes_); }

}  // namespace peers
