#pragma once
// The figure's motions as joint swings over time, sampled into one key per
// frame: a skeleton file per motion.
#include <cstdint>
#include <string>
#include <vector>

#include "ModelWriters.h"

namespace modelgen {

enum class Curve {
  kLoop,   // base + amount * sin(2 pi t): a cycle that closes on itself
  kPulse,  // base + amount * sin(pi t): out and back once
  kRamp,   // base + amount * t (eased): from the base to base + amount
};

struct Swing {
  int bone;
  modelwrite::Vec3 axis;
  float base;
  float amount;
  Curve curve = Curve::kLoop;
  float phase = 0;  // in cycles
};

struct Motion {
  std::string name;  // also the skeleton file's name
  uint16_t frames;
  std::vector<Swing> swings;
  // The root's height change and forward shift over the motion.
  Swing lift{0, {0, 1, 0}, 0, 0};
  Swing shift{0, {0, 0, 1}, 0, 0};
};

// Every motion the upright figure has, the first one "Stand".
const std::vector<Motion>& Motions();
// The four-legged animal's motions (AnimalBone), under the same names.
const std::vector<Motion>& AnimalMotions();
const Motion* FindMotion(const std::string& name);

// The rotation of a bone at frame f of n, and the root's offset from its rest place.
modelwrite::Rotation RotationAt(const Motion& motion, int bone, uint16_t frame);
modelwrite::Vec3 RootOffsetAt(const Motion& motion, uint16_t frame);

}  // namespace modelgen
