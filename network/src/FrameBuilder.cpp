#include "FrameBuilder.h"

#include <cstring>

namespace corvant {

FrameBuilder::FrameBuilder(ProtocolMsgId id) : id_(id) {
  bytes_[0] = ProtocolFrame::kStartByte;
  size_ = ProtocolFrame::kIdOffset;  // the length is filled in by Finish
  U16(id);
}

std::uint8_t* FrameBuilder::Reserve(std::size_t count) {
  if (problem_ != Problem::kNone) return nullptr;
  // The end byte must still fit behind the fields.
  if (bytes_.size() - 1 - size_ < count) {
    problem_ = Problem::kTooLong;
    return nullptr;
  }
  std::uint8_t* at = bytes_.data() + size_;
  size_ += count;
  return at;
}

void FrameBuilder::U8(std::uint8_t value) {
  if (std::uint8_t* at = Reserve(1)) at[0] = value;
}

void FrameBuilder::U16(std::uint16_t value) {
  if (std::uint8_t* at = Reserve(2)) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
  }
}

void FrameBuilder::U32(std::uint32_t value) {
  if (std::uint8_t* at = Reserve(4)) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

void FrameBuilder::F32(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  U32(bits);
}

void FrameBuilder::Key(std::uint32_t key) {
  const ObjectKeyParts parts = SplitObjectKey(key);
  U16(parts.high);
  U8(parts.middle);
  U8(parts.low);
}

void FrameBuilder::Text(const char* text) {
  if (text == nullptr) {
    if (problem_ == Problem::kNone) problem_ = Problem::kMissingData;
    return;
  }
  // Never scans further than the room left.
  const std::size_t room = bytes_.size() - size_;
  const std::size_t length = strnlen(text, room);
  if (std::uint8_t* at = Reserve(length + 1)) std::memcpy(at, text, length + 1);
}

void FrameBuilder::ByteCount(std::uint8_t count) {
  byte_count_ = count;
  U8(count);
}

void FrameBuilder::Bytes(const std::uint8_t* bytes) {
  if (byte_count_ == 0) return;
  if (bytes == nullptr) {
    if (problem_ == Problem::kNone) problem_ = Problem::kMissingData;
    return;
  }
  if (std::uint8_t* at = Reserve(byte_count_)) std::memcpy(at, bytes, byte_count_);
}

const std::uint8_t* FrameBuilder::Finish(std::size_t* length) {
  bytes_[size_] = ProtocolFrame::kEndByte;
  const std::size_t total = size_ + 1;
  bytes_[ProtocolFrame::kLengthOffset] = static_cast<std::uint8_t>(total);
  bytes_[ProtocolFrame::kLengthOffset + 1] = static_cast<std::uint8_t>(total >> 8);
  *length = total;
  return bytes_.data();
}

}  // namespace corvant
