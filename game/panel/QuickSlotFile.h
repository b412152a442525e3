#pragma once
// The quick-slot file: six little-endian u32 values, one for each magic
// quick slot in slot order, each the slot's magic id times 1010 (0 for an
// empty slot). The factor is the file's own; a value that is not a multiple
// of it reads as the whole multiples it holds.
#include <array>
#include <cstddef>
#include <vector>

#include "TolmTypes.h"

namespace quick_slot_file {

inline constexpr size_t kSlots = 6;
inline constexpr u32 kFactor = 1010;
inline constexpr size_t kBytes = kSlots * 4;

using Magics = std::array<u32, kSlots>;

// Ids above 0xFFFFFFFF / kFactor have no value in the file: their slot is saved empty.
std::vector<u8> Encode(const Magics& ids);
// False, leaving `ids` as it was, unless the bytes are exactly one file.
bool Decode(const u8* data, size_t size, Magics* ids);

}  // namespace quick_slot_file
