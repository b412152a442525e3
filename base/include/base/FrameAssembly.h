#pragma once
// Reassembly of frame streams, shared by the game and billing libraries:
// received bytes are appended to a fixed buffer, and every complete frame is
// cut off its front in wire order. A frame's length field alone
// delimits it; a length that no frame can have (below the smallest frame, or
// more than the buffer holds) makes the stream unusable. Each library chooses
// its own buffer size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/ByteCursor.h"
#include "base/FrameFormat.h"

namespace base {

// The frames of one cut, copied out of the buffer so that the buffer may take
// new bytes while they are handed on.
class FrameList {
 public:
  void Clear() {
    bytes_.clear();
    spans_.clear();
  }
  void Add(const std::uint8_t* frame, std::size_t length) {
    spans_.push_back(Span{bytes_.size(), length});
    bytes_.insert(bytes_.end(), frame, frame + length);
  }
  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  const std::uint8_t* frame(std::size_t i) const { return bytes_.data() + spans_[i].offset; }
  std::size_t length(std::size_t i) const { return spans_[i].length; }

 private:
  struct Span {
    std::size_t offset;
    std::size_t length;
  };
  std::vector<std::uint8_t> bytes_;
  std::vector<Span> spans_;
};

// The length field of a frame whose first three bytes are there.
inline std::size_t FrameLengthAt(const std::uint8_t* frame) {
  return LoadU16LE(frame + ProtocolFrame::kLengthOffset);
}

// The id of a frame whose first five bytes are there.
inline ProtocolMsgId FrameIdAt(const std::uint8_t* frame) { return LoadU16LE(frame + ProtocolFrame::kIdOffset); }

// The reassembly buffer itself, of a capacity chosen when it is made.
class FrameAssembler {
 public:
  explicit FrameAssembler(std::size_t capacity);

  enum class CutResult { kOk, kBadLength };

  std::size_t capacity() const { return buffer_.size(); }
  // Room at the end of the buffer for the next receive. After a successful
  // cut there is always some: a held partial frame is shorter than the buffer.
  std::uint8_t* FreeSpace() { return buffer_.data() + held_; }
  std::size_t FreeSize() const { return buffer_.size() - held_; }
  void Commit(std::size_t count) { held_ += std::min(count, FreeSize()); }
  // Appends as much as fits; answers the number of bytes taken.
  std::size_t Append(const std::uint8_t* bytes, std::size_t count);

  // Moves every complete frame at the front into `frames` (appended in order).
  // Stops at a bad length, after the good frames before it; the length found
  // is kept for the error report.
  CutResult Cut(FrameList* frames);
  std::size_t bad_length() const { return bad_length_; }

  std::size_t held() const { return held_; }
  void Reset() {
    held_ = 0;
    bad_length_ = 0;
  }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t held_ = 0;
  std::size_t bad_length_ = 0;
};

// A reassembly buffer whose capacity is part of its type.
template <std::size_t Capacity>
class BasicFrameAssembler : public FrameAssembler {
 public:
  static constexpr std::size_t kCapacity = Capacity;
  static_assert(Capacity >= ProtocolFrame::kMinLength, "the buffer must hold the smallest frame");
  BasicFrameAssembler() : FrameAssembler(Capacity) {}
};

}  // namespace base
