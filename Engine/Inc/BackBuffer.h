#pragma once
// The device's back buffer seen as a surface: the loading screen copies its
// pictures into it between frames, and tests read it back. A view only: the
// device owns the pixels and must outlive the view.
#include <vector>

#include "TolmTypes.h"
#include "platform/gfx/device.h"

namespace Tolm {

class BackBuffer {
 public:
  explicit BackBuffer(plat::gfx::Device& device) : m_Device(device) {}
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  u32 Width() const { return m_Device.BackBufferWidth(); }
  u32 Height() const { return m_Device.BackBufferHeight(); }
  plat::gfx::Format GetFormat() const { return m_Device.BackBufferFormat(); }

  // The area of `source` (null: all of it) copied to `dest`; the formats must
  // match and both areas lie inside their surfaces, or nothing is copied.
  bool CopyRects(const plat::gfx::Surface& source, const plat::gfx::Rect* area, plat::gfx::Point dest) {
    return m_Device.CopyToBackBuffer(source, area, dest);
  }
  // The pixels of `area` (null: all) as 0xAARRGGBB words, rows top-down.
  bool Read(std::vector<u32>* argb, const plat::gfx::Rect* area = nullptr) {
    return m_Device.ReadBackBuffer(argb, area);
  }

 private:
  plat::gfx::Device& m_Device;  // not owned
};

}  // namespace Tolm
