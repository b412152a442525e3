#include "FieldReader.h"

#include <cstring>

namespace corvant {

bool FieldReader::Text(char* buffer, std::size_t capacity) {
  const std::uint8_t* start = cursor_.Current();
  if (cursor_.Failed() || start == nullptr) return cursor_.Skip(1);  // fails, and stays failed
  const void* nul = std::memchr(start, 0, cursor_.Remaining());
  if (nul == nullptr) return cursor_.Skip(cursor_.Remaining() + 1);  // no NUL: fails
  const std::size_t length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - start);
  const char* text = reinterpret_cast<const char*>(start);
  const std::size_t kept = WholeCharacterPrefix(text, length, capacity - 1);
  std::memcpy(buffer, text, kept);
  buffer[kept] = '\0';
  return cursor_.Skip(length + 1);
}

std::size_t WholeCharacterPrefix(const char* text, std::size_t length, std::size_t limit) {
  if (length <= limit) return length;
  std::size_t kept = 0;
  while (kept < limit) {
    // A lead byte of code page 949 takes the next byte with it.
    const bool lead = static_cast<unsigned char>(text[kept]) >= 0x81 && kept + 1 < length;
    const std::size_t width = lead ? 2 : 1;
    if (kept + width > limit) break;
    kept += width;
  }
  return kept;
}

}  // namespace corvant
