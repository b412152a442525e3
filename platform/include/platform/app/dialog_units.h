#pragma once
// Dialog units to pixels. The base units come from the dialog's font as the
// classic dialog manager takes them: x is the average width of the Latin
// letters ((width of A-Z a-z / 26 + 1) / 2), y the font's line height. A
// horizontal unit is a quarter of x, a vertical one an eighth of y, each value
// converted on its own and rounded to the nearest pixel.
#include "platform/app/dialog_template.h"
#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::app {

class Font;

struct BaseUnits {
  int x = 6;
  int y = 13;

  static BaseUnits Of(const Font& font);
  int ToPixelsX(int dlu) const;
  int ToPixelsY(int dlu) const;
  // A template rectangle as a window rectangle in the dialog's client area.
  win::Rect ToPixels(const DluRect& rect) const;
};

}  // namespace plat::app
