#pragma once
// Bytes the socket has not taken yet, sent in order before anything newer;
// shared by the game and billing libraries. Bounded: a frame that would
// overflow it is refused whole, so the stream never carries a torn frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace base {

class Outbox {
 public:
  static constexpr std::size_t kCapacity = 64 * 1024;

  bool empty() const { return head_ == bytes_.size(); }
  std::size_t size() const { return bytes_.size() - head_; }
  const std::uint8_t* data() const { return bytes_.data() + head_; }

  // False (and nothing added) when the bytes would pass the capacity.
  bool Add(const std::uint8_t* bytes, std::size_t count) {
    if (count > kCapacity - size()) return false;
    if (head_ > 0 && head_ >= bytes_.size() / 2) {
      bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    bytes_.insert(bytes_.end(), bytes, bytes + count);
    return true;
  }
  // The socket took `count` bytes from the front.
  void Consume(std::size_t count) {
    head_ += std::min(count, size());
    if (empty()) Clear();
  }
  void Clear() {
    bytes_.clear();
    head_ = 0;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t head_ = 0;
};

}  // namespace base
