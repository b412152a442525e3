#pragma once
// The engine's fixed-width value types.
#include <cstdint>

using u8 = std::uint8_t;
using s8 = std::int8_t;
using u16 = std::uint16_t;
using s16 = std::int16_t;
using u32 = std::uint32_t;
using s32 = std::int32_t;
using r32 = float;
using r64 = double;

// The engine's "64" types are 32-bit: the stored formats written with them
// give such fields 4 bytes, and the readers and writers must keep that width.
using u64 = std::uint32_t;
using s64 = std::int32_t;

static_assert(sizeof(r32) == 4 && sizeof(r64) == 8, "stored floats are IEEE single and double");
static_assert(sizeof(u64) == 4 && sizeof(s64) == 4, "stored u64/s64 fields are 4 bytes");
