#pragma once
// The demo figure: a jointed mannequin of eleven bones with a box for each,
// as a skeleton per motion, a rigid skin (a box a bone) and a soft skin
// (the same boxes of physique vertices, blended across the joints), and
// the texture its parts are painted from.
#include <cstdint>
#include <string>

#include "ImageWriters.h"
#include "ModelWriters.h"
#include "Motions.h"

namespace modelgen {

struct Bone {
  enum : int {
    kHips, kSpine, kHead, kArmL, kForeArmL, kArmR, kForeArmR, kThighL, kShinL, kThighR, kShinR, kCount
  };
};

struct Style {
  std::string texture;     // the texture name the skin stores (at most 20 characters)
  float bulk = 1.0f;       // box widths
  uint32_t shirt = 0;      // colours of the texture's bands, ARGB
  uint32_t trousers = 0;
  uint32_t skin = 0;
};

modelwrite::Skeleton FigureSkeleton(const Motion& motion);
modelwrite::Skin RigidFigure(const Style& style);
modelwrite::Skin SoftFigure(const Style& style);
imagewrite::Bitmap FigureTexture(const Style& style);

}  // namespace modelgen
