/*
 * Writes the game's own field forms through the shared frame writer: object keys as three fields,
 * and byte lists by a remembered count.
 */
#include "FrameBuilder.h"

#include <cstring>

namespace corvant {

void FrameBuilder::Key(std::uint32_t key) {
  const ObjectKeyParts parts = SplitObjectKey(key);
  U16(parts.high);
  U8(parts.middle);
  U8(parts.low);
}

void FrameBuilder::ByteCount(std::uint8_t count) {
  byte_count_ = count;
  U8(count);
}

void FrameBuilder::Bytes(const std::uint8_t* bytes) {
  // Nothing is written for a zero count; null bytes with a nonzero count are marked as missing
  // data.
  if (byte_count_ == 0) return;
  if (bytes == nullptr) {
    MarkMissingData();
    return;
  }
  if (std::uint8_t* at = Reserve(byte_count_)) std::memcpy(at, bytes, byte_count_);
}

}  // namespace corvant
