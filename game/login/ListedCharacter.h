#pragma once
// One character of the server's character list, as it came off the wire.
#include <array>
#include <string>

#include "TolmTypes.h"

struct ListedCharacter {
  static constexpr size_t kShapeBytes = 7;
  static constexpr size_t kParts = 9;

  u32 dwId = 0;
  std::array<u8, kShapeBytes> byShape{};  // b1 (level) .. b7
  std::array<u16, kParts> wPart{};        // w1 .. w9
  std::array<u32, kParts> dwPart{};       // d1 .. d9
  std::string strName;

  u8 Level() const { return byShape[0]; }
  u8 Class() const { return byShape[1]; }
};
