#pragma once
// Server 7: the transform pipeline. Keeps a copy of the world, view and
// projection matrices as last set through it (each the identity until set),
// sets them on the device, and converts between screen pixels and world
// space: the mouse picks of the game, the cloth's hit test.
#include "Mat4x4.h"
#include "SvrBase.h"
#include "Vec3D.h"

class GeoLine3D;

class SvrPLine : public SvrBase {
 public:
  // Transform slots.
  static constexpr unsigned kWorld = 0;
  static constexpr unsigned kView = 1;
  static constexpr unsigned kProjection = 2;
  static constexpr unsigned kTransformCount = 3;
  // How far a pick line reaches, in view depth.
  static constexpr float kPickDepth = 1000.0f;

  static SvrPLine* GetInst();

  SvrPLine();
  ~SvrPLine() override;

  // Starts with three identity matrices.
  bool Create(void* param) override;
  void Destroy() override;
  void MsgOut(const char*) override {}

  // Slots 0 to 2: the device transform (when there is a device) and the kept
  // copy become m. Any other slot, or a null m, changes nothing.
  void SetTM(unsigned index, const Mat4x4* m);
  // The kept matrix into out; nothing for another slot or a null out.
  void GetTM(unsigned index, Mat4x4* out) const;
  // The kept matrix itself; null for another slot.
  Mat4x4* GetTM(unsigned index);

  // v transformed as a point by the kept world (view) matrix.
  void LocalToWorld(Vec3D& v) const;
  void WorldToView(Vec3D& v) const;

  // The world point at view depth `depth` behind the screen pixel (x, y); the
  // eye itself for depth 0.
  Vec3D ScrToWorld(unsigned x, unsigned y, float depth) const;
  // The line from the eye through the screen point, kPickDepth deep.
  void ScrToPickLine(GeoLine3D* line, float x, float y) const;
  // The screen position (x, y in viewport pixels, z the projected depth) of
  // a world point, through the device's current transforms and viewport
  // (not the kept copies). Without a device: (0, 0, 0).
  Vec3D WorldToScr(const Vec3D& p) const;

 private:
  // The world direction through the screen point that reaches view depth 1,
  // and the eye, from the kept view and projection and the screen size.
  void ScrToRay(float x, float y, Vec3D* direction, Vec3D* eye) const;

  Mat4x4 m_TM[kTransformCount];
};
