// Option values of the fake servers' programs.
#pragma once

#include <cstdlib>

namespace peers {

// A whole decimal number from 0 to max; false for anything else.
inline bool ReadNumber(const char* text, unsigned long max, unsigned long* out) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (end == text || *end != '\0' || value > max) return false;
  *out = value;
  return true;
}

}  // namespace peers
