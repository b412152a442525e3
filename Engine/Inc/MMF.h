#pragma once
// Fixed-width little-endian values at a byte cursor. Each call moves one value
// and advances the cursor by its width; a value that does not fit fails (a
// load then yields 0) and leaves the cursor's failure flag set.
#include "ByteCursor.h"
#include "TolmTypes.h"

namespace Tolm {

bool MMFLoad_u8(ByteCursor& cursor, u8* value);
bool MMFLoad_s8(ByteCursor& cursor, s8* value);
bool MMFLoad_bool(ByteCursor& cursor, bool* value);  // any nonzero byte is true
bool MMFLoad_u16(ByteCursor& cursor, u16* value);
bool MMFLoad_s16(ByteCursor& cursor, s16* value);
bool MMFLoad_u32(ByteCursor& cursor, u32* value);
bool MMFLoad_s32(ByteCursor& cursor, s32* value);
bool MMFLoad_r32(ByteCursor& cursor, r32* value);
bool MMFLoad_u64(ByteCursor& cursor, u64* value);  // 4 bytes: see TolmTypes.h
bool MMFLoad_s64(ByteCursor& cursor, s64* value);  // 4 bytes
bool MMFLoad_r64(ByteCursor& cursor, r64* value);
bool MMFLoad_buffer(ByteCursor& cursor, void* buffer, u16 count);  // zero-filled on failure

bool MMFSave_u8(ByteCursor& cursor, const u8* value);
bool MMFSave_s8(ByteCursor& cursor, const s8* value);
bool MMFSave_bool(ByteCursor& cursor, const bool* value);  // 1 or 0
bool MMFSave_u16(ByteCursor& cursor, const u16* value);
bool MMFSave_s16(ByteCursor& cursor, const s16* value);
bool MMFSave_u32(ByteCursor& cursor, const u32* value);
bool MMFSave_s32(ByteCursor& cursor, const s32* value);
bool MMFSave_r32(ByteCursor& cursor, const r32* value);
bool MMFSave_u64(ByteCursor& cursor, const u64* value);
bool MMFSave_s64(ByteCursor& cursor, const s64* value);
bool MMFSave_r64(ByteCursor& cursor, const r64* value);
bool MMFSave_buffer(ByteCursor& cursor, const void* buffer, u16 count);

}  // namespace Tolm
