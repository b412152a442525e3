#pragma once
// The one way binary data is read and written: a bounds-checked cursor over a
// read-only span, a writable span, or a growing byte vector (for saves).
//
// An operation that does not fit fails as a whole: nothing is copied (a read
// zeroes its destination), the cursor stays where it was, and the failure flag
// is set. The flag is sticky: every later operation fails too until
// ClearFailure, so a reader can check once at the end of a record.
#include <cstddef>
#include <vector>

#include "TolmTypes.h"

namespace Tolm {

class ByteCursor {
 public:
  // Reads only.
  ByteCursor(const void* data, size_t size);
  // Reads and writes within the span.
  static ByteCursor Writer(void* data, size_t size);
  // Reads and writes; a write past the end grows the vector. Not owned.
  explicit ByteCursor(std::vector<u8>& sink);

  bool Read(void* out, size_t count);
  bool Write(const void* data, size_t count);
  bool Skip(size_t count);
  // Moves to an absolute position within [0, Size()].
  bool Seek(size_t position);

  size_t Position() const { return m_Pos; }
  size_t Size() const;
  size_t Remaining() const { return Size() - m_Pos; }
  // The bytes at the position (null for an empty span).
  const u8* Current() const;

  bool Failed() const { return m_bFailed; }
  void ClearFailure() { m_bFailed = false; }

 private:
  ByteCursor() = default;
  const u8* Begin() const;
  u8* WritableBegin();
  bool Refuse();

  const u8* m_pData = nullptr;       // read-only and writable spans
  u8* m_pWritable = nullptr;         // writable span only
  std::vector<u8>* m_pSink = nullptr;  // growing cursor only
  size_t m_Size = 0;                 // spans only
  size_t m_Pos = 0;
  bool m_bFailed = false;
};

}  // namespace Tolm
