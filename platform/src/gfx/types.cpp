// Matrix product and primitive sizes.
#include "platform/gfx/types.h"

namespace plat::gfx {

// Each entry r[i][j] is row i of a dotted with column j of b, so swapping a and b generally gives
// a different matrix.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  }
  return r;
}

// Vertices needed for count primitives. Strips share vertices, so 3 triangles take 5 vertices as a
// strip and 9 as a list. Zero primitives and any unlisted type give 0.
uint32_t VertexCountOf(PrimitiveType type, uint32_t count) {
  if (count == 0) return 0;
  switch (type) {
    case PrimitiveType::kPointList: return count;
    case PrimitiveType::kLineList: return count * 2;
    case PrimitiveType::kLineStrip: return count + 1;
    case PrimitiveType::kTriangleList: return count * 3;
    case PrimitiveType::kTriangleStrip:
    case PrimitiveType::kTriangleFan: return count + 2;
  }
  return 0;
}

}  // namespace plat::gfx
