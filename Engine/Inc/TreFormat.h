#pragma once
// The tree file: a name, two texture names and the nine numbers the tree's
// geometry is built from (94 bytes, little-endian). Shared by the tree
// resource and the tools that write tree files.
#include <string>
#include <vector>

#include "TolmTypes.h"

namespace Tolm::tre {

inline constexpr size_t kNameSize = 20;
inline constexpr size_t kFileSize = 94;
// Fewer sides close no trunk; more, or more leaves, only cost memory.
inline constexpr u32 kMinSides = 3;
inline constexpr u32 kMaxSides = 64;
inline constexpr u16 kMaxLeaves = 64;

struct TreeShape {
  std::string name;
  std::string trunkTex;
  std::string leafTex;
  u32 sides = 5;
  u16 leafCount = 3;
  float trunkHeight = 25.0f;
  float bottomRadius = 3.0f;
  float coneHeight = 15.0f;
  float topRadius = 3.0f;
  float leafHeight = 30.0f;
  float leafRadius = 20.0f;
  float leafLift = 10.0f;
};

// False when the bytes are short; the shape is then untouched.
bool Decode(const u8* data, size_t size, TreeShape* out);
std::vector<u8> Encode(const TreeShape& shape);
// Empty when the shape can be built; otherwise why not.
std::string Check(const TreeShape& shape);

}  // namespace Tolm::tre
