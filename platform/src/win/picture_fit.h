#pragma once
// A picture shown over an area of another size, keeping its aspect: as large
// as the area allows and centred, with black bars where the aspects differ.
// The full-screen present draws the picture there and the desktop's pointer
// is read back through the same rectangle, so a click lands on what is drawn
// under it.
#include <cstdint>

#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::win {

struct Extent {
  int32_t width = 0;
  int32_t height = 0;
};

// The picture's rectangle in the area; the whole area when either is empty.
PLATFORM_API Rect FitPicture(Extent picture, Extent area);
// The picture's pixel that an area pixel shows: the one under the pixel's
// centre, as a nearest-pixel stretch picks it. A point on a bar or beyond the
// area takes the nearest pixel of the picture's edge.
PLATFORM_API Point AreaToPicture(Point area_point, Extent picture, Extent area);
// The area pixel under which the centre of a picture pixel (taken inside the
// picture) shows. Where the picture is shown at least at its own size,
// AreaToPicture leads back to the same picture pixel.
PLATFORM_API Point PictureToArea(Point picture_point, Extent picture, Extent area);

}  // namespace plat::win
