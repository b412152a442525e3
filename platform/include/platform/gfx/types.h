#pragma once
// The numbers of the 3D device: render and texture-stage states, their values,
// primitive types, transforms. They keep the values of the classic 3D API
// because stored data and callers pass them as plain numbers.
#include <cstdint>
#include <cstring>

#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::gfx {

using Rect = win::Rect;    // left, top, right (exclusive), bottom (exclusive)
using Point = win::Point;

// A 4x4 matrix in the row-vector convention: a point is a row vector
// multiplied on the left, row 3 holds the translation. 16 floats, row-major,
// so any record of the same layout can be copied in.
struct Matrix {
  float m[4][4];
  static Matrix Identity() {
    Matrix r{};
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
  }
  static Matrix FromFloats(const float* sixteen) {
    Matrix r;
    std::memcpy(r.m, sixteen, sizeof(r.m));
    return r;
  }
  const float* Data() const { return &m[0][0]; }
};
static_assert(sizeof(Matrix) == 64, "a matrix is 16 packed floats");

// a·b: a applied first.
PLATFORM_API Matrix Multiply(const Matrix& a, const Matrix& b);

struct Viewport {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  float min_z = 0.0f;
  float max_z = 1.0f;
  bool operator==(const Viewport& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height && min_z == o.min_z && max_z == o.max_z;
  }
};

enum class RenderState : uint32_t {
  kZEnable = 7,
  kFillMode = 8,
  kShadeMode = 9,
  kZWriteEnable = 14,
  kAlphaTestEnable = 15,
  kLastPixel = 16,
  kSrcBlend = 19,
  kDestBlend = 20,
  kCullMode = 22,
  kZFunc = 23,
  kAlphaRef = 24,
  kAlphaFunc = 25,
  kDitherEnable = 26,
  kAlphaBlendEnable = 27,
  kFogEnable = 28,
  kSpecularEnable = 29,
  kFogColor = 34,
  kFogTableMode = 35,
  kFogStart = 36,  // float bits
  kFogEnd = 37,    // float bits
  kFogDensity = 38,  // float bits
  kRangeFogEnable = 48,
  kTextureFactor = 60,
  kLighting = 137,
  kAmbient = 139,
  kFogVertexMode = 140,
  kColorVertex = 141,
  kPointSize = 154,  // float bits
};
// States are numbered below this; a higher number is refused.
constexpr uint32_t kRenderStateLimit = 256;

enum class StageState : uint32_t {
  kColorOp = 1,
  kColorArg1 = 2,
  kColorArg2 = 3,
  kAlphaOp = 4,
  kAlphaArg1 = 5,
  kAlphaArg2 = 6,
  kTexCoordIndex = 11,
  kAddressU = 13,
  kAddressV = 14,
  kBorderColor = 15,
  kMagFilter = 16,
  kMinFilter = 17,
  kMipFilter = 18,
  kMipMapLodBias = 19,
  kMaxMipLevel = 20,
  kMaxAnisotropy = 21,
};
constexpr uint32_t kStageStateLimit = 32;

// Values of the states above.
namespace zbuffer { constexpr uint32_t kFalse = 0, kTrue = 1, kUseW = 2; }
namespace fill { constexpr uint32_t kPoint = 1, kWireframe = 2, kSolid = 3; }
namespace shade { constexpr uint32_t kFlat = 1, kGouraud = 2, kPhong = 3; }
namespace cull { constexpr uint32_t kNone = 1, kCw = 2, kCcw = 3; }
namespace fog { constexpr uint32_t kNone = 0, kExp = 1, kExp2 = 2, kLinear = 3; }
namespace blend {
constexpr uint32_t kZero = 1, kOne = 2, kSrcColor = 3, kInvSrcColor = 4, kSrcAlpha = 5, kInvSrcAlpha = 6,
                   kDestAlpha = 7, kInvDestAlpha = 8, kDestColor = 9, kInvDestColor = 10, kSrcAlphaSat = 11,
                   kBothSrcAlpha = 12, kBothInvSrcAlpha = 13;
}
namespace cmp {
constexpr uint32_t kNever = 1, kLess = 2, kEqual = 3, kLessEqual = 4, kGreater = 5, kNotEqual = 6,
                   kGreaterEqual = 7, kAlways = 8;
}
namespace texop {
constexpr uint32_t kDisable = 1, kSelectArg1 = 2, kSelectArg2 = 3, kModulate = 4, kModulate2x = 5,
                   kModulate4x = 6, kAdd = 7, kAddSigned = 8, kAddSigned2x = 9, kSubtract = 10;
}
namespace texarg {
constexpr uint32_t kDiffuse = 0, kCurrent = 1, kTexture = 2, kTFactor = 3, kSpecular = 4;
constexpr uint32_t kSelectMask = 0x0F, kComplement = 0x10, kAlphaReplicate = 0x20;
}
namespace texfilter { constexpr uint32_t kNone = 0, kPoint = 1, kLinear = 2, kAnisotropic = 3; }
namespace texaddress { constexpr uint32_t kWrap = 1, kMirror = 2, kClamp = 3, kBorder = 4, kMirrorOnce = 5; }

enum class PrimitiveType : uint32_t {
  kPointList = 1,
  kLineList = 2,
  kLineStrip = 3,
  kTriangleList = 4,
  kTriangleStrip = 5,
  kTriangleFan = 6,
};
// Vertices that `count` primitives of `type` take; 0 for an unknown type.
PLATFORM_API uint32_t VertexCountOf(PrimitiveType type, uint32_t count);

enum class TransformKind : uint32_t {
  kView = 2,
  kProjection = 3,
  kWorld = 256,
};

namespace clear {
constexpr uint32_t kTarget = 1, kZBuffer = 2, kStencil = 4;
}

// Render-state floats travel as their bit patterns.
inline uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
inline float BitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

}  // namespace plat::gfx
