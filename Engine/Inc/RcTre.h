#pragma once
// Tree models (resource type TRE): a procedural tree built from a 94-byte
// file: a trunk (truncated cone), a cone on it and a crown of crossed leaf
// quads, with the volumes "Main" (trunk) and "View" (crown). Placed by
// Update with an AniDesc's position; trees never turn or scale.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GeoOBB3D.h"
#include "GeoSphere3D.h"
#include "Mat4x4.h"
#include "RcBase.h"
#include "TreFormat.h"
#include "Vtx3D.h"

class RcTex;

class RcTre : public RcBase {
 public:
  static constexpr u32 kVertexColour = 0x6FFFFFFFu;

  RcTre();
  ~RcTre() override;

  bool Create(void*) override { return true; }
  void Destroy() override;
  void Reset() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  using RcBase::Load;
  using RcBase::Save;
  bool Load(FILE* file) override;
  bool Load(const std::string& path) override;
  bool Reload() override;
  void ImplicitCacheLoad() override;

  GeoBase3D* FindBV(const std::string& name) const;

  const Tolm::tre::TreeShape& GetShape() const { return m_Shape; }
  const std::vector<CVtx3D>& GetLeafVertices() const { return m_Leaves; }
  const std::vector<CVtx3D>& GetTrunkVertices() const { return m_Trunk; }
  const std::vector<CVtx3D>& GetConeVertices() const { return m_Cone; }
  const Mat4x4& GetPlacement() const { return m_mPlacement; }
  RcTex* GetTrunkTex() const { return m_pTrunkTex; }
  RcTex* GetLeafTex() const { return m_pLeafTex; }

 private:
  void Build();

  std::vector<CVtx3D> m_Leaves;
  std::vector<CVtx3D> m_Trunk;
  std::vector<CVtx3D> m_Cone;
  RcTex* m_pTrunkTex = nullptr;
  RcTex* m_pLeafTex = nullptr;
  std::unique_ptr<GeoOBB3D> m_pMainBV;
  std::unique_ptr<GeoSphere3D> m_pViewBV;
  Mat4x4 m_mPlacement;
  Tolm::tre::TreeShape m_Shape;
};
