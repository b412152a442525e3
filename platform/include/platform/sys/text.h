#pragma once
// Game text is code page 949 bytes; it becomes UTF-8 only where it meets the
// desktop (window titles, message boxes, the terminal, native text input).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat::sys {

// Bytes that do not convert become '?'; the rest of the text survives.
PLATFORM_API std::string Cp949ToUtf8(std::string_view text);
PLATFORM_API std::string Utf8ToCp949(std::string_view text);

// A double-byte character of code page 949 is a lead byte (0x81-0xFE) and a
// trail byte.
constexpr bool IsCp949LeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
// Length in bytes of the character at `pos`: 2 for a lead byte with a byte
// after it, else 1 (0 at the end).
inline size_t Cp949CharLength(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  const bool lead = IsCp949LeadByte(static_cast<unsigned char>(text[pos]));
  return lead && pos + 1 < text.size() ? 2 : 1;
}

}  // namespace plat::sys
