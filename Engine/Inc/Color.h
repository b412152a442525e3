#pragma once
// A packed ARGB colour (the device's colour word) whose channels can be read
// and written by name.
#include "TolmTypes.h"

namespace Tolm {

class Color {
 public:
  Color() : m_dwColor(0x7FFFFFFF) {}
  explicit Color(u32 color) : m_dwColor(color) {}
  Color(const Color& other) : m_dwColor(other.m_dwColor) {}
  Color& operator=(const Color& other) {
    m_dwColor = other.m_dwColor;
    return *this;
  }
  virtual ~Color();

  void SetColor(u32 color);
  void SetARGB(u8 alpha, u8 red, u8 green, u8 blue);
  void SetAlpha(u8 value);
  void SetRed(u8 value);
  void SetGreen(u8 value);
  void SetBlue(u8 value);
  // Increases stop at 255, decreases at 0.
  void IncAlpha(u8 n);
  void IncRed(u8 n);
  void IncGreen(u8 n);
  void IncBlue(u8 n);
  void DecAlpha(u8 n);
  void DecRed(u8 n);
  void DecGreen(u8 n);
  void DecBlue(u8 n);

  union {
    u32 m_dwColor;  // blue in bits 0-7, green 8-15, red 16-23, alpha 24-31
    struct {
      u8 m_byBlue;
      u8 m_byGreen;
      u8 m_byRed;
      u8 m_byAlpha;
    };
  };
};

// The channel bytes overlay the word in little-endian order.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "Color's channel bytes assume little-endian");

}  // namespace Tolm
