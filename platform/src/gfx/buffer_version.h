#pragma once
// What vertex and index buffers share: their versions, so that no two
// buffers ever hold the same version and a device copy keyed by one cannot
// mistake a new buffer at an old address for the old one; and the lock of a
// range of their bytes.
#include <cstdint>
#include <vector>

namespace plat::gfx::detail {

uint64_t NextBufferVersion();

// Locks [offset, offset + size) of the bytes (size 0: to the end); false
// for a buffer already locked or a range outside it.
inline bool LockRange(std::vector<uint8_t>& bytes, bool* locked, uint32_t offset, uint32_t size, uint8_t** out) {
  if (out == nullptr || *locked || offset >= bytes.size()) return false;
  if (size == 0) size = static_cast<uint32_t>(bytes.size()) - offset;
  if (size > bytes.size() - offset) return false;
  *locked = true;
  *out = bytes.data() + offset;
  return true;
}

}  // namespace plat::gfx::detail
