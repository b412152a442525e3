#pragma once
// The game protocol's request frames: the shared frame writer plus the game's
// own field forms (object keys, counted byte lists).
#include <cstdint>

#include "base/FrameWriter.h"

namespace corvant {

class FrameBuilder : public base::FrameWriter {
 public:
  using base::FrameWriter::FrameWriter;

  // The three wire fields of an object key (SplitObjectKey).
  void Key(std::uint32_t key);
  // A byte list's count; the Bytes that follow write that many bytes.
  void ByteCount(std::uint8_t count);
  void Bytes(const std::uint8_t* bytes);

 private:
  std::uint8_t byte_count_ = 0;
};

struct ObjectKeyParts {
  std::uint16_t high;
  std::uint8_t middle;
  std::uint8_t low;
};
constexpr ObjectKeyParts SplitObjectKey(std::uint32_t key) {
  return ObjectKeyParts{static_cast<std::uint16_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
                        static_cast<std::uint8_t>(key)};
}

}  // namespace corvant
