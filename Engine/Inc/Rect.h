#pragma once
// A float rectangle, mostly on the ground (XZ) plane: left and right are x
// values, top and bottom z values with top the larger.
#include "TolmTypes.h"

namespace Tolm {

class Rect {
 public:
  Rect() = default;
  Rect(float fLeft, float fTop, float fRight, float fBottom)
      : left(fLeft), top(fTop), right(fRight), bottom(fBottom) {}

  void Set(float fLeft, float fTop, float fRight, float fBottom);
  float Width() const;   // right - left
  float Height() const;  // top - bottom
  // Touching edges count as overlapping.
  bool Intersect(const Rect& other) const;
  // Narrows each dimension larger than the limit to exactly the limit about
  // its centre; true when either dimension was limited.
  bool LimitSize(float limit);
  // Draws the outline on the ground at y = height in one colour (0xAARRGGBB),
  // untextured, on SvrD3D's device; nothing without a device.
  void Render(u32 colour, float height) const;

  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

}  // namespace Tolm
