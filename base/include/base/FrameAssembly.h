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

// The frames of one cut, copied out of the buffer in wire order: they stay
// valid while the buffer takes new bytes.
class FrameList {
 public:
  void Clear() {
    copies_.clear();
    spans_.clear();
  }
  void Add(const std::uint8_t* frame, std::size_t length) {
    spans_.push_back(Span{copies_.size(), length});
    copies_.insert(copies_.end(), frame, frame + length);
  }
  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  const std::uint8_t* frame(std::size_t i) const { return copies_.data() + spans_[i].offset; }
  std::size_t length(std::size_t i) const { return spans_[i].length; }

 private:
  struct Span {
    std::size_t offset;  // the frame's place in copies_
    std::size_t length;
  };

  std::vector<std::uint8_t> copies_;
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

  enum class CutResult {
    kOk,
    kBadLength,
    kStopped,  // the handler of a frame said to stop: its frames behind it stay unread
  };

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
  CutResult Cut(FrameList* frames);

  // Takes the complete frames off the front one by one, each handed to
  // `handle(frame, length, next)` as soon as it is found, where it lies (valid
  // until the buffer next takes bytes or is reset); `next` is the complete
  // frame behind it, or null. One pass: each length is read once, and no list
  // is built and walked again. Stops at a bad length as Cut does. `handle`
  // answers false to stop, and must when it destroyed the buffer; a handler
  // that resets the buffer or makes it take bytes stops the pass too.
  template <class Handle>
  CutResult HandEach(Handle&& handle);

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

// The length of the complete frame at the front of `available` bytes: 0 when
// it has not all arrived yet; `*bad` and 0 for a length no frame can have.
inline std::size_t CompleteFrameLength(const std::uint8_t* at, std::size_t available, std::size_t capacity,
                                       bool* bad) {
  if (available <= ProtocolFrame::kLengthOffset + 1) return 0;
  const std::size_t length = FrameLengthAt(at);
  if (length < ProtocolFrame::kMinLength || length > capacity) {
    *bad = true;
    return 0;
  }
  return length <= available ? length : 0;
}

template <class Handle>
FrameAssembler::CutResult FrameAssembler::HandEach(Handle&& handle) {
  // Locals, not members: the handler's stores cannot then make the loop
  // reload them.
  const std::uint8_t* const data = buffer_.data();
  const std::size_t capacity = buffer_.size();
  const std::size_t end = end_;
  std::size_t begin = begin_;
  bool bad = false;
  std::size_t length = CompleteFrameLength(data + begin, end - begin, capacity, &bad);
  while (length != 0) {
    const std::uint8_t* const frame = data + begin;
    begin += length;
    const std::size_t next_length = CompleteFrameLength(data + begin, end - begin, capacity, &bad);
    // Taken before it is handed on: the handler may read again or reset.
    begin_ = begin;
    if (!handle(frame, length, next_length != 0 ? data + begin : nullptr)) return CutResult::kStopped;
    // A reset or a compaction moved the front: these locals are stale.
    if (begin_ != begin) return CutResult::kStopped;
    length = next_length;
  }
  if (!bad) return CutResult::kOk;
  bad_length_ = FrameLengthAt(data + begin);
  return CutResult::kBadLength;
}

// A reassembly buffer whose capacity is part of its type.
template <std::size_t Capacity>
class BasicFrameAssembler : public FrameAssembler {
 public:
  static constexpr std::size_t kCapacity = Capacity;
  static_assert(Capacity >= ProtocolFrame::kMinLength, "the buffer must hold the smallest frame");
  BasicFrameAssembler() : FrameAssembler(Capacity) {}
};

}  // namespace base
