/*
 * Splits the bytes a stream delivers into whole frames. Append copies bytes into the buffer's free
 * space, or Commit counts bytes written there directly, and Cut then moves the complete frames at
 * the front into a FrameList and slides the unfinished rest back to offset zero.
 */
#include "FrameAssembler.h"

#include <algorithm>
#include <cstring>

namespace corvant {

void FrameList::Clear() {
  bytes_.clear();
  spans_.clear();
}

void FrameList::Add(const std::uint8_t* frame, std::size_t length) {
  spans_.push_back(Span{bytes_.size(), length});
  bytes_.insert(bytes_.end(), frame, frame + length);
}

// Clamped, so a count larger than the free space can never push held_ past the buffer.
void FrameAssembler::Commit(std::size_t count) { held_ += std::min(count, FreeSize()); }

std::size_t FrameAssembler::Append(const std::uint8_t* bytes, std::size_t count) {
  const std::size_t taken = std::min(count, FreeSize());
  std::memcpy(FreeSpace(), bytes, taken);
  held_ += taken;
  return taken;
}

FrameAssembler::CutResult FrameAssembler::Cut(FrameList* frames) {
  std::size_t start = 0;
  CutResult result = CutResult::kOk;
  // The loop needs both length bytes to be present before it can read a frame's size.
  while (held_ - start > ProtocolFrame::kLengthOffset + 1) {
    const std::uint8_t* at = buffer_.data() + start;
    // Little-endian: the bytes 0x34 and 0x12 give a length of 0x1234, which is 4660.
    const std::size_t length = at[ProtocolFrame::kLengthOffset] |
                               (at[ProtocolFrame::kLengthOffset + 1] << 8);
    // A bad length stops the cut, but the frames already added in front of it are still removed
    // below.
    if (length < ProtocolFrame::kMinLength || length > kCapacity) {
      bad_length_ = length;
      result = CutResult::kBadLength;
      break;
    }
    if (length > held_ - start) break;  // the rest comes with a later read
    frames->Add(at, length);
    start += length;
  }
  // The bytes left at the front are a frame that is still incomplete, or a frame with a bad
  // length.
  if (start > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start, held_ - start);
    held_ -= start;
  }
  return result;
}

void FrameAssembler::Reset() {
  held_ = 0;
  bad_length_ = 0;
}

}  // namespace corvant
