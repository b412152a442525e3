// Vertex buffers in system memory.
#include "platform/gfx/vertex_buffer.h"

#include <atomic>

#include "gfx/buffer_version.h"
#include "gfx/device_link.h"

namespace plat::gfx {
namespace detail {
// One counter shared by every buffer. The atomic increment gives each call a distinct value,
// larger than every earlier one, even across threads; the first value is 1.
uint64_t NextBufferVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}
}  // namespace detail

// Null for an empty buffer or one over kMaxLength, so every buffer made holds 1 to kMaxLength
// bytes.
std::unique_ptr<VertexBuffer> VertexBuffer::Create(uint32_t length, uint32_t vertex_format,
                                                   std::shared_ptr<detail::DeviceLink> link) {
  if (length == 0 || length > kMaxLength) return nullptr;
  return std::unique_ptr<VertexBuffer>(new VertexBuffer(length, vertex_format, std::move(link)));
}

VertexBuffer::VertexBuffer(uint32_t length, uint32_t vertex_format, std::shared_ptr<detail::DeviceLink> link)
    : bytes_(length), vertex_format_(vertex_format), link_(std::move(link)), version_(detail::NextBufferVersion()) {}

// The link's watcher, if there is one, is told while the link's lock is held, the same lock Lock,
// Unlock and Version take.
VertexBuffer::~VertexBuffer() {
  detail::LinkLock lock(link_.get());
  if (link_ != nullptr && link_->watcher != nullptr) link_->watcher->OnVertexBufferDestroyed(this);
}

bool VertexBuffer::Lock(uint32_t offset, uint32_t size, uint8_t** out) {
  detail::LinkLock lock(link_.get());
  return detail::LockRange(bytes_, &locked_, offset, size, out);
}

// Only an Unlock that ends a lock takes a new version, so a changed Version() marks each finished
// write. A second Unlock returns false and keeps the version.
bool VertexBuffer::Unlock() {
  detail::LinkLock lock(link_.get());
  if (!locked_) return false;
  locked_ = false;
  version_ = detail::NextBufferVersion();
  return true;
}

uint64_t VertexBuffer::Version() const {
  detail::LinkLock lock(link_.get());
  return version_;
}

}  // namespace plat::gfx
