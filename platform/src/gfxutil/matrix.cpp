// Orthographic projection and rotation about an axis.
#include "platform/gfxutil/matrix.h"

#include <cmath>

namespace plat::gfxutil {

// Left-handed orthographic projection centred on the origin. x in [-width/2, width/2] maps to [-1,
// 1], and y likewise. z maps through (z - z_near) / (z_far - z_near), so z_near gives 0 and z_far
// gives 1.
gfx::Matrix OrthoLH(float width, float height, float z_near, float z_far) {
  gfx::Matrix m{};
  m.m[0][0] = 2.0f / width;
  m.m[1][1] = 2.0f / height;
  m.m[2][2] = 1.0f / (z_far - z_near);
  m.m[3][2] = z_near / (z_near - z_far);
  m.m[3][3] = 1.0f;
  return m;
}

gfx::Matrix RotationAxis(float axis_x, float axis_y, float axis_z, float angle) {
  const float length = std::sqrt(axis_x * axis_x + axis_y * axis_y + axis_z * axis_z);
  // The negated test also catches NaN, so a zero, NaN or infinite axis yields the identity.
  if (!(length > 0.0f) || !std::isfinite(length)) return gfx::Matrix::Identity();
  const float x = axis_x / length;
  const float y = axis_y / length;
  const float z = axis_z / length;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float t = 1.0f - c;
  gfx::Matrix m = gfx::Matrix::Identity();
  // Each row is the image of one unit axis under the rotation, which suits points multiplied as
  // row vectors.
  m.m[0][0] = t * x * x + c;
  m.m[0][1] = t * x * y + s * z;
  m.m[0][2] = t * x * z - s * y;
  m.m[1][0] = t * x * y - s * z;
  m.m[1][1] = t * y * y + c;
  m.m[1][2] = t * y * z + s * x;
  m.m[2][0] = t * x * z + s * y;
  m.m[2][1] = t * y * z - s * x;
  m.m[2][2] = t * z * z + c;
  return m;
}

}  // namespace plat::gfxutil
