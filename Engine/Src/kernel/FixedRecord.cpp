/*
 * Implements the record reader and writer over an inline byte buffer: the reader fills the buffer
 * in one read and then decodes fields through a cursor over just those bytes, while the writer
 * encodes into the buffer and copies out only the bytes written.
 */
#include "kernel/FixedRecord.h"

#include "MMF.h"

namespace Tolm {

// The field cursor starts empty over the buffer, so if the size is refused or the read fails,
// every field read finds no bytes.
RecordReader::RecordReader(ByteCursor& source, size_t size) : m_Fields(m_Bytes, 0) {
  if (size > kMaxFixedRecord) {
    source.Read(nullptr, 1);  // only to mark the cursor failed
    return;
  }
  m_bOk = source.Read(m_Bytes, size);
  // The cursor is rebuilt to span exactly size bytes, so reading more fields than the record holds
  // runs off its end instead of into the buffer's leftover zeros.
  if (m_bOk) m_Fields = ByteCursor(m_Bytes, size);
}

RecordReader::RecordReader(std::FILE* file, size_t size) : m_Fields(m_Bytes, 0) {
  if (file == nullptr || size > kMaxFixedRecord) return;
  // A size of zero reads nothing and still counts as success.
  m_bOk = std::fread(m_Bytes, 1, size, file) == size;
  if (m_bOk) m_Fields = ByteCursor(m_Bytes, size);
}

r32 RecordReader::R32() {
  r32 value = 0.0f;
  MMFLoad_r32(m_Fields, &value);
  return value;
}

u32 RecordReader::U32() {
  u32 value = 0;
  MMFLoad_u32(m_Fields, &value);
  return value;
}

u16 RecordReader::U16() {
  u16 value = 0;
  MMFLoad_u16(m_Fields, &value);
  return value;
}

void RecordReader::Bytes(void* out, size_t count) { m_Fields.Read(out, count); }

// The writer's cursor spans the whole buffer; Size is how far it has advanced.
RecordWriter::RecordWriter() : m_Fields(ByteCursor::Writer(m_Bytes, sizeof m_Bytes)) {}

RecordWriter& RecordWriter::R32(r32 value) {
  MMFSave_r32(m_Fields, &value);
  return *this;
}

RecordWriter& RecordWriter::U32(u32 value) {
  MMFSave_u32(m_Fields, &value);
  return *this;
}

RecordWriter& RecordWriter::U16(u16 value) {
  MMFSave_u16(m_Fields, &value);
  return *this;
}

RecordWriter& RecordWriter::Bytes(const void* data, size_t count) {
  m_Fields.Write(data, count);
  return *this;
}

bool RecordWriter::WriteTo(ByteCursor& target) const {
  if (m_Fields.Failed()) return false;
  return target.Write(m_Bytes, Size());
}

bool RecordWriter::WriteTo(std::FILE* file) const {
  return !m_Fields.Failed() && WriteAllBytes(file, m_Bytes, Size());
}

bool WriteAllBytes(std::FILE* file, const void* data, size_t count) {
  if (file == nullptr) return false;
  // Zero bytes succeed without calling fwrite, so data is not touched in that case.
  return count == 0 || std::fwrite(data, 1, count, file) == count;
}

}  // namespace Tolm
