#include "FieldReader.h"

namespace corvant {

std::size_t CutAtWholeCharacter(const char* text, std::size_t length, std::size_t limit) {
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
