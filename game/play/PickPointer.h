#pragma once
// The mouse as the world lists read it once a frame: the cursor, the pick
// line under it and whether the left button clicks. The kind is 1 while the
// right button alone is down, else 0; only a left click reaches an object,
// so the right button (which casts) hovers like no button.
#include "GeoLine3D.h"
#include "TolmTypes.h"

class Interface;

struct PickPointer {
  static constexpr unsigned kLeftButton = 1;
  static constexpr unsigned kRightButton = 2;

  s32 x = 0;
  s32 y = 0;
  bool clicked = false;
  u16 kind = 0;
  GeoLine3D line;

  // Reads the input server and builds the pick line through the cursor. A
  // left press that a window of `windows` took clicks nothing under it, for
  // as long as it is held (null: no windows stand over the world).
  void Read(const Interface* windows);
};
