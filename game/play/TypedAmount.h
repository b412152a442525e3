#pragma once
// The amount of money the player typed into the amount window.
#include <cstdint>

#include "TolmTypes.h"

namespace typed_amount {

// Digits only, blanks around them allowed; anything else reads as 0, and an
// amount too large for the counters reads as their top, which every check
// refuses.
inline u32 Parse(const char* text) {
  if (text == nullptr) return 0;
  while (*text == ' ') ++text;
  std::uint64_t amount = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    amount = amount * 10 + static_cast<std::uint64_t>(*text - '0');
    if (amount > 0xFFFFFFFFu) return 0xFFFFFFFFu;
  }
  while (*text == ' ') ++text;
  return *text == '\0' ? static_cast<u32>(amount) : 0;
}

}  // namespace typed_amount
