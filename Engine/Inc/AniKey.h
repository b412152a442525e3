#pragma once
// The per-bone key track of a skeleton: a rest pose and, when animated, one
// position and/or rotation key per frame of the skeleton. Keys are sampled,
// never blended: frame f uses key f (wrapped by the key count).
#include <cstdio>
#include <vector>

#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vec3D.h"

namespace Tolm {
class ByteCursor;
}

// A rotation by an angle (radians) about an axis of any non-zero length.
class AxisAngle {
 public:
  AxisAngle() = default;
  AxisAngle(float x, float y, float z, float angle) : m_vAxis(x, y, z), m_fAngle(angle) {}
  void Set(float x, float y, float z, float angle) {
    m_vAxis.Set(x, y, z);
    m_fAngle = angle;
  }

  // x, y, z, angle: 16 bytes. False (unchanged) when they are not all there.
  bool Load(Tolm::ByteCursor& cursor);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Save(std::FILE* file) const;

  // The rotation matrix, every element written. A zero axis names no
  // rotation: the identity.
  void ToRotMat(Mat4x4* out) const;

  Vec3D m_vAxis;
  float m_fAngle = 0.0f;
};

class AniKey {
 public:
  static constexpr u16 kPosKeys = 1;
  static constexpr u16 kRotKeys = 2;
  // The stored record without keys: flags and local matrix, then base position and rotation.
  static constexpr size_t kStaticRecordSize = 66;
  static constexpr size_t kAnimatedRecordSize = 94;

  AniKey() = default;
  AniKey(const AniKey&) = delete;
  AniKey& operator=(const AniKey&) = delete;

  // The number of keys in each key array (the skeleton's frame count); before Load.
  void Init(unsigned count) { m_wKeyCount = static_cast<u16>(count); }
  // One key-track record. False, with the track left as it was, when the
  // record is cut short or asks for keys while the key count is 0.
  bool Load(Tolm::ByteCursor& cursor);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Save(std::FILE* file) const;

  bool HasPosKey() const { return (m_wFlags & kPosKeys) != 0; }
  bool HasRotKey() const { return (m_wFlags & kRotKeys) != 0; }
  bool HasAniKey() const { return m_wFlags != 0; }
  u16 GetFlags() const { return m_wFlags; }
  unsigned GetAniFrame() const { return m_wKeyCount; }
  Mat4x4* GetLocalMat() { return &m_mLocal; }
  const Mat4x4* GetLocalMat() const { return &m_mLocal; }
  // The key at frame mod key count; null when the track holds no such keys.
  const Vec3D* GetPosKey(unsigned frame) const;
  const AxisAngle* GetRotKey(unsigned frame) const;
  const Mat4x4& GetBaseTranslation() const { return m_mBaseTrans; }
  const Mat4x4& GetBaseRotation() const { return m_mBaseRot; }
  // local = local x m.
  void TransformLocalMat(const Mat4x4& m) { m_mLocal = m_mLocal * m; }
  // The bone's local transform at a frame: rotation key (or rest rotation),
  // then position key (or rest translation); the stored local matrix for a
  // track without animation.
  Mat4x4 LocalAt(unsigned frame) const;

  // Builds a track in code (the model writer, tests): flags follow from
  // which key arrays are given; the key count is their size.
  void Set(const Mat4x4& local, const Vec3D& basePos, const AxisAngle& baseRot, std::vector<Vec3D> posKeys,
           std::vector<AxisAngle> rotKeys);

 private:
  Vec3D m_vBasePos;
  AxisAngle m_BaseRot;
  u16 m_wFlags = 0;
  u16 m_wKeyCount = 0;
  std::vector<Vec3D> m_PosKeys;
  std::vector<AxisAngle> m_RotKeys;
  Mat4x4 m_mBaseTrans;
  Mat4x4 m_mBaseRot;
  Mat4x4 m_mLocal;
};
