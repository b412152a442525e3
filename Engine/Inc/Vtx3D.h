#pragma once
// The five vertex layouts the engine draws from. Each record's memory layout is
// exactly one flexible vertex format of the device, so arrays of them go to
// vertex buffers and user-pointer draws without conversion.
//
// Colours are the device's packed ARGB word: alpha in bits 24-31, red 16-23,
// green 8-15, blue 0-7.
#include <cstddef>
#include <cstdio>
#include <type_traits>

#include "TolmTypes.h"
#include "Vec2D.h"
#include "Vec3D.h"
#include "platform/gfx/fvf.h"

namespace Tolm {
class ByteCursor;

// Flexible vertex format codes: the device's own (stored files carry them).
namespace Fvf {
constexpr u32 kXYZ = plat::gfx::fvf::kXyz;
constexpr u32 kXYZRHW = plat::gfx::fvf::kXyzRhw;
constexpr u32 kNormal = plat::gfx::fvf::kNormal;
constexpr u32 kDiffuse = plat::gfx::fvf::kDiffuse;
constexpr u32 kTex1 = plat::gfx::fvf::kTex1;
}  // namespace Fvf

namespace VtxColor {
// The packed colour with one 8-bit channel replaced.
constexpr u32 WithChannel(u32 color, unsigned shift, u8 value) {
  return (color & ~(0xFFu << shift)) | (u32{value} << shift);
}

// Channel setters for a record with a packed colour m_dwColor. A base without
// data, so the record keeps the layout the device reads.
template <class Record>
struct Channels {
  void SetAlpha(u8 value) { Set(24, value); }
  void SetRed(u8 value) { Set(16, value); }
  void SetGreen(u8 value) { Set(8, value); }
  void SetBlue(u8 value) { Set(0, value); }

 private:
  void Set(unsigned shift, u8 value) {
    u32& color = static_cast<Record*>(this)->m_dwColor;
    color = WithChannel(color, shift, value);
  }
};
}  // namespace VtxColor

// Whether a record is a layout the device can read: exact size, plain copyable.
template <class Record>
constexpr bool IsVertexLayout(size_t size) {
  return sizeof(Record) == size && std::is_standard_layout_v<Record> && std::is_trivially_copyable_v<Record>;
}
}  // namespace Tolm

// Position and one texture coordinate.
struct Vtx3D {
  static constexpr u32 kFVF = Tolm::Fvf::kXYZ | Tolm::Fvf::kTex1;

  Vtx3D() = default;
  Vtx3D(const Vec3D& pos, const Vec2D& tex) : m_vPos(pos), m_vTex(tex) {}
  void Set(const Vec3D& pos, const Vec2D& tex) {
    m_vPos = pos;
    m_vTex = tex;
  }

  // x, y, z, u, v: 20 bytes. False (unchanged) when they are not all there.
  bool Load(Tolm::ByteCursor& cursor);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Save(std::FILE* file) const;

  Vec3D m_vPos;
  Vec2D m_vTex;
};

// Position, normal and one texture coordinate. Never stored.
struct NVtx3D {
  static constexpr u32 kFVF = Tolm::Fvf::kXYZ | Tolm::Fvf::kNormal | Tolm::Fvf::kTex1;

  NVtx3D() = default;
  NVtx3D(const Vec3D& pos, const Vec3D& normal, const Vec2D& tex)
      : m_vPos(pos), m_vNormal(normal), m_vTex(tex) {}
  void Set(const Vec3D& pos, const Vec3D& normal, const Vec2D& tex) {
    m_vPos = pos;
    m_vNormal = normal;
    m_vTex = tex;
  }

  Vec3D m_vPos;
  Vec3D m_vNormal;
  Vec2D m_vTex;
};

// Position and colour (opaque white by default).
struct SVtx3D : Tolm::VtxColor::Channels<SVtx3D> {
  static constexpr u32 kFVF = Tolm::Fvf::kXYZ | Tolm::Fvf::kDiffuse;

  SVtx3D() = default;
  SVtx3D(const Vec3D& pos, u32 color) : m_vPos(pos), m_dwColor(color) {}
  void Set(const Vec3D& pos, u32 color) {
    m_vPos = pos;
    m_dwColor = color;
  }

  // With the colour: x, y, z, colour (16 bytes); without: x, y, z (12 bytes),
  // the colour kept. Saving at a cursor always writes the short form.
  bool Load(Tolm::ByteCursor& cursor, bool withColor);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Save(std::FILE* file, bool withColor) const;

