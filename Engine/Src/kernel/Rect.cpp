/*
 * An axis-aligned rectangle whose top is the larger value. It is measured, tested for overlap,
 * shrunk around its centre and drawn as a debug outline in the XZ plane at a chosen height.
 */
#include "Rect.h"

#include "d3d/DebugDraw.h"
#include "Vtx3D.h"

namespace Tolm {

void Rect::Set(float fLeft, float fTop, float fRight, float fBottom) {
  left = fLeft;
  top = fTop;
  right = fRight;
  bottom = fBottom;
}

float Rect::Width() const { return right - left; }

// top minus bottom, so a rectangle is expected to have top above bottom.
float Rect::Height() const { return top - bottom; }

bool Rect::Intersect(const Rect& other) const {
  // The edges are inclusive, so rectangles that only share an edge count as intersecting.
  return left <= other.right && right >= other.left && top >= other.bottom && bottom <= other.top;
}

// Shrinks each overlong side around its centre: left 0, right 10, limit 4 gives centre 5, so left
// 3 and right 7.
bool Rect::LimitSize(float limit) {
  bool limited = false;
  if (Width() > limit) {
    float centre = (left + right) * 0.5f;
    left = centre - limit * 0.5f;
    right = left + limit;
    limited = true;
  }
  if (Height() > limit) {
    float centre = (top + bottom) * 0.5f;
    bottom = centre - limit * 0.5f;
    top = bottom + limit;
    limited = true;
  }
  return limited;
}

void Rect::Render(u32 colour, float height) const {
  plat::gfx::Device* device = DebugDraw::Device();
  if (device == nullptr) return;
  const Vec2D none(0.0f, 0.0f);
  // The rectangle lies in the XZ plane, with height as y and top and bottom as z. The fifth vertex
  // repeats the first so that the strip closes the outline.
  const CVtx3D outline[5] = {
      {Vec3D(left, height, top), colour, none},     {Vec3D(left, height, bottom), colour, none},
      {Vec3D(right, height, bottom), colour, none}, {Vec3D(right, height, top), colour, none},
      {Vec3D(left, height, top), colour, none},
  };
  DebugDraw::Colored(*device, plat::gfx::PrimitiveType::kLineStrip, 4, outline);
}

}  // namespace Tolm
