#pragma once
// Draws a described picture with the platform's dialog canvas and font.
#include "picture_spec.h"
#include "platform/app/bitmap.h"

namespace resgen {

plat::app::Bitmap PaintPicture(const PictureSpec& spec);

}  // namespace resgen
