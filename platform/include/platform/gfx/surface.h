#pragma once
// A lockable image in system memory: an image surface, or one level of a
// texture. Rows are packed (pitch = width x bytes per pixel), top row first.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/format.h"
#include "platform/gfx/types.h"

namespace plat::gfx {

namespace detail {
struct DeviceLink;
}

struct LockedRect {
  uint8_t* bits = nullptr;  // the first pixel of the locked area
  uint32_t pitch = 0;       // bytes from one row to the next
};

class PLATFORM_API Surface {
 public:
  // Null for a zero or oversized extent or a format a surface cannot hold.
  // `link` ties the surface to its device's lock; null for a free surface.
  static std::unique_ptr<Surface> Create(uint32_t width, uint32_t height, Format format,
                                         std::shared_ptr<detail::DeviceLink> link = nullptr);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  Format GetFormat() const { return format_; }
  uint32_t Pitch() const { return pitch_; }
  Rect Bounds() const { return Rect{0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)}; }

  // One lock at a time; `area` (null: everything) must lie inside the surface.
  bool Lock(LockedRect* out, const Rect* area = nullptr);
  bool Unlock();
  bool IsLocked() const { return locked_; }

  // Direct access for the back ends and for copies; writers call MarkChanged.
  const uint8_t* Bits() const { return pixels_.data(); }
  uint8_t* MutableBits() { return pixels_.data(); }
  void MarkChanged();
  // Grows with every change, so a texture knows which levels to send again.
  uint64_t Version() const;

  uint32_t ArgbAt(uint32_t x, uint32_t y) const;
  void SetArgbAt(uint32_t x, uint32_t y, uint32_t argb);  // marks the surface changed
  void Fill(uint32_t argb);                               // marks the surface changed

 private:
  Surface(uint32_t width, uint32_t height, Format format, std::shared_ptr<detail::DeviceLink> link);

  uint32_t width_;
  uint32_t height_;
  Format format_;
  uint32_t pitch_;
  std::vector<uint8_t> pixels_;
  std::shared_ptr<detail::DeviceLink> link_;
  bool locked_ = false;
  uint64_t version_ = 1;
};

// Largest width or height a surface or texture may have.
constexpr uint32_t kMaxSurfaceExtent = 4096;

// The classic rectangle copy: same formats, the source area (null: all of
// `source`) and its copy at `dest_point` must both lie inside their surfaces.
PLATFORM_API bool CopySurfaceRect(const Surface& source, const Rect* source_area, Surface& dest, Point dest_point);

}  // namespace plat::gfx
