#include "win/picture_fit.h"

#include <algorithm>

namespace plat::win {
namespace {

bool Empty(Extent e) { return e.width <= 0 || e.height <= 0; }

// a * b / c rounded to the nearest whole number, for positive values.
int32_t ScaleRounded(int64_t a, int64_t b, int64_t c) { return static_cast<int32_t>((2 * a * b + c) / (2 * c)); }

// The pixel of `to_size` under the centre of pixel `pixel` of `from_size`
// (the same rule as the present's nearest-pixel runs).
int32_t UnderCentre(int32_t pixel, int32_t from_size, int32_t to_size) {
  const int32_t inside = std::clamp(pixel, 0, from_size - 1);
  return static_cast<int32_t>((2 * int64_t{inside} + 1) * to_size / (2 * int64_t{from_size}));
}

}  // namespace

Rect FitPicture(Extent picture, Extent area) {
  const Rect whole{0, 0, std::max(area.width, 0), std::max(area.height, 0)};
  if (Empty(picture) || Empty(area)) return whole;
  // Compared as products: the area is as wide as the picture's aspect or narrower.
  if (int64_t{area.width} * picture.height <= int64_t{area.height} * picture.width) {
    const int32_t height = std::max(1, ScaleRounded(area.width, picture.height, picture.width));
    const int32_t top = (area.height - height) / 2;
    return Rect{0, top, area.width, top + height};
  }
  const int32_t width = std::max(1, ScaleRounded(area.height, picture.width, picture.height));
  const int32_t left = (area.width - width) / 2;
  return Rect{left, 0, left + width, area.height};
}

Point AreaToPicture(Point area_point, Extent picture, Extent area) {
  if (Empty(picture)) return Point{};
  const Rect shown = FitPicture(picture, area);
  if (shown.Width() <= 0 || shown.Height() <= 0) return Point{};
  return Point{UnderCentre(area_point.x - shown.left, shown.Width(), picture.width),
               UnderCentre(area_point.y - shown.top, shown.Height(), picture.height)};
}

Point PictureToArea(Point picture_point, Extent picture, Extent area) {
  const Rect shown = FitPicture(picture, area);
  if (Empty(picture) || shown.Width() <= 0 || shown.Height() <= 0) return Point{shown.left, shown.top};
  return Point{shown.left + UnderCentre(picture_point.x, picture.width, shown.Width()),
               shown.top + UnderCentre(picture_point.y, picture.height, shown.Height())};
}

}  // namespace plat::win
