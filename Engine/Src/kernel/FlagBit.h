#pragma once
// The mask of one bit of a server's or the kernel's 32 flags.
#include "TolmTypes.h"

namespace Tolm {

// Bits past 31 select nothing.
inline u32 FlagBit(unsigned bit) { return bit < 32 ? (u32{1} << bit) : 0; }

}  // namespace Tolm
