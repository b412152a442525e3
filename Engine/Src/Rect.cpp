/*
 * Keeps an axis-aligned rectangle whose y grows upward, so top is above bottom and Height is top
 * minus bottom. Intersect counts shared edges as overlap.
 */
#include "Rect.h"

namespace Tolm {

void Rect::Set(float fLeft, float fTop, float fRight, float fBottom) {
  left = fLeft;
  top = fTop;
  right = fRight;
  bottom = fBottom;
}

float Rect::Width() const { return right - left; }

float Rect::Height() const { return top - bottom; }

bool Rect::Intersect(const Rect& other) const {
  return left <= other.right && right >= other.left && top >= other.bottom && bottom <= other.top;
}

// Each side longer than limit is shrunk about its centre. For example, left 0, right 10 and limit
// 4 give centre 5, left 3 and right 7. The result is true when either side changed.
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

}  // namespace Tolm
