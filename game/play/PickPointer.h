#pragma once
// The mouse as the world lists read it once a frame: the cursor, the pick
// line under it and which button clicks. A press of the right button alone
// is a click of kind 1 and reaches the clicked object like a left click
// (kind 0); with no button down, objects under the cursor are hovered.
#include "GeoLine3D.h"
#include "TolmTypes.h"

struct PickPointer {
  static constexpr unsigned kLeftButton = 1;
  static constexpr unsigned kRightButton = 2;

  s32 x = 0;
  s32 y = 0;
  bool clicked = false;
  u16 kind = 0;
  GeoLine3D line;

  // Reads the input server and builds the pick line through the cursor.
  void Read();
};
