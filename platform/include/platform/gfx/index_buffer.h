#pragma once
// An index buffer: 16- or 32-bit indices in system memory, filled through
// Lock/Unlock and drawn with Device::SetIndices and the indexed
// DrawIndexedPrimitive. The device keeps its own copy and sends it again only
// when the buffer changed, so indices drawn every frame cross over once.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/format.h"

namespace plat::gfx {

namespace detail {
struct DeviceLink;
}

class PLATFORM_API IndexBuffer {
 public:
  // Null for a zero or oversized length, a format other than kIndex16 or
  // kIndex32, or a length that is not a whole number of indices.
  static std::unique_ptr<IndexBuffer> Create(uint32_t length, Format format,
                                             std::shared_ptr<detail::DeviceLink> link = nullptr);
  ~IndexBuffer();
  IndexBuffer(const IndexBuffer&) = delete;
  IndexBuffer& operator=(const IndexBuffer&) = delete;

  uint32_t Length() const { return static_cast<uint32_t>(bytes_.size()); }
  Format GetFormat() const { return format_; }
  uint32_t IndexSize() const { return format_ == Format::kIndex32 ? 4u : 2u; }
  uint32_t IndexCount() const { return Length() / IndexSize(); }

  // As VertexBuffer::Lock: size 0 locks to the end, one lock at a time.
  bool Lock(uint32_t offset, uint32_t size, uint8_t** out);
  bool Unlock();
  bool IsLocked() const { return locked_; }

  const uint8_t* Data() const { return bytes_.data(); }
  uint32_t IndexAt(uint32_t i) const;
  // The smallest and the largest index as of the last unlock, so that a draw
  // of indices that all lie in its range needs no look at each of them.
  uint32_t Smallest() const { return smallest_; }
  uint32_t Largest() const { return largest_; }
  // Changes at every unlock and is never the same for two buffers.
  uint64_t Version() const;

  static constexpr uint32_t kMaxLength = 64u << 20;

 private:
  IndexBuffer(uint32_t length, Format format, std::shared_ptr<detail::DeviceLink> link);
  void FindBounds();

  std::vector<uint8_t> bytes_;
  Format format_;
  std::shared_ptr<detail::DeviceLink> link_;
  bool locked_ = false;
  uint64_t version_;
  uint32_t smallest_ = 0;
  uint32_t largest_ = 0;
};

}  // namespace plat::gfx
