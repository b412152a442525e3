/*
 * Holds one dialog bitmap and paints a chosen part of it onto a canvas.
 */
#include "BitmapEx.h"

namespace koffra {

bool BitmapEx::LoadResource(const plat::app::ResourceId& id) {
  bitmap_ = plat::app::LoadBitmapResource(id);
  return bitmap_.Valid();
}

bool BitmapEx::LoadFile(const std::string& path) {
  bitmap_ = plat::app::DialogBitmap::FromBmpFile(path);
  return bitmap_.Valid();
}

void BitmapEx::Draw(plat::app::Canvas& canvas, plat::app::Point at, int width, int height,
                    plat::app::Point source) const {
  if (!bitmap_.Valid()) return;
  if (width <= 0) width = bitmap_.Width();
  if (height <= 0) height = bitmap_.Height();
  const int from_x = source.x < 0 ? 0 : source.x;
  const int from_y = source.y < 0 ? 0 : source.y;
  // Clipping to the target rectangle and shifting the whole bitmap back by the source point draws
  // just that part: source (10, 5) at (0, 0) places the bitmap at (-10, -5).
  const plat::app::Canvas::ClipScope clip(canvas, plat::app::Rect{at.x, at.y, at.x + width, at.y + height});
  canvas.DrawBitmap(bitmap_, plat::app::Point{at.x - from_x, at.y - from_y});
}

}  // namespace koffra
