/*
 * Finds bright yellowish pixels in an area of a captured picture and compares such patterns.
 * TextIn clips the area, bounds the lit pixels and keeps their lit mask, and SameText scores two
 * masks by overlap.
 */
#include "ShownText.h"

#include <algorithm>

namespace monkey {

namespace {

// The money's yellow text (0xFFFF80) over the game's dark panels; rain
// streaks, white to blue, are not it.
constexpr int kBright = 140;
constexpr int kLessBlue = 40;

bool Lit(std::uint32_t argb) {
  const int r = static_cast<int>(argb >> 16 & 0xFF), g = static_cast<int>(argb >> 8 & 0xFF);
  const int b = static_cast<int>(argb & 0xFF);
  // 0xFFFF80 gives 255,255,128: both over 140 and 128+40 below 255, so lit; white 255,255,255
  // fails the blue test.
  return r > kBright && g > kBright && b + kLessBlue < std::min(r, g);
}

}  // namespace

ShownText TextIn(const e2e::Picture& picture, e2e::Rect area) {
  const e2e::Rect clipped{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, picture.width),
                          std::min(area.bottom, picture.height)};
  // The box starts inverted so the first lit pixel sets it; with none, right stays at or below
  // left and the text is empty.
  int left = clipped.right, top = clipped.bottom, right = clipped.left, bottom = clipped.top;
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    for (int x = clipped.left; x < clipped.right; ++x) {
      if (!Lit(picture.at(x, y))) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  ShownText text;
  if (right <= left) return text;
  text.width = right - left;
  text.height = bottom - top;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) text.lit.push_back(Lit(picture.at(x, y)));
  }
  return text;
}

double SameText(const ShownText& a, const ShownText& b) {
  if (a.empty() || a.width != b.width || a.height != b.height) return 0.0;
  std::size_t both = 0, either = 0;
  for (std::size_t i = 0; i < a.lit.size(); ++i) {
    both += a.lit[i] && b.lit[i];
    either += a.lit[i] || b.lit[i];
  }
  // Intersection over union: 30 lit in both of 40 in either gives 0.75.
  return either == 0 ? 0.0 : static_cast<double>(both) / static_cast<double>(either);
}

}  // namespace monkey
