/*
 * Writes through a cursor into either a fixed span the caller gives or a vector that grows. The
 * little-endian integer and float writers are all built on one byte-copying Write. Once the cursor
 * has failed, every Write and Seek is refused.
 */
#include "base/ByteCursor.h"

#include <cstring>

namespace base {

using std::size_t;
using u8 = std::uint8_t;

ByteCursor ByteCursor::Writer(void* data, size_t size) {
  ByteCursor cursor;
  cursor.m_pWritable = static_cast<u8*>(data);
  cursor.m_pData = cursor.m_pWritable;
  // A null span gets size 0, so any nonempty Write into it is refused.
  cursor.m_Size = data ? size : 0;
  return cursor;
}

ByteCursor::ByteCursor(std::vector<u8>& sink) : m_pSink(&sink) {}

// Fetched again on each write, since a resize can move the vector's storage.
u8* ByteCursor::WritableBegin() { return m_pSink ? m_pSink->data() : m_pWritable; }

bool ByteCursor::Write(const void* data, size_t count) {
  if (m_bFailed || (data == nullptr && count > 0)) return Refuse();
  if (m_pSink != nullptr) {
    // Keeps m_Pos + count from passing max_size before the resize.
    if (count > m_pSink->max_size() - m_Pos) return Refuse();
    // Grows only when the write passes the end; otherwise it overwrites bytes in place.
    if (count > Remaining()) m_pSink->resize(m_Pos + count);
  } else if (m_pWritable == nullptr || count > Remaining()) {
    return Refuse();  // read-only, or past the end of the span
  }
  if (count > 0) std::memcpy(WritableBegin() + m_Pos, data, count);
  m_Pos += count;
  return true;
}

bool ByteCursor::Seek(size_t position) {
  // The end itself is a valid position, so position == Size() passes.
  if (m_bFailed || position > Size()) return Refuse();
  m_Pos = position;
  return true;
}

bool ByteCursor::WriteU16(std::uint16_t value) {
  // Low byte first: 0x1234 goes out as 34 12.
  const u8 at[2] = {static_cast<u8>(value), static_cast<u8>(value >> 8)};
  return Write(at, sizeof at);
}

bool ByteCursor::WriteU32(std::uint32_t value) {
  const u8 at[4] = {static_cast<u8>(value), static_cast<u8>(value >> 8), static_cast<u8>(value >> 16),
                    static_cast<u8>(value >> 24)};
  return Write(at, sizeof at);
}

bool ByteCursor::WriteF32(float value) {
  std::uint32_t bits;
  // Copies the float's bits instead of casting the pointer.
  std::memcpy(&bits, &value, sizeof bits);
  return WriteU32(bits);
}

}  // namespace base
