#pragma once

namespace Tolm {
// How far the fixed column of an affine matrix may stray from (0, ..., 0, 1)
// for the matrix still to be inverted as affine.
constexpr float kAffineTolerance = 0.001f;
}  // namespace Tolm
