#pragma once
// How effect files are stored. Their records were written through a
// text-mode stream, so every byte 0x0A of a record sits in the file as the
// pair 0x0D 0x0A, and a stored 0x1A ends the data. Every reader and writer
// of the format goes through this one translation, the same on every
// platform, so that existing files read back unchanged.
#include <cstddef>
#include <cstdio>
#include <vector>

#include "TolmTypes.h"
#include "Vec3D.h"

namespace Tolm::effect_file {

constexpr size_t kNameSize = 30;  // the fixed name fields of the format

// Record bytes to stored bytes: each 0x0A becomes 0x0D 0x0A.
std::vector<u8> Encode(const void* data, size_t size);
// Stored bytes to record bytes: each 0x0D 0x0A becomes 0x0A, any other 0x0D
// stays, and 0x1A ends the data.
std::vector<u8> Decode(const void* data, size_t size);

// Reads record fields from a stored stream at its position. A read past the
// end of the data fails and every later read fails too, so a reader checks
// once at the end of a record.
class Reader {
 public:
  explicit Reader(std::FILE* file) : m_pFile(file) {}
  bool Read(void* out, size_t count);
  bool U8(u8* out) { return Read(out, 1); }
  bool Flag(u8* out) { return U8(out); }
  bool U32(u32* out);
  bool S32(s32* out);
  bool F32(float* out);
  bool Vec(Vec3D* out);
  // A fixed name field; the text always ends within it.
  bool Name(char (&out)[kNameSize]);
  bool Failed() const { return m_bFailed; }

 private:
  int NextByte();

  std::FILE* m_pFile;
  bool m_bEnded = false;
  bool m_bFailed = false;
};

// Writes record fields to a stream, stored. A byte 0x1A cannot be stored
// (a reader stops there), so a field holding one fails the writer.
class Writer {
 public:
  explicit Writer(std::FILE* file) : m_pFile(file) {}
  bool Write(const void* data, size_t count);
  bool U8(u8 value) { return Write(&value, 1); }
  bool U32(u32 value);
  bool S32(s32 value) { return U32(static_cast<u32>(value)); }
  bool F32(float value);
  bool Vec(const Vec3D& v) { return F32(v.x) && F32(v.y) && F32(v.z); }
  // The text NUL-padded to the field (cut to 29 characters).
  bool Name(const char* text);
  bool Failed() const { return m_bFailed; }

 private:
  std::FILE* m_pFile;
  bool m_bFailed = false;
};

// Copies text into a fixed name field: at most size - 1 characters, NUL-padded.
void CopyName(char* field, size_t size, const char* text);

}  // namespace Tolm::effect_file
