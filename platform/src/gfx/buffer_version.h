#pragma once
// The versions of device buffers, shared by both kinds, so that no two
// buffers ever hold the same version and a device copy keyed by one cannot
// mistake a new buffer at an old address for the old one.
#include <cstdint>

namespace plat::gfx::detail {

uint64_t NextBufferVersion();

}  // namespace plat::gfx::detail
