#pragma once
// Builds one outgoing frame field by field in a fixed buffer of the largest
// frame a request may have; shared by the game and billing libraries. Fields
// that do not fit, or a text with no data behind its pointer, mark the frame
// as unsendable instead of writing out of bounds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/ByteCursor.h"
#include "base/FrameFormat.h"

namespace base {

class FrameWriter {
 public:
  enum class Problem { kNone, kTooLong, kMissingData };

  explicit FrameWriter(ProtocolMsgId id) : id_(id) {
    bytes_[0] = ProtocolFrame::kStartByte;
    size_ = ProtocolFrame::kIdOffset;  // the length is filled in by Finish
    U16(id);
  }

  void U8(std::uint8_t value) {
    Put([&](ByteCursor& c) { return c.WriteU8(value); });
  }
  void U16(std::uint16_t value) {
    Put([&](ByteCursor& c) { return c.WriteU16(value); });
  }
  void U32(std::uint32_t value) {
    Put([&](ByteCursor& c) { return c.WriteU32(value); });
  }
  void F32(float value) {
    Put([&](ByteCursor& c) { return c.WriteF32(value); });
  }
  // The text and its NUL.
  void Text(const char* text) {
    if (text == nullptr) {
      MarkMissingData();
      return;
    }
    // Never scans further than the room left.
    const std::size_t room = bytes_.size() - size_;
    const std::size_t length = strnlen(text, room);
    if (std::uint8_t* at = Reserve(length + 1)) std::memcpy(at, text, length + 1);
  }

  ProtocolMsgId id() const { return id_; }
  Problem problem() const { return problem_; }
  // Fills in the length and the end byte; answers the whole frame. Only for a
  // frame without a problem.
  const std::uint8_t* Finish(std::size_t* length) {
    bytes_[size_] = ProtocolFrame::kEndByte;
    const std::size_t total = size_ + 1;
    ByteCursor::Writer(bytes_.data() + ProtocolFrame::kLengthOffset, 2).WriteU16(static_cast<std::uint16_t>(total));
    *length = total;
    return bytes_.data();
  }

 protected:
  // Room for `count` more field bytes, or null (and the frame unsendable).
  std::uint8_t* Reserve(std::size_t count) {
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
  void MarkMissingData() {
    if (problem_ == Problem::kNone) problem_ = Problem::kMissingData;
  }

 private:
  // One field through a cursor over the room left (the end byte kept free).
  template <class Write>
  void Put(Write write) {
    if (problem_ != Problem::kNone) return;
    ByteCursor room = ByteCursor::Writer(bytes_.data() + size_, bytes_.size() - 1 - size_);
    if (!write(room)) {
      problem_ = Problem::kTooLong;
      return;
    }
    size_ += room.Position();
  }

  ProtocolMsgId id_;
  std::array<std::uint8_t, ProtocolFrame::kMaxSendLength> bytes_;
  std::size_t size_ = 0;
  Problem problem_ = Problem::kNone;
};

}  // namespace base
