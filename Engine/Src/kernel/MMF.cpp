/*
 * Serialises scalars through a ByteCursor at fixed widths, so stored data has the same layout on
 * any host. Each typed Load or Save goes through one template pair. Save turns the value into the
 * unsigned integer of its width and writes it lowest byte first. Load reads the same number of
 * bytes, rebuilds the integer and copies its bits back into the type. The buffer forms pass bytes
 * through unchanged.
 */
#include "MMF.h"

#include <cstring>
#include <limits>
#include <type_traits>

namespace Tolm {
namespace {

// These asserts fix the bit layout that FromRaw and ToRaw copy, so a float and a one-byte bool
// mean the same on every build.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "stored floats are IEEE 754");
static_assert(sizeof(bool) == 1, "a stored bool is one byte");

// The unsigned integer of a width; values travel as its little-endian bytes.
template <size_t Width>
struct RawOf;
template <>
struct RawOf<1> {
  using type = u8;
};
template <>
struct RawOf<2> {
  using type = u16;
};
template <>
struct RawOf<4> {
  using type = u32;
};
template <>
struct RawOf<8> {
  using type = std::uint64_t;
};

// Picks the unsigned type by size alone, so a type whose size has no RawOf specialisation does not
// compile.
template <class T>
using Raw = typename RawOf<sizeof(T)>::type;

template <class T>
T FromRaw(Raw<T> raw) {
  if constexpr (std::is_same_v<T, bool>) {
    // Any nonzero stored byte reads as true, so a corrupt byte cannot produce a bool that is
    // neither true nor false.
    return raw != 0;
  } else {
    T value;
    // memcpy keeps the exact bit pattern, so an r32 of 1.0f travels as the u32 0x3F800000.
    std::memcpy(&value, &raw, sizeof value);
    return value;
  }
}

template <class T>
Raw<T> ToRaw(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? 1 : 0;
  } else {
    Raw<T> raw;
    std::memcpy(&raw, &value, sizeof raw);
    return raw;
  }
}

template <class T>
bool Load(ByteCursor& cursor, T* value) {
  u8 bytes[sizeof(T)];
  bool ok = cursor.Read(bytes, sizeof bytes);  // zeroed when it does not fit
  Raw<T> raw = 0;
  // Builds the value from the first byte up, so the bytes {0x34, 0x12} give the u16 0x1234
  // whatever the host byte order.
  for (size_t i = 0; i < sizeof bytes; ++i) raw |= static_cast<Raw<T>>(Raw<T>{bytes[i]} << (8 * i));
  // With a null value the bytes are still consumed and the result reports whether they fit, which
  // lets a caller skip a field.
  if (value != nullptr) *value = FromRaw<T>(raw);
  return ok;
}

template <class T>
bool Save(ByteCursor& cursor, const T* value) {
  // A null value writes zeros of the full width, so the fields after it keep their offsets.
  Raw<T> raw = value != nullptr ? ToRaw(*value) : 0;
  u8 bytes[sizeof(T)];
  // Lowest byte first, the order that Load rebuilds.
  for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<u8>(raw >> (8 * i));
  return cursor.Write(bytes, sizeof bytes);
}

}  // namespace

bool MMFLoad_u8(ByteCursor& cursor, u8* value) { return Load(cursor, value); }
bool MMFLoad_s8(ByteCursor& cursor, s8* value) { return Load(cursor, value); }
bool MMFLoad_bool(ByteCursor& cursor, bool* value) { return Load(cursor, value); }
bool MMFLoad_u16(ByteCursor& cursor, u16* value) { return Load(cursor, value); }
bool MMFLoad_s16(ByteCursor& cursor, s16* value) { return Load(cursor, value); }
bool MMFLoad_u32(ByteCursor& cursor, u32* value) { return Load(cursor, value); }
bool MMFLoad_s32(ByteCursor& cursor, s32* value) { return Load(cursor, value); }
bool MMFLoad_r32(ByteCursor& cursor, r32* value) { return Load(cursor, value); }
bool MMFLoad_u64(ByteCursor& cursor, u64* value) { return Load(cursor, value); }
bool MMFLoad_s64(ByteCursor& cursor, s64* value) { return Load(cursor, value); }
bool MMFLoad_r64(ByteCursor& cursor, r64* value) { return Load(cursor, value); }

bool MMFLoad_buffer(ByteCursor& cursor, void* buffer, u16 count) {
  // count is a u16, so one call moves at most 65535 bytes, with no byte-order change.
  return cursor.Read(buffer, count);
}

bool MMFSave_u8(ByteCursor& cursor, const u8* value) { return Save(cursor, value); }
bool MMFSave_s8(ByteCursor& cursor, const s8* value) { return Save(cursor, value); }
bool MMFSave_bool(ByteCursor& cursor, const bool* value) { return Save(cursor, value); }
bool MMFSave_u16(ByteCursor& cursor, const u16* value) { return Save(cursor, value); }
bool MMFSave_s16(ByteCursor& cursor, const s16* value) { return Save(cursor, value); }
bool MMFSave_u32(ByteCursor& cursor, const u32* value) { return Save(cursor, value); }
bool MMFSave_s32(ByteCursor& cursor, const s32* value) { return Save(cursor, value); }
bool MMFSave_r32(ByteCursor& cursor, const r32* value) { return Save(cursor, value); }
bool MMFSave_u64(ByteCursor& cursor, const u64* value) { return Save(cursor, value); }
bool MMFSave_s64(ByteCursor& cursor, const s64* value) { return Save(cursor, value); }
bool MMFSave_r64(ByteCursor& cursor, const r64* value) { return Save(cursor, value); }

bool MMFSave_buffer(ByteCursor& cursor, const void* buffer, u16 count) {
  // Writes the bytes as they lie in memory, with no byte-order change.
  return cursor.Write(buffer, count);
}

}  // namespace Tolm
