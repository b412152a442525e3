#pragma once
// Mat4x4 and the device's matrix share one layout (16 floats, row by row,
// row vectors), so they convert by copying.
#include <cstring>

#include "Mat4x4.h"
#include "platform/gfx/types.h"

namespace Tolm {

static_assert(sizeof(Mat4x4) == sizeof(plat::gfx::Matrix), "one matrix layout for engine and device");

inline plat::gfx::Matrix ToDeviceMatrix(const Mat4x4& m) { return plat::gfx::Matrix::FromFloats(&m.m[0][0]); }

inline Mat4x4 FromDeviceMatrix(const plat::gfx::Matrix& d) {
  Mat4x4 m;
  std::memcpy(m.m, d.m, sizeof(m.m));
  return m;
}

}  // namespace Tolm
