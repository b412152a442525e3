#pragma once
// The pose request of skeletons, models and character parts: a world matrix,
// or a position and Euler rotation to build one from, and the frame to pose.
#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vec3D.h"

struct AniDesc {
  const Mat4x4* pWorld = nullptr;  // set: places the root; position and rotation ignored
  Vec3D vPos;
  Vec3D vRot;  // as Mat4x4::SetRot takes them
  u32 dwFrame = 0;  // wrapped by the skeleton's frame count
};
