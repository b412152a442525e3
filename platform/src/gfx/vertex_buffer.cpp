// Vertex buffers in system memory.
#include "platform/gfx/vertex_buffer.h"

#include <atomic>

#include "gfx/buffer_version.h"
#include "gfx/device_link.h"

namespace plat::gfx {
namespace detail {
uint64_t NextBufferVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}
}  // namespace detail

std::unique_ptr<VertexBuffer> VertexBuffer::Create(uint32_t length, uint32_t vertex_format,
                                                   std::shared_ptr<detail::DeviceLink> link) {
  if (length == 0 || length > kMaxLength) return nullptr;
  return std::unique_ptr<VertexBuffer>(new VertexBuffer(length, vertex_format, std::move(link)));
}

VertexBuffer::VertexBuffer(uint32_t length, uint32_t vertex_format, std::shared_ptr<detail::DeviceLink> link)
    : bytes_(length), vertex_format_(vertex_format), link_(std::move(link)), version_(detail::NextBufferVersion()) {}

VertexBuffer::~VertexBuffer() {
  detail::LinkLock lock(link_.get());
  if (link_ != nullptr && link_->watcher != nullptr) link_->watcher->OnVertexBufferDestroyed(this);
}

bool VertexBuffer::Lock(uint32_t offset, uint32_t size, uint8_t** out) {
  detail::LinkLock lock(link_.get());
  if (out == nullptr || locked_ || offset >= bytes_.size()) return false;
  if (size == 0) size = static_cast<uint32_t>(bytes_.size()) - offset;
  if (size > bytes_.size() - offset) return false;
  locked_ = true;
  *out = bytes_.data() + offset;
  return true;
}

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
