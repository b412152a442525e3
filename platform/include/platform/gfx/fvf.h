#pragma once
// Flexible vertex formats: which components a vertex record carries, by the
// classic bit values, and where each lies in the record.
#include <cstdint>

#include "platform/export.h"

namespace plat::gfx {

namespace fvf {
constexpr uint32_t kXyz = 0x002;
constexpr uint32_t kXyzRhw = 0x004;
constexpr uint32_t kNormal = 0x010;
constexpr uint32_t kDiffuse = 0x040;
constexpr uint32_t kTex1 = 0x100;

// The formats the engine's vertex records use.
constexpr uint32_t kPositionTex = kXyz | kTex1;                        // 0x102
constexpr uint32_t kPositionNormal = kXyz | kNormal;                   // 0x012 (meshes)
constexpr uint32_t kPositionNormalTex = kXyz | kNormal | kTex1;        // 0x112
constexpr uint32_t kPositionColor = kXyz | kDiffuse;                   // 0x042
constexpr uint32_t kPositionColorTex = kXyz | kDiffuse | kTex1;        // 0x142
constexpr uint32_t kScreenColorTex = kXyzRhw | kDiffuse | kTex1;       // 0x144
}  // namespace fvf

// Byte offsets of the components in one vertex record; -1 where absent.
struct VertexLayout {
  uint32_t stride = 0;
  bool pretransformed = false;  // x, y in pixels, z depth, then reciprocal w
  int position = -1;
  int normal = -1;
  int diffuse = -1;
  int texcoord = -1;
};

// False for formats with bits outside position (xyz or xyzrhw), normal,
// diffuse and one texture coordinate pair, or without a position.
PLATFORM_API bool DescribeVertexFormat(uint32_t format, VertexLayout* out);

}  // namespace plat::gfx
