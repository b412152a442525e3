#pragma once
// A vertex buffer: bytes in system memory with the vertex format it was made
// for; filled through Lock/Unlock and drawn with Device::DrawPrimitive.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/export.h"

namespace plat::gfx {

namespace detail {
struct DeviceLink;
}

class PLATFORM_API VertexBuffer {
 public:
  // Null for a zero or oversized length.
  static std::unique_ptr<VertexBuffer> Create(uint32_t length, uint32_t vertex_format,
                                              std::shared_ptr<detail::DeviceLink> link = nullptr);
  ~VertexBuffer();
  VertexBuffer(const VertexBuffer&) = delete;
  VertexBuffer& operator=(const VertexBuffer&) = delete;

  uint32_t Length() const { return static_cast<uint32_t>(bytes_.size()); }
  uint32_t VertexFormat() const { return vertex_format_; }

  // size 0 locks from offset to the end. One lock at a time; the range must
  // lie inside the buffer.
  bool Lock(uint32_t offset, uint32_t size, uint8_t** out);
  bool Unlock();
  bool IsLocked() const { return locked_; }

  const uint8_t* Data() const { return bytes_.data(); }
  // Changes at every unlock, and is never the same for two buffers, so a
  // device copy of the bytes knows when it is stale.
  uint64_t Version() const;

  static constexpr uint32_t kMaxLength = 64u << 20;

 private:
  VertexBuffer(uint32_t length, uint32_t vertex_format, std::shared_ptr<detail::DeviceLink> link);
  std::vector<uint8_t> bytes_;
  uint32_t vertex_format_;
  std::shared_ptr<detail::DeviceLink> link_;
  bool locked_ = false;
  uint64_t version_;
};

}  // namespace plat::gfx
