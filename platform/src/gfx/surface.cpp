// Surfaces in system memory and the rectangle copy between them.
#include "platform/gfx/surface.h"

#include <cstring>

#include "gfx/device_link.h"

namespace plat::gfx {
namespace {

// True only for a non-empty rect lying wholly inside, with right and bottom exclusive. For
// example, {0, 0, 4, 4} fits a 4 x 4 surface and {0, 0, 5, 4} does not.
bool AreaInside(const Rect& area, uint32_t width, uint32_t height) {
  return area.left >= 0 && area.top >= 0 && area.left < area.right && area.top < area.bottom &&
         static_cast<uint32_t>(area.right) <= width && static_cast<uint32_t>(area.bottom) <= height;
}

}  // namespace

std::unique_ptr<Surface> Surface::Create(uint32_t width, uint32_t height, Format format,
                                         std::shared_ptr<detail::DeviceLink> link) {
  // Extents must lie in 1 ... kMaxSurfaceExtent, and only colour formats are accepted.
  if (width == 0 || height == 0 || width > kMaxSurfaceExtent || height > kMaxSurfaceExtent) return nullptr;
  if (!IsColorFormat(format)) return nullptr;
  return std::unique_ptr<Surface>(new Surface(width, height, format, std::move(link)));
}

// Rows are packed tightly. For example, 3 x 2 pixels at 2 bytes each give pitch 6 and 12 bytes in
// all.
Surface::Surface(uint32_t width, uint32_t height, Format format, std::shared_ptr<detail::DeviceLink> link)
    : width_(width),
      height_(height),
      format_(format),
      pitch_(width * BytesPerPixel(format)),
      pixels_(static_cast<size_t>(pitch_) * height),
      link_(std::move(link)) {}

Surface::~Surface() = default;

// Only one lock may be held at a time, and a null area means the whole surface. bits points at the
// area's first pixel while pitch stays the full row, so row n of the area starts at bits + n *
// pitch.
bool Surface::Lock(LockedRect* out, const Rect* area) {
  detail::LinkLock lock(link_.get());
  const Rect whole = Bounds();
  const Rect& r = area != nullptr ? *area : whole;
  if (out == nullptr || locked_ || !AreaInside(r, width_, height_)) return false;
  locked_ = true;
  out->pitch = pitch_;
  out->bits = pixels_.data() + static_cast<size_t>(r.top) * pitch_ + static_cast<size_t>(r.left) * BytesPerPixel(format_);
  return true;
}

bool Surface::Unlock() {
  detail::LinkLock lock(link_.get());
  if (!locked_) return false;
  locked_ = false;
  // Unlocking bumps the version, so anything comparing Version treats the pixels as changed.
  ++version_;
  return true;
}

void Surface::MarkChanged() {
  detail::LinkLock lock(link_.get());
  ++version_;
}

uint64_t Surface::Version() const {
  detail::LinkLock lock(link_.get());
  return version_;
}

// A read out of range gives 0 instead of failing.
uint32_t Surface::ArgbAt(uint32_t x, uint32_t y) const {
  if (x >= width_ || y >= height_) return 0;
  return PixelToArgb(format_, pixels_.data() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * BytesPerPixel(format_));
}

void Surface::SetArgbAt(uint32_t x, uint32_t y, uint32_t argb) {
  if (x >= width_ || y >= height_) return;
  ArgbToPixel(format_, argb, pixels_.data() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * BytesPerPixel(format_));
  // Every single write bumps the version, so N writes advance it N times.
  MarkChanged();
}

void Surface::Fill(uint32_t argb) {
  const uint32_t bytes = BytesPerPixel(format_);
  uint8_t pixel[4];
  ArgbToPixel(format_, argb, pixel);
  for (size_t i = 0; i < pixels_.size(); i += bytes) std::memcpy(&pixels_[i], pixel, bytes);
  MarkChanged();
}

// Copies raw bytes, so the formats must match exactly; nothing is converted.
bool CopySurfaceRect(const Surface& source, const Rect* source_area, Surface& dest, Point dest_point) {
  if (source.GetFormat() != dest.GetFormat()) return false;
  const Rect from = source_area != nullptr ? *source_area : source.Bounds();
  if (!AreaInside(from, source.Width(), source.Height())) return false;
  // Checked before adding, so a far-off point cannot overflow the sums.
  if (dest_point.x < 0 || dest_point.y < 0 || static_cast<uint32_t>(dest_point.x) >= dest.Width() ||
      static_cast<uint32_t>(dest_point.y) >= dest.Height()) {
    return false;
  }
  // The destination rect has the source's size and must fit whole, with no clipping. For example,
  // a 4-wide area at x 6 on an 8-wide surface would end at 10 and fails.
  const Rect to{dest_point.x, dest_point.y, dest_point.x + from.Width(), dest_point.y + from.Height()};
  if (!AreaInside(to, dest.Width(), dest.Height())) return false;
  const uint32_t bytes = BytesPerPixel(source.GetFormat());
  const size_t row_bytes = static_cast<size_t>(from.Width()) * bytes;
  // memmove: a surface may be copied onto itself.
  for (int32_t row = 0; row < from.Height(); ++row) {
    const uint8_t* src = source.Bits() + static_cast<size_t>(from.top + row) * source.Pitch() + static_cast<size_t>(from.left) * bytes;
    uint8_t* dst = dest.MutableBits() + static_cast<size_t>(to.top + row) * dest.Pitch() + static_cast<size_t>(to.left) * bytes;
    std::memmove(dst, src, row_bytes);
  }
  // The version is bumped once for the whole copy.
  dest.MarkChanged();
  return true;
}

}  // namespace plat::gfx
