#pragma once
// Writers of the engine's model formats (skeleton, skin, model files) from
// plain descriptions, little-endian field by field. Used by ModelGen for
// the demo figures and by the tests for small fixtures; independent of the
// engine, so a test that reads these bytes checks the reader against a
// second implementation of the format.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modelwrite {

using Bytes = std::vector<uint8_t>;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct Rotation {  // axis and angle (radians)
  Vec3 axis{0, 1, 0};
  float angle = 0;
};

using Matrix = std::array<float, 16>;  // row by row
constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A key track. Flags follow from the arrays: bit 0 with position keys, bit 1
// with rotation keys; `animated` gives flags 0 a rest pose anyway (never
// written for flags 0).
struct Track {
  Matrix local = kIdentity;
  bool animated = true;
  Vec3 basePos;
  Rotation baseRot;
  std::vector<Vec3> posKeys;       // one per frame, or none
  std::vector<Rotation> rotKeys;   // one per frame, or none
  uint16_t Flags() const;
};

struct BoneRec {
  std::string name;
  int16_t parent = -1;
  Track track;
  // Written as given; -1: the number of bones that name this one as parent.
  int32_t capacity = -1;
};

struct Sphere {
  std::string name;
  Vec3 offset;
  float radius = 1;
};

struct Skeleton {
  uint16_t frames = 1;
  std::vector<BoneRec> bones;
  std::vector<Sphere> volumes;
};

struct RigidVertex {
  Vec3 pos;
  float u = 0, v = 0;
};

struct RigidPart {
  std::string name;
  uint16_t texture = 0;
  uint16_t bone = 0;
  std::vector<RigidVertex> vertices;
  std::vector<uint16_t> indices;
};

struct PhyLink {
  int16_t bone = 0;
  float weight = 1;  // not stored for a vertex bound to one bone
  Vec3 offset;
};

struct PhyVertex {
  uint16_t type = 1;  // 1: links[0] alone; 2: blended over every link
  std::vector<PhyLink> links;
};

struct SoftFace {
  std::array<uint16_t, 3> vertex{};
  std::array<uint16_t, 3> tex{};
};

struct SoftPart {
  std::string name;
  uint16_t texture = 0;
  std::vector<PhyVertex> physique;
  std::vector<SoftFace> faces;
  std::vector<std::array<float, 2>> texCoords;
};

struct Skin {
  int16_t twoSided = 0;
  int16_t kind = 0;  // 0 rigid parts, 1 soft parts
  std::vector<std::string> textures;
  std::vector<RigidPart> rigid;
  std::vector<SoftPart> soft;
};

Bytes SkeletonBytes(const Skeleton& skeleton);
Bytes SkinBytes(const Skin& skin);
// "ZeltMDL", the version, the skin, the skeleton.
Bytes ModelBytes(const Skin& skin, const Skeleton& skeleton, uint8_t version = 0);

bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace modelwrite