  Vec3D m_vPos;
  u32 m_dwColor = 0xFFFFFFFF;
};

// Position, colour (opaque white by default) and one texture coordinate.
struct CVtx3D : Tolm::VtxColor::Channels<CVtx3D> {
  static constexpr u32 kFVF = Tolm::Fvf::kXYZ | Tolm::Fvf::kDiffuse | Tolm::Fvf::kTex1;

  CVtx3D() = default;
  CVtx3D(const Vec3D& pos, u32 color, const Vec2D& tex) : m_vPos(pos), m_dwColor(color), m_vTex(tex) {}
  void Set(const Vec3D& pos, u32 color, const Vec2D& tex) {
    m_vPos = pos;
    m_dwColor = color;
    m_vTex = tex;
  }
  void SetColor(u32 color) { m_dwColor = color; }

  // With the colour: x, y, z, colour, u, v (24 bytes); without: x, y, z, u, v
  // (20 bytes), the colour kept. Saving at a cursor always writes the short form.
  bool Load(Tolm::ByteCursor& cursor, bool withColor);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Save(std::FILE* file, bool withColor) const;

  Vec3D m_vPos;
  u32 m_dwColor = 0xFFFFFFFF;
  Vec2D m_vTex;
};

// Screen position (pixels, depth), reciprocal w, colour and one texture
// coordinate. Rhw and colour start at 0 and must be filled (Set) before
// drawing. Never stored.
struct BVtx3D {
  static constexpr u32 kFVF = Tolm::Fvf::kXYZRHW | Tolm::Fvf::kDiffuse | Tolm::Fvf::kTex1;

  BVtx3D() = default;
  BVtx3D(const Vec3D& pos, float rhw, u32 color, const Vec2D& tex)
      : m_vPos(pos), m_fRHW(rhw), m_dwColor(color), m_vTex(tex) {}
  void Set(const Vec3D& pos, float rhw, u32 color, const Vec2D& tex) {
    m_vPos = pos;
    m_fRHW = rhw;
    m_dwColor = color;
    m_vTex = tex;
  }
  void SetAlpha(u8 value) { m_dwColor = Tolm::VtxColor::WithChannel(m_dwColor, 24, value); }

  Vec3D m_vPos;
  float m_fRHW = 0.0f;
  u32 m_dwColor = 0;
  Vec2D m_vTex;
};

// The layouts the device reads.
static_assert(Tolm::IsVertexLayout<Vtx3D>(20), "Vtx3D must match XYZ | TEX1");
static_assert(Tolm::IsVertexLayout<NVtx3D>(32), "NVtx3D must match XYZ | NORMAL | TEX1");
static_assert(Tolm::IsVertexLayout<SVtx3D>(16), "SVtx3D must match XYZ | DIFFUSE");
static_assert(Tolm::IsVertexLayout<CVtx3D>(24), "CVtx3D must match XYZ | DIFFUSE | TEX1");
static_assert(Tolm::IsVertexLayout<BVtx3D>(28), "BVtx3D must match XYZRHW | DIFFUSE | TEX1");
static_assert(offsetof(Vtx3D, m_vTex) == 12);
static_assert(offsetof(NVtx3D, m_vNormal) == 12 && offsetof(NVtx3D, m_vTex) == 24);
static_assert(offsetof(SVtx3D, m_dwColor) == 12);
static_assert(offsetof(CVtx3D, m_dwColor) == 12 && offsetof(CVtx3D, m_vTex) == 16);
static_assert(offsetof(BVtx3D, m_fRHW) == 12 && offsetof(BVtx3D, m_dwColor) == 16 &&
              offsetof(BVtx3D, m_vTex) == 20);
static_assert(Vtx3D::kFVF == plat::gfx::fvf::kPositionTex && NVtx3D::kFVF == plat::gfx::fvf::kPositionNormalTex &&
              SVtx3D::kFVF == plat::gfx::fvf::kPositionColor && CVtx3D::kFVF == plat::gfx::fvf::kPositionColorTex &&
              BVtx3D::kFVF == plat::gfx::fvf::kScreenColorTex);
static_assert(Vtx3D::kFVF == 0x102 && NVtx3D::kFVF == 0x112 && SVtx3D::kFVF == 0x42 &&
              CVtx3D::kFVF == 0x142 && BVtx3D::kFVF == 0x144);
