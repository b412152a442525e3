#include "base/FrameAssembly.h"

namespace base {

FrameAssembler::FrameAssembler(std::size_t capacity) : buffer_(std::max(capacity, ProtocolFrame::kMinLength)) {}

std::size_t FrameAssembler::Append(const std::uint8_t* bytes, std::size_t count) {
  const std::size_t taken = std::min(count, FreeSize());
  if (taken > 0) std::memcpy(FreeSpace(), bytes, taken);
  held_ += taken;
  return taken;
}

FrameAssembler::CutResult FrameAssembler::Cut(FrameList* frames) {
  std::size_t start = 0;
  CutResult result = CutResult::kOk;
  while (held_ - start > ProtocolFrame::kLengthOffset + 1) {
    const std::uint8_t* at = buffer_.data() + start;
    const std::size_t length = FrameLengthAt(at);
    if (length < ProtocolFrame::kMinLength || length > buffer_.size()) {
      bad_length_ = length;
      result = CutResult::kBadLength;
      break;
    }
    if (length > held_ - start) break;  // the rest comes with a later read
    frames->Add(at, length);
    start += length;
  }
  if (start > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start, held_ - start);
    held_ -= start;
  }
  return result;
}

}  // namespace base
