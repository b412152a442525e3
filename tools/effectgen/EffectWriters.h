#pragma once
// Writers of the effect formats: exporter (ASE) text for models, one effect
// file of each kind, and the demo effects of the data set.
#include <array>
#include <string>
#include <vector>

#include "EmitterMultiple.h"
#include "EmitterPoint.h"
#include "EmitterSprite.h"
#include "RcASE.h"

namespace effectgen {

// One mesh object in the exporter's own axes (z up).
struct AseObject {
  struct Key {
    unsigned tick;
    float a, b, c, d;
  };
  std::string name = "Object";
  std::string parent;  // empty: a top-level node
  Vec3D pivot;
  std::vector<Vec3D> vertices;
  std::vector<std::array<int, 3>> faces;
  std::vector<Vec2D> tvertices;
  std::vector<std::array<int, 3>> tfaces;
  std::vector<Key> positions;   // (x, y, z)
  std::vector<Key> rotations;   // axis (a, b, c), angle d, each relative to the one before
  std::vector<Key> scales;      // (x, y, z)
  std::vector<std::pair<unsigned, float>> visibility;
};

struct AseModel {
  unsigned firstFrame = 0, lastFrame = 30, frameSpeed = 30, ticksPerFrame = 160;
  std::vector<AseObject> objects;
};

// The exporter text of the model, in its fixed line order.
std::string AseText(const AseModel& model);
// A flat ring of `segments` quads around the origin, in the exporter's xy plane.
AseObject Ring(float inner, float outer, int segments);

// Every stored field of each kind set to a distinct value (the fixtures of
// the save-load tests): a point emitter with two force fields, a streak with
// a spline name, a sprite with its tail.
void FillCommon(EmitterBase& emitter, int seed);
void FillStreak(EmitterStreak& streak);
void FillSprite(EmitterSprite& sprite);

// The demo effects and the particle sheet they draw, written into `dir`
// (the data set's Rc/Sfx). Names: Glow.eft, HitSpark.eft, MagicBolt.eft
// (a group of BoltCore.eft, BoltTrail.eft and BoltRing.asm), Rain.eft,
// Snow.eft, Fire.eft, Spark.png and BoltRing.ase.
bool WriteDemo(const std::string& dir, std::string* error);
// The engine path of the particle sheet the demo sprites name.
inline constexpr const char* kSheetPath = "/Rc/Sfx/Spark.png";

}  // namespace effectgen
