// Index buffers in system memory.
#include "platform/gfx/index_buffer.h"

#include <algorithm>
#include <cstring>

#include "gfx/buffer_version.h"
#include "gfx/device_link.h"

namespace plat::gfx {

// Returns null for a non-index format, for zero or more than kMaxLength bytes, or for a length
// that is not a whole number of indices. For example, 6 bytes of kIndex32 fails, while 6 bytes of
// kIndex16 holds three indices.
std::unique_ptr<IndexBuffer> IndexBuffer::Create(uint32_t length, Format format,
                                                 std::shared_ptr<detail::DeviceLink> link) {
  if (format != Format::kIndex16 && format != Format::kIndex32) return nullptr;
  const uint32_t size = format == Format::kIndex32 ? 4u : 2u;
  if (length == 0 || length > kMaxLength || length % size != 0) return nullptr;
  return std::unique_ptr<IndexBuffer>(new IndexBuffer(length, format, std::move(link)));
}

IndexBuffer::IndexBuffer(uint32_t length, Format format, std::shared_ptr<detail::DeviceLink> link)
    : bytes_(length), format_(format), link_(std::move(link)), version_(detail::NextBufferVersion()) {}

// Under the link lock, tells the link's watcher, when there is one, that this buffer is going
// away.
IndexBuffer::~IndexBuffer() {
  detail::LinkLock lock(link_.get());
  if (link_ != nullptr && link_->watcher != nullptr) link_->watcher->OnIndexBufferDestroyed(this);
}

bool IndexBuffer::Lock(uint32_t offset, uint32_t size, uint8_t** out) {
  detail::LinkLock lock(link_.get());
  return detail::LockRange(bytes_, &locked_, offset, size, out);
}

// A successful unlock takes a fresh version and rescans the bounds, so anything comparing Version
// sees new contents with matching bounds.
bool IndexBuffer::Unlock() {
  detail::LinkLock lock(link_.get());
  if (!locked_) return false;
  locked_ = false;
  version_ = detail::NextBufferVersion();
  FindBounds();
  return true;
}

// memcpy avoids alignment demands. There is no range check, so callers keep i below IndexCount().
uint32_t IndexBuffer::IndexAt(uint32_t i) const {
  if (format_ == Format::kIndex32) {
    uint32_t v;
    std::memcpy(&v, bytes_.data() + 4 * static_cast<size_t>(i), 4);
    return v;
  }
  uint16_t v;
  std::memcpy(&v, bytes_.data() + 2 * static_cast<size_t>(i), 2);
  return v;
}

// Create guarantees at least one index, so afterwards smallest_ <= largest_. For example, indices
// 5, 2, 9 give 2 and 9.
void IndexBuffer::FindBounds() {
  smallest_ = UINT32_MAX;
  largest_ = 0;
  for (uint32_t i = 0; i < IndexCount(); ++i) {
    const uint32_t index = IndexAt(i);
    smallest_ = std::min(smallest_, index);
    largest_ = std::max(largest_, index);
  }
}

uint64_t IndexBuffer::Version() const {
  detail::LinkLock lock(link_.get());
  return version_;
}

}  // namespace plat::gfx
