/*
 * Queues bytes to send: Add appends within kCapacity, and Consume moves head_ past sent bytes.
 */
#include "Outbox.h"

#include <algorithm>

namespace corvant {

bool Outbox::Add(const std::uint8_t* bytes, std::size_t count) {
  if (count > kCapacity - size()) return false;
  // With 100 bytes and head_ at 60, the consumed 60 are erased before appending.
  if (head_ > 0 && head_ >= bytes_.size() / 2) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  bytes_.insert(bytes_.end(), bytes, bytes + count);
  return true;
}

void Outbox::Consume(std::size_t count) {
  head_ += std::min(count, size());
  if (empty()) Clear();
}

void Outbox::Clear() {
  bytes_.clear();
  head_ = 0;
}

}  // namespace corvant
