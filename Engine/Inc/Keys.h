#pragma once
// Compound keys of the engine's and the game's maps.
#include <string>

#include "TolmTypes.h"

class DualKey_Str {
 public:
  DualKey_Str() = default;
  DualKey_Str(const std::string& strFirst, const std::string& strSecond)
      : first(strFirst), second(strSecond) {}

  bool operator==(const DualKey_Str& other) const;
  // Byte order of the first text, then of the second (the INI reader's map order).
  bool operator<(const DualKey_Str& other) const;

  // Splits at the last "/": the first text is what comes before it, the second
  // what follows. Without a "/", both become the whole text.
  void FromUniqueStr(const std::string& text);

  std::string first;
  std::string second;
};

class DualKey_u32 {
 public:
  DualKey_u32() = default;
  DualKey_u32(u32 dwFirst, u32 dwSecond) : first(dwFirst), second(dwSecond) {}

  bool operator==(const DualKey_u32& other) const;

  u32 first = 0;
  u32 second = 0;
};

class QuadKey_u32 {
 public:
  QuadKey_u32(u32 dwFirst, u32 dwSecond, u32 dwThird, u32 dwFourth)
      : first(dwFirst), second(dwSecond), third(dwThird), fourth(dwFourth) {}

  bool operator==(const QuadKey_u32& other) const;

  u32 first;
  u32 second;
  u32 third;
  u32 fourth;
};

// Orders by the second value, then the fourth; the first and third take no
// part, so map keys differing only there are the same key (the game's maps
// rely on that).
bool operator<(const QuadKey_u32& a, const QuadKey_u32& b);
