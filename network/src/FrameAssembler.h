#pragma once
// The reassembly buffer: received bytes are appended, and every complete
// frame is cut off its front in wire order. A frame's length field alone
// delimits it; a length that no frame can have (below the smallest frame, or
// more than the buffer holds) makes the stream unusable.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvant/ProtocolFrame.h"

namespace corvant {

// The frames of one cut, copied out of the buffer so that the buffer may take
// new bytes while they are handed on.
class FrameList {
 public:
  void Clear();
  void Add(const std::uint8_t* frame, std::size_t length);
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

class FrameAssembler {
 public:
  static constexpr std::size_t kCapacity = ProtocolFrame::kMaxReceiveLength;

  enum class CutResult { kOk, kBadLength };

  // Room at the end of the buffer for the next receive. After a successful
  // cut there is always some: a held partial frame is shorter than the buffer.
  std::uint8_t* FreeSpace() { return buffer_.data() + held_; }
  std::size_t FreeSize() const { return kCapacity - held_; }
  void Commit(std::size_t count);
  // Appends as much as fits; answers the number of bytes taken.
  std::size_t Append(const std::uint8_t* bytes, std::size_t count);

  // Moves every complete frame at the front into `frames` (appended in order).
  // Stops at a bad length, after the good frames before it; the length found
  // is kept for the error report.
  CutResult Cut(FrameList* frames);
  std::size_t bad_length() const { return bad_length_; }

  std::size_t held() const { return held_; }
  void Reset();

 private:
  std::array<std::uint8_t, kCapacity> buffer_;
  std::size_t held_ = 0;
  std::size_t bad_length_ = 0;
};

}  // namespace corvant
