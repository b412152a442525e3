#pragma once
// A picture the dialog paints itself: loaded from the program's resources or
// from a BMP file, drawn by a plain copy of a part of it.
#include <string>

#include "platform/app/bitmap.h"
#include "platform/app/canvas.h"
#include "platform/app/resources.h"

namespace koffra {

class BitmapEx {
 public:
  bool LoadResource(const plat::app::ResourceId& id);
  bool LoadFile(const std::string& path);
  void Delete() { bitmap_ = plat::app::DialogBitmap(); }
  bool IsLoaded() const { return bitmap_.Valid(); }
  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }

  // Copies `width` x `height` pixels (0: the picture's own) from `source` in
  // the picture (a coordinate of -1: 0) to `at` on the canvas.
  void Draw(plat::app::Canvas& canvas, plat::app::Point at, int width = 0, int height = 0,
            plat::app::Point source = {-1, -1}) const;

 private:
  plat::app::DialogBitmap bitmap_;
};

}  // namespace koffra
