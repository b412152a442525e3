// app::BaseUnits: the classic dialog-unit conversion.
#include "platform/app/dialog_units.h"

#include <cstdint>

#include "platform/app/font.h"

namespace plat::app {
namespace {

// value * numerator / denominator rounded half away from zero, as MulDiv does.
int MulDiv(int value, int numerator, int denominator) {
  const int64_t product = static_cast<int64_t>(value) * numerator;
  const int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

BaseUnits BaseUnits::Of(const Font& font) { return BaseUnits{font.AverageWidth(), font.Height()}; }

int BaseUnits::ToPixelsX(int dlu) const { return MulDiv(dlu, x, 4); }
int BaseUnits::ToPixelsY(int dlu) const { return MulDiv(dlu, y, 8); }

win::Rect BaseUnits::ToPixels(const DluRect& rect) const {
  const int left = ToPixelsX(rect.x);
  const int top = ToPixelsY(rect.y);
  return win::Rect{left, top, left + ToPixelsX(rect.cx), top + ToPixelsY(rect.cy)};
}

}  // namespace plat::app
