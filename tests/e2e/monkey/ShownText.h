#pragma once
// A line of the game's money text as a picture shows it: its yellow pixels,
// placed from the first such column and row of the area, so the same text
// drawn in the same font at two places (the purse and the amount window's
// preview) compares equal, and a different text does not.
#include <cstddef>
#include <vector>

#include "Pictures.h"

namespace monkey {

struct ShownText {
  int width = 0;
  int height = 0;
  std::vector<bool> lit;  // row by row

  bool empty() const { return width == 0; }
};

ShownText TextIn(const e2e::Picture& picture, e2e::Rect area);

// The share (0..1) of the lit pixels of either text that the other lights
// too; 0 when the texts differ in size.
double SameText(const ShownText& a, const ShownText& b);

}  // namespace monkey
