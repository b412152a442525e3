#pragma once
// The demo figures: jointed bodies with a box for each bone (the upright
// mannequin of eleven bones, and a four-legged animal), as a skeleton per
// motion, a rigid skin (a box a bone) and a soft skin (the same boxes of
// physique vertices, blended across the joints), and the texture their
// parts are painted from.
#include <cstdint>
#include <string>
#include <vector>

#include "ImageWriters.h"
#include "ModelWriters.h"
#include "Motions.h"

namespace modelgen {

struct Bone {
  enum : int {
    kHips, kSpine, kHead, kArmL, kForeArmL, kArmR, kForeArmR, kThighL, kShinL, kThighR, kShinR, kCount
  };
};

// The animal's bones; its motions name them.
struct AnimalBone {
  enum : int {
    kBody, kChest, kHead, kFrontLegL, kFrontPawL, kFrontLegR, kFrontPawR, kHindLegL, kHindPawL, kHindLegR, kHindPawR,
    kTail, kCount
  };
};

// The texture is four bands from top to bottom; each box is painted from one.
enum Band { kFace, kShirt, kSleeve, kTrousers };

// Which corners of a bone's box the soft skin shares with its parent.
enum class Joint { kNone, kTop, kBack };

struct BoneShape {
  const char* name;
  int parent;
  modelwrite::Vec3 rest;       // from the parent, at rest
  modelwrite::Vec3 low, high;  // the box in the bone's space
  Band band;
  Joint joint;
};

struct Body {
  std::vector<BoneShape> bones;
  std::vector<modelwrite::Sphere> volumes;  // "Main" and "Pick"
};

const Body& UprightBody();
const Body& AnimalBody();

struct Style {
  std::string texture;     // the texture name the skin stores (at most 20 characters)
  float bulk = 1.0f;       // box widths
  uint32_t shirt = 0;      // colours of the texture's bands, ARGB
  uint32_t trousers = 0;
  uint32_t skin = 0;
};

modelwrite::Skeleton FigureSkeleton(const Motion& motion, const Body& body = UprightBody());
modelwrite::Skin RigidFigure(const Style& style, const Body& body = UprightBody());
modelwrite::Skin SoftFigure(const Style& style, const Body& body = UprightBody());
imagewrite::Bitmap FigureTexture(const Style& style);

}  // namespace modelgen
