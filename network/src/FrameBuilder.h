#pragma once
// Builds one outgoing frame field by field in a fixed buffer of the largest
// frame a request may have. Fields that do not fit, or a text or list with no
// data behind its pointer, mark the frame as unsendable instead of writing
// out of bounds.
#include <array>
#include <cstddef>
#include <cstdint>

#include "corvant/ProtocolFrame.h"

namespace corvant {

class FrameBuilder {
 public:
  enum class Problem { kNone, kTooLong, kMissingData };

  explicit FrameBuilder(ProtocolMsgId id);

  void U8(std::uint8_t value);
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void F32(float value);
  // The three wire fields of an object key (SplitObjectKey).
  void Key(std::uint32_t key);
  // The text and its NUL.
  void Text(const char* text);
  // A byte list's count; the Bytes that follow write that many bytes.
  void ByteCount(std::uint8_t count);
  void Bytes(const std::uint8_t* bytes);

  ProtocolMsgId id() const { return id_; }
  Problem problem() const { return problem_; }
  // Fills in the length and the end byte; answers the whole frame. Only for a
  // frame without a problem.
  const std::uint8_t* Finish(std::size_t* length);

 private:
  std::uint8_t* Reserve(std::size_t count);

  ProtocolMsgId id_;
  std::array<std::uint8_t, ProtocolFrame::kMaxSendLength> bytes_;
  std::size_t size_ = 0;
  std::uint8_t byte_count_ = 0;
  Problem problem_ = Problem::kNone;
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
