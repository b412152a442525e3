#pragma once
// What the affine inverses of the 3x3 and the 4x4 matrix share: the check of
// their fixed last column and the inverse of their top-left 3x3 block.
#include <cmath>
#include <cstddef>

#include "math/MatrixTolerance.h"

namespace Tolm {

// The last column is (0, ..., 0, 1) within kAffineTolerance.
template <std::size_t N>
bool HasAffineColumn(const float (&m)[N][N]) {
  if (std::fabs(m[N - 1][N - 1] - 1.0f) > kAffineTolerance) return false;
  for (std::size_t r = 0; r + 1 < N; ++r) {
    if (std::fabs(m[r][N - 1]) > kAffineTolerance) return false;
  }
  return true;
}

// The inverse of the top-left 3x3 block, by its cofactors, into the same
// block of `inv`; false, `inv` untouched, for a singular block (infinities
// would only spread further).
template <std::size_t N>
bool InvertTopLeftBlock(const float (&m)[N][N], float (&inv)[N][N]) {
  static_assert(N >= 3, "a 3x3 block");
  const float d = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                  m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                  m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  const float k = 1.0f / d;
  if (!std::isfinite(k)) return false;
  inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
  inv[0][1] = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]) * k;
  inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
  inv[1][0] = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]) * k;
  inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
  inv[1][2] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]) * k;
  inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
  inv[2][1] = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]) * k;
  inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
  return true;
}

}  // namespace Tolm
