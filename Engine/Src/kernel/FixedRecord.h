#pragma once
// A fixed-size stored record moved as one piece. A reader takes all of its
// bytes before any field is decoded, so a short buffer or file changes nothing
// but the answer; a writer assembles the record and writes it whole.
#include <cstddef>
#include <cstdio>

#include "ByteCursor.h"
#include "TolmTypes.h"

namespace Tolm {

// Larger than every record of the math and shape types (the oriented box's is 82).
constexpr size_t kMaxFixedRecord = 128;

class RecordReader {
 public:
  // Takes `size` bytes (at most kMaxFixedRecord) from the cursor, or none.
  RecordReader(ByteCursor& source, size_t size);
  // Takes `size` bytes from the file; a short read fails.
  RecordReader(std::FILE* file, size_t size);
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  bool Ok() const { return m_bOk; }
  // Fields in order; each yields 0 once the record is used up or was not read.
  r32 R32();
  u32 U32();
  u16 U16();
  void Bytes(void* out, size_t count);

 private:
  u8 m_Bytes[kMaxFixedRecord] = {};
  ByteCursor m_Fields;
  bool m_bOk = false;
};

class RecordWriter {
 public:
  RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  RecordWriter& R32(r32 value);
  RecordWriter& U32(u32 value);
  RecordWriter& U16(u16 value);
  RecordWriter& Bytes(const void* data, size_t count);

  size_t Size() const { return m_Fields.Position(); }
  // The whole record or nothing; false also when the record overflowed.
  bool WriteTo(ByteCursor& target) const;
  bool WriteTo(std::FILE* file) const;

 private:
  u8 m_Bytes[kMaxFixedRecord] = {};
  ByteCursor m_Fields;
};

// Writes every byte or answers false (a null file is refused).
bool WriteAllBytes(std::FILE* file, const void* data, size_t count);

// `count` floats stored one after the other; `out` is written only when all
// of them were there. Source is a ByteCursor& or a std::FILE*.
template <class Source>
bool LoadFloats(Source&& source, float* out, size_t count) {
  RecordReader record(source, count * sizeof(r32));
  if (!record.Ok()) return false;
  for (size_t i = 0; i < count; ++i) out[i] = record.R32();
  return true;
}

template <class Target>
bool SaveFloats(Target&& target, const float* values, size_t count) {
  RecordWriter record;
  for (size_t i = 0; i < count; ++i) record.R32(values[i]);
  return record.WriteTo(target);
}

}  // namespace Tolm
