#pragma once
// The capabilities both back ends report: what the device really does.
#include "platform/gfx/caps.h"

namespace plat::gfx::detail {

enum class Rasterizer { kHardware, kSoftware };

// A software rasteriser lacks the hardware bits (rasterisation, transform and
// lighting, and the scan-line reading that checks of a card ask for).
DeviceCaps StandardCaps(uint32_t max_texture_extent, Rasterizer rasterizer);

// Driver version words: a product and version that the launcher's driver
// check accepts, then the graphics library's own version.
constexpr uint32_t kDriverProduct = 6;
constexpr uint32_t kDriverVersion = 14;

}  // namespace plat::gfx::detail
