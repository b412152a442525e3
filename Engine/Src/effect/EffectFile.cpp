/*
 * Stores effect data so that each LF byte is preceded by a CR and the byte 0x1A marks the end.
 * Reader undoes this one byte at a time from a FILE, and its failure is sticky, so a caller can
 * read every field and check once. Writer refuses any data containing 0x1A, because reading would
 * stop there. Names are fixed-size, zero-padded fields.
 */
#include "EffectFile.h"

#include <cstring>

#include "ByteCursor.h"

namespace Tolm::effect_file {
namespace {
constexpr u8 kLf = 0x0A;
constexpr u8 kCr = 0x0D;
constexpr u8 kEnd = 0x1A;
}  // namespace

std::vector<u8> Encode(const void* data, size_t size) {
  const u8* bytes = static_cast<const u8*>(data);
  std::vector<u8> out;
  out.reserve(size + size / 8);
  for (size_t i = 0; i < size; ++i) {
    // A lone 0x0A becomes 0x0D 0x0A; other bytes pass through unchanged.
    if (bytes[i] == kLf) out.push_back(kCr);
    out.push_back(bytes[i]);
  }
  return out;
}

std::vector<u8> Decode(const void* data, size_t size) {
  const u8* bytes = static_cast<const u8*>(data);
  std::vector<u8> out;
  out.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == kEnd) break;
    // A CR followed by LF is dropped, leaving the LF; a lone CR is kept.
    if (bytes[i] == kCr && i + 1 < size && bytes[i + 1] == kLf) continue;
    out.push_back(bytes[i]);
  }
  return out;
}

int Reader::NextByte() {
  if (m_bEnded) return EOF;
  const int c = std::fgetc(m_pFile);
  if (c == EOF || c == kEnd) {
    m_bEnded = true;
    return EOF;
  }
  if (c == kCr) {
    const int next = std::fgetc(m_pFile);
    if (next == kLf) return kLf;
    // A lone CR is kept and the byte after it is pushed back for the next call.
    if (next != EOF) std::ungetc(next, m_pFile);
  }
  return c;
}

bool Reader::Read(void* out, size_t count) {
  u8* bytes = static_cast<u8*>(out);
  if (m_bFailed) {
    std::memset(bytes, 0, count);
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    const int c = NextByte();
    if (c == EOF) {
      // On failure the whole buffer is zeroed, so fields read after a failure come out as 0.
      std::memset(bytes, 0, count);
      m_bFailed = true;
      return false;
    }
    bytes[i] = static_cast<u8>(c);
  }
  return true;
}

bool Reader::U32(u32* out) {
  u8 raw[4];
  const bool ok = Read(raw, sizeof raw);
  ByteCursor cursor(raw, sizeof raw);
  cursor.ReadU32(out);
  return ok;
}

bool Reader::S32(s32* out) {
  u32 value = 0;
  const bool ok = U32(&value);
  *out = static_cast<s32>(value);
  return ok;
}

bool Reader::F32(float* out) {
  u8 raw[4];
  const bool ok = Read(raw, sizeof raw);
  ByteCursor cursor(raw, sizeof raw);
  cursor.ReadF32(out);
  return ok;
}

// After the first failed component, the remaining ones are not read and keep their old values.
bool Reader::Vec(Vec3D* out) { return F32(&out->x) && F32(&out->y) && F32(&out->z); }

bool Reader::Name(char (&out)[kNameSize]) {
  const bool ok = Read(out, kNameSize);
  // The last byte is forced to NUL so the name is always terminated.
  out[kNameSize - 1] = '\0';
  return ok;
}

bool Writer::Write(const void* data, size_t count) {
  if (m_bFailed) return false;
  if (std::memchr(data, kEnd, count) != nullptr) {
    m_bFailed = true;
    return false;
  }
  const std::vector<u8> stored = Encode(data, count);
  if (!stored.empty() && std::fwrite(stored.data(), 1, stored.size(), m_pFile) != stored.size()) m_bFailed = true;
  return !m_bFailed;
}

bool Writer::U32(u32 value) {
  u8 raw[4];
  ByteCursor cursor = ByteCursor::Writer(raw, sizeof raw);
  cursor.WriteU32(value);
  return Write(raw, sizeof raw);
}

bool Writer::F32(float value) {
  u8 raw[4];
  ByteCursor cursor = ByteCursor::Writer(raw, sizeof raw);
  cursor.WriteF32(value);
  return Write(raw, sizeof raw);
}

bool Writer::Name(const char* text) {
  char field[kNameSize];
  CopyName(field, sizeof field, text);
  return Write(field, sizeof field);
}

void CopyName(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  if (text == nullptr || size == 0) return;
  // Together with the memset, copying at most size - 1 bytes keeps the field terminated and
  // zero-padded.
  std::strncpy(field, text, size - 1);
}

}  // namespace Tolm::effect_file
