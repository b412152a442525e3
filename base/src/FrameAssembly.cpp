#include "base/FrameAssembly.h"

namespace base {

FrameAssembler::FrameAssembler(std::size_t capacity) : buffer_(std::max(capacity, ProtocolFrame::kMinLength)) {}

void FrameAssembler::Compact() {
  if (begin_ == 0) return;
  std::memmove(buffer_.data(), buffer_.data() + begin_, held());
  end_ -= begin_;
  begin_ = 0;
}

std::size_t FrameAssembler::Append(const std::uint8_t* bytes, std::size_t count) {
  const std::size_t taken = std::min(count, FreeSize());
  if (taken > 0) std::memcpy(FreeSpace(), bytes, taken);
  end_ += taken;
  return taken;
}

FrameAssembler::CutResult FrameAssembler::Cut(FrameList* frames, Handover handover) {
  // Locals, not members: the list's stores cannot then make the loop reload them.
  const std::uint8_t* const data = buffer_.data();
  const std::size_t capacity = buffer_.size();
  const std::size_t end = end_;
  std::size_t begin = begin_;
  CutResult result = CutResult::kOk;
  while (end - begin > ProtocolFrame::kLengthOffset + 1) {
    const std::uint8_t* at = data + begin;
    const std::size_t length = FrameLengthAt(at);
    if (length < ProtocolFrame::kMinLength || length > capacity) {
      bad_length_ = length;
      result = CutResult::kBadLength;
      break;
    }
    if (length > end - begin) break;  // the rest comes with a later read
    if (handover == Handover::kInPlace) {
      frames->AddInPlace(at, length);
    } else {
      frames->Add(at, length);
    }
    begin += length;
  }
  begin_ = begin;
  return result;
}

}  // namespace base
