#pragma once
// The one way binary data is read and written: a bounds-checked cursor over a
// read-only span, a writable span, or a growing byte vector (for saves), with
// the little-endian fields every stored format and both wire protocols use.
//
// An operation that does not fit fails as a whole: nothing is copied (a read
// zeroes its destination), the cursor stays where it was, and the failure flag
// is set. The flag is sticky: every later operation fails too until
// ClearFailure, so a reader can check once at the end of a record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace base {

// The little-endian value of the first bytes of `at`, for callers that have
// already checked the length (a frame's header).
inline std::uint16_t LoadU16LE(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline std::uint32_t LoadU32LE(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

class ByteCursor {
 public:
  // Reads only.
  ByteCursor(const void* data, std::size_t size)
      : m_pData(static_cast<const std::uint8_t*>(data)), m_Size(data ? size : 0) {}
  // Reads and writes within the span.
  static ByteCursor Writer(void* data, std::size_t size);
  // Reads and writes; a write past the end grows the vector. Not owned.
  explicit ByteCursor(std::vector<std::uint8_t>& sink);

  // Inline, with the fields below, wherever they are used: decoders call
  // them once per field.
  [[gnu::always_inline]] bool Read(void* out, std::size_t count) {
    if (!Fits(count) || (out == nullptr && count > 0)) return RefuseRead(out, count);
    if (count > 0) std::memcpy(out, Begin() + m_Pos, count);
    m_Pos += count;
    return true;
  }
  bool Write(const void* data, std::size_t count);
  bool Skip(std::size_t count) {
    if (!Fits(count)) return Refuse();
    m_Pos += count;
    return true;
  }
  // Moves to an absolute position within [0, Size()].
  bool Seek(std::size_t position);

  // Little-endian fields.
  [[gnu::always_inline]] bool ReadU8(std::uint8_t* out) { return Read(out, 1); }
  // Read where they lie, without a copy into a temporary.
  [[gnu::always_inline]] bool ReadU16(std::uint16_t* out) {
    if (!Fits(2)) return RefuseField(out);
    *out = LoadU16LE(Begin() + m_Pos);
    m_Pos += 2;
    return true;
  }
  [[gnu::always_inline]] bool ReadU32(std::uint32_t* out) {
    if (!Fits(4)) return RefuseField(out);
    *out = LoadU32LE(Begin() + m_Pos);
    m_Pos += 4;
    return true;
  }
  [[gnu::always_inline]] bool ReadF32(float* out) {
    std::uint32_t bits = 0;
    const bool ok = ReadU32(&bits);
    std::memcpy(out, &bits, sizeof *out);
    return ok;
  }
  bool WriteU8(std::uint8_t value) { return Write(&value, 1); }
  bool WriteU16(std::uint16_t value);
  bool WriteU32(std::uint32_t value);
  bool WriteF32(float value);

  std::size_t Position() const { return m_Pos; }
  std::size_t Size() const { return m_pSink ? m_pSink->size() : m_Size; }
  std::size_t Remaining() const { return Size() - m_Pos; }
  // The bytes at the position (null for an empty span).
  const std::uint8_t* Current() const {
    const std::uint8_t* begin = Begin();
    return begin ? begin + m_Pos : nullptr;
  }

  bool Failed() const { return m_bFailed; }
  void ClearFailure() { m_bFailed = false; }

 private:
  ByteCursor() = default;
  const std::uint8_t* Begin() const { return m_pSink ? m_pSink->data() : m_pData; }
  std::uint8_t* WritableBegin();
  bool Fits(std::size_t count) const { return !m_bFailed && count <= Remaining(); }
  // Inline like the reads: an out-of-line call taking the cursor's address
  // would make a decoder keep its local cursor in memory instead of registers.
  bool Refuse() {
    m_bFailed = true;
    return false;
  }
  // A failed read: its destination zeroed, the failure flag set.
  bool RefuseRead(void* out, std::size_t count) {
    if (out != nullptr && count > 0) std::memset(out, 0, count);
    return Refuse();
  }
  template <class Field>
  bool RefuseField(Field* out) {
    *out = 0;
    return Refuse();
  }

  const std::uint8_t* m_pData = nullptr;       // read-only and writable spans
  std::uint8_t* m_pWritable = nullptr;         // writable span only
  std::vector<std::uint8_t>* m_pSink = nullptr;  // growing cursor only
  std::size_t m_Size = 0;                      // spans only
  std::size_t m_Pos = 0;
  bool m_bFailed = false;
};

}  // namespace base
