#pragma once
// Draws a described picture with the platform's dialog canvas and font.
#include "picture_list.h"
#include "platform/app/bitmap.h"

namespace resgen {

plat::app::DialogBitmap PaintPicture(const PictureDesc& picture);

}  // namespace resgen
