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

// The frames of one cut, in wire order: each either copied out of the buffer
// (it stays valid while the buffer takes new bytes) or referred to where it
// lies (no copy; valid until the buffer next takes bytes or is reset).
class FrameList {
 public:
  void Clear() {
    copies_.clear();
    spans_.clear();
  }
  void Add(const std::uint8_t* frame, std::size_t length) {
    AddSpan(nullptr, copies_.size(), length);
    copies_.insert(copies_.end(), frame, frame + length);
  }
  void AddInPlace(const std::uint8_t* frame, std::size_t length) { AddSpan(frame, 0, length); }
  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  const std::uint8_t* frame(std::size_t i) const {
    const Span& span = spans_[i];
    return span.at != nullptr ? span.at : copies_.data() + span.offset;
  }
  std::size_t length(std::size_t i) const { return spans_[i].length; }
  // The frame handed on after frame i, or null for the last.
  const std::uint8_t* frame_after(std::size_t i) const { return i + 1 < spans_.size() ? frame(i + 1) : nullptr; }

 private:
  struct Span {
    const std::uint8_t* at;  // where the frame lies, or null for a copy
    std::size_t offset;      // a copy's place in copies_
    std::size_t length;
  };
  // Member by member into the new entry: a whole Span built aside and copied
  // in is read back before its stores land, which stalls every frame of a cut.
  void AddSpan(const std::uint8_t* at, std::size_t offset, std::size_t length) {
    Span& span = spans_.emplace_back();
    span.at = at;
    span.offset = offset;
    span.length = length;
  }

  std::vector<std::uint8_t> copies_;
  std::vector<Span> spans_;
};

// The length field of a frame whose first three bytes are there.
inline std::size_t FrameLengthAt(const std::uint8_t* frame) {
  return LoadU16LE(frame + ProtocolFrame::kLengthOffset);
}

// The id of a frame whose first five bytes are there.
inline ProtocolMsgId FrameIdAt(const std::uint8_t* frame) { return LoadU16LE(frame + ProtocolFrame::kIdOffset); }

// The reassembly buffer itself, of a capacity chosen when it is made. The
// frames a cut takes off the front stay where they are until the buffer next
// takes bytes, so that they can be handed on without a copy.
class FrameAssembler {
 public:
  explicit FrameAssembler(std::size_t capacity);

  enum class CutResult { kOk, kBadLength };
  // How a cut hands its frames over: copied into the list, or in place (valid
  // until the next FreeSpace, Append or Reset).
  enum class Handover { kCopies, kInPlace };

  std::size_t capacity() const { return buffer_.size(); }
  // Room at the end of the buffer for the next receive. After a successful
  // cut there is always some: a held partial frame is shorter than the buffer.
  std::uint8_t* FreeSpace() {
    Compact();
    return buffer_.data() + end_;
  }
  std::size_t FreeSize() const { return buffer_.size() - held(); }
  // Counts bytes written at FreeSpace as received.
  void Commit(std::size_t count) { end_ += std::min(count, buffer_.size() - end_); }
  // Appends as much as fits; answers the number of bytes taken.
  std::size_t Append(const std::uint8_t* bytes, std::size_t count);

  // Takes every complete frame off the front into `frames` (appended in
  // order). Stops at a bad length, after the good frames before it; the
  // length found is kept for the error report.
  CutResult Cut(FrameList* frames, Handover handover = Handover::kCopies);
  std::size_t bad_length() const { return bad_length_; }

  // Bytes received and not yet cut.
  std::size_t held() const { return end_ - begin_; }
  void Reset() {
    begin_ = 0;
    end_ = 0;
    bad_length_ = 0;
  }

 private:
  // Moves the bytes not yet cut to the front (the cut frames are then gone).
  void Compact();

  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;  // the first byte not yet cut
  std::size_t end_ = 0;    // behind the last byte received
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
