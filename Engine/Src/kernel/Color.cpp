/*
 * Sets and nudges the four 8-bit channels of a color, either all at once or one at a time;
 * increments and decrements saturate at 255 and 0 instead of wrapping around.
 */
#include "Color.h"

namespace Tolm {
namespace {

u8 AddClamped(u8 channel, u8 n) {
  // The sum is taken as unsigned so it can pass 255 before clamping: 200 plus 100 gives 300,
  // returned as 255, where plain 8-bit arithmetic would wrap to 44.
  unsigned sum = unsigned{channel} + n;
  return static_cast<u8>(sum > 255 ? 255 : sum);
}

// Comparing first keeps the result from dropping below zero: 10 minus 30 gives 0, while 30 minus
// 10 gives 20.
u8 SubClamped(u8 channel, u8 n) { return static_cast<u8>(channel > n ? channel - n : 0); }

}  // namespace

Color::~Color() = default;

void Color::SetColor(u32 color) { m_dwColor = color; }

void Color::SetARGB(u8 alpha, u8 red, u8 green, u8 blue) {
  m_byAlpha = alpha;
  m_byRed = red;
  m_byGreen = green;
  m_byBlue = blue;
}

void Color::SetAlpha(u8 value) { m_byAlpha = value; }
void Color::SetRed(u8 value) { m_byRed = value; }
void Color::SetGreen(u8 value) { m_byGreen = value; }
void Color::SetBlue(u8 value) { m_byBlue = value; }

void Color::IncAlpha(u8 n) { m_byAlpha = AddClamped(m_byAlpha, n); }
void Color::IncRed(u8 n) { m_byRed = AddClamped(m_byRed, n); }
void Color::IncGreen(u8 n) { m_byGreen = AddClamped(m_byGreen, n); }
void Color::IncBlue(u8 n) { m_byBlue = AddClamped(m_byBlue, n); }

void Color::DecAlpha(u8 n) { m_byAlpha = SubClamped(m_byAlpha, n); }
void Color::DecRed(u8 n) { m_byRed = SubClamped(m_byRed, n); }
void Color::DecGreen(u8 n) { m_byGreen = SubClamped(m_byGreen, n); }
void Color::DecBlue(u8 n) { m_byBlue = SubClamped(m_byBlue, n); }

}  // namespace Tolm
