#pragma once
// Effect entities. A static effect stands fixed in the world (placed by the
// land's object layer, found by the quadtree through a 10-unit box) and
// owns its effects; a dynamic effect is placed each frame by its owner (the
// game, the weather) and shows effects that belong to a resource group.
#include <memory>
#include <string>
#include <vector>

#include "EntBase.h"
#include "GeoOBB3D.h"
#include "Mat4x4.h"

class RcEffect;

class EntStaticEffect : public EntBase {
 public:
  static constexpr float kBoxExtent = 10.0f;

  EntStaticEffect();
  ~EntStaticEffect() override;

  // False, with a warning, when no SFX0 is named or the first cannot be read.
  bool Create(void* param) override;
  void Destroy() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  using EntBase::SetRot;
  // Builds the transform at the position of the moment; the rotation field stays.
  void SetRot(float x, float y, float z) override;
  std::string GetRcCgName(unsigned short type, unsigned short subType) override;
  bool ProjectToXZPlane(Tolm::Rect* rect) override;
  bool RayIntersect(GeoLine3D* line, Vec3D* point) override;
  void ImplicitCacheLoad() override;

  RcEffect* ChgShape(unsigned short i);
  int TotalShape() const { return static_cast<int>(m_Effects.size()); }
  RcEffect* GetCurEffect() const { return m_pCurEffect; }
  float GetUpdateSpeed() const { return m_fUpdateSpeed; }
  const Mat4x4& GetTransform() const { return m_mTransform; }

 private:
  std::vector<std::unique_ptr<RcEffect>> m_Effects;
  RcEffect* m_pCurEffect = nullptr;
  float m_fUpdateSpeed = 0.0f;
  Mat4x4 m_mTransform;
  std::unique_ptr<GeoOBB3D> m_pBox;
};

class EntDynamicEffect : public EntBase {
 public:
  static constexpr u32 kPresetType = 6;

  EntDynamicEffect();
  ~EntDynamicEffect() override;

  // False, with a warning, when no SFX0 is named or the first cannot be had.
  bool Create(void* param) override;
  void Destroy() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  std::string GetRcCgName(unsigned short type, unsigned short subType) override;
  // A dynamic effect has no shape to pick: no line hits it.
  bool RayIntersect(GeoLine3D*, Vec3D*) override { return false; }
  void ImplicitCacheLoad() override;

  using EntBase::SetPos;
  // Places the shown effect at pos heading along dir; the position field stays.
  void SetPos(float x, float y, float z, const Vec3D& dir);
  void SetPos(const Vec3D& pos, const Vec3D& dir);
  void SetPosOffset(const Vec3D& v) { SetPosOffset(v.x, v.y, v.z); }
  void SetPosOffset(float x, float y, float z) { m_mOffset.SetTranslate(x, y, z); }
  bool RenderForQueue(float elapsed);

  // Null, changing nothing, past the last effect.
  RcEffect* ChgShape(unsigned short i);
  int TotalShape() const { return static_cast<int>(m_Effects.size()); }
  RcEffect* GetCurEffect() const { return m_pCurEffect; }
  float GetUpdateSpeed() const { return m_fUpdateSpeed; }
  const Mat4x4& GetOffset() const { return m_mOffset; }

 private:
  std::vector<RcEffect*> m_Effects;  // owned by their resource group
  RcEffect* m_pCurEffect = nullptr;
  float m_fUpdateSpeed = 0.0f;
  Mat4x4 m_mOffset;
};
