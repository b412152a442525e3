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
#include <vector>

namespace base {

class ByteCursor {
 public:
  // Reads only.
  ByteCursor(const void* data, std::size_t size);
  // Reads and writes within the span.
  static ByteCursor Writer(void* data, std::size_t size);
  // Reads and writes; a write past the end grows the vector. Not owned.
  explicit ByteCursor(std::vector<std::uint8_t>& sink);

  bool Read(void* out, std::size_t count);
  bool Write(const void* data, std::size_t count);
  bool Skip(std::size_t count);
  // Moves to an absolute position within [0, Size()].
  bool Seek(std::size_t position);

  // Little-endian fields.
  bool ReadU8(std::uint8_t* out) { return Read(out, 1); }
  bool ReadU16(std::uint16_t* out);
  bool ReadU32(std::uint32_t* out);
  bool ReadF32(float* out);
  bool WriteU8(std::uint8_t value) { return Write(&value, 1); }
  bool WriteU16(std::uint16_t value);
  bool WriteU32(std::uint32_t value);
  bool WriteF32(float value);

  std::size_t Position() const { return m_Pos; }
  std::size_t Size() const;
  std::size_t Remaining() const { return Size() - m_Pos; }
  // The bytes at the position (null for an empty span).
  const std::uint8_t* Current() const;

  bool Failed() const { return m_bFailed; }
  void ClearFailure() { m_bFailed = false; }

 private:
  ByteCursor() = default;
  const std::uint8_t* Begin() const;
  std::uint8_t* WritableBegin();
  bool Refuse();

  const std::uint8_t* m_pData = nullptr;       // read-only and writable spans
  std::uint8_t* m_pWritable = nullptr;         // writable span only
  std::vector<std::uint8_t>* m_pSink = nullptr;  // growing cursor only
  std::size_t m_Size = 0;                      // spans only
  std::size_t m_Pos = 0;
  bool m_bFailed = false;
};

// The little-endian value of the first bytes of `at`, for callers that have
// already checked the length (a frame's header).
inline std::uint16_t LoadU16LE(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

}  // namespace base
