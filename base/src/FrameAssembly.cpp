/*
 * Holds received bytes in a fixed buffer and cuts them into frames.
 */
#include "base/FrameAssembly.h"

namespace base {

// At least one shortest frame long, even for a capacity of 0.
FrameAssembler::FrameAssembler(std::size_t capacity) : buffer_(std::max(capacity, ProtocolFrame::kMinLength)) {}

void FrameAssembler::Compact() {
  if (begin_ == 0) return;
  std::memmove(buffer_.data(), buffer_.data() + begin_, held());
  end_ -= begin_;
  begin_ = 0;
}

std::size_t FrameAssembler::Append(const std::uint8_t* bytes, std::size_t count) {
  // Copies only what fits and returns that count.
  const std::size_t taken = std::min(count, FreeSize());
  if (taken > 0) std::memcpy(FreeSpace(), bytes, taken);
  end_ += taken;
  return taken;
}

FrameAssembler::CutResult FrameAssembler::Cut(FrameList* frames) {
  // Collects every frame and never stops early.
  return HandEach([frames](const std::uint8_t* frame, std::size_t length, const std::uint8_t*) {
    frames->Add(frame, length);
    return true;
  });
}

}  // namespace base
