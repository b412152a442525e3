#pragma once
// The vertex records the engine draws with, for building test geometry.
#include <cstdint>

namespace gfx_test {

struct ScreenVertex {  // 0x144
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28, "0x144 stride");

struct ColorVertex {  // 0x142
  float x, y, z;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(ColorVertex) == 24, "0x142 stride");

// A rectangle of screen pixels as a four-vertex strip: top-left, top-right,
// bottom-left, bottom-right.
struct ScreenQuad {
  ScreenVertex v[4];
};
inline ScreenQuad MakeScreenQuad(float left, float top, float right, float bottom, uint32_t color, float z = 0.5f,
                                 float rhw = 1.0f) {
  return ScreenQuad{{{left, top, z, rhw, color, 0, 0},
                     {right, top, z, rhw, color, 1, 0},
                     {left, bottom, z, rhw, color, 0, 1},
                     {right, bottom, z, rhw, color, 1, 1}}};
}

}  // namespace gfx_test
