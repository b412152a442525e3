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
  CutResult result = CutResult::kOk;
  while (held() > ProtocolFrame::kLengthOffset + 1) {
    const std::uint8_t* at = buffer_.data() + begin_;
    const std::size_t length = FrameLengthAt(at);
    if (length < ProtocolFrame::kMinLength || length > buffer_.size()) {
      bad_length_ = length;
      result = CutResult::kBadLength;
      break;
    }
    if (length > held()) break;  // the rest comes with a later read
    if (handover == Handover::kInPlace) {
      frames->AddInPlace(at, length);
    } else {
      frames->Add(at, length);
    }
    begin_ += length;
  }
  return result;
}

}  // namespace base
