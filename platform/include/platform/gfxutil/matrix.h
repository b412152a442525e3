#pragma once
// Matrix builders of the classic 3D helper library, in the row-vector
// convention of gfx::Matrix (left-handed world, points multiply on the left).
#include "platform/export.h"
#include "platform/gfx/types.h"

namespace plat::gfxutil {

// Left-handed orthographic projection of a width x height view box from
// z_near to z_far onto clip space x, y in [-1, 1] and z in [0, 1]:
// rows (2/w, 0, 0, 0), (0, 2/h, 0, 0), (0, 0, 1/(f-n), 0), (0, 0, n/(n-f), 1).
PLATFORM_API gfx::Matrix OrthoLH(float width, float height, float z_near, float z_far);

// Rotation by `angle` radians about an axis through the origin (normalised
// here; need not be unit length), clockwise when looking along the axis
// toward the origin, as the left-handed single-axis rotations turn. A zero
// axis gives the identity.
PLATFORM_API gfx::Matrix RotationAxis(float axis_x, float axis_y, float axis_z, float angle);

}  // namespace plat::gfxutil
