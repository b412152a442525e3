#pragma once
// Trees (one tree model each) and grass (one animated model): world
// entities of the land's object layer. Neither answers clicks.
#include "EntModelBased.h"

class RcTre;

class EntTree : public EntBase {
 public:
  EntTree();
  ~EntTree() override;

  // False, with a warning, when TRE0 is absent or the tree cannot be had.
  bool Create(void* param) override;
  void Destroy() override {}
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  std::string GetRcCgName(unsigned short type, unsigned short subType) override;
  bool ProjectToXZPlane(Tolm::Rect* rect) override;
  bool RayIntersect(GeoLine3D* line, Vec3D* point) override;
  void ImplicitCacheLoad() override;
  void OnClicked(u16, u16, u32, u32) override {}
  void OnCurserOver(bool over, u32 x, u32 y) override;
  void OnObstructFOV() override;

  RcTre* ChgShape(unsigned short) { return m_pTree; }
  RcTre* GetTree() const { return m_pTree; }

 private:
  RcTre* m_pTree = nullptr;  // owned by its resource group
};

class EntGrass : public EntModelBased {
 public:
  EntGrass();
  ~EntGrass() override;

  // The grass shows the last model its description names.
  bool Create(void* param) override;
  std::string GetRcCgName(unsigned short type, unsigned short subType) override;
  // Grass keeps the entity's own reactions: in the view's way it is still
  // drawn without blending.
  void OnObstructFOV() override { EntBase::OnObstructFOV(); }

  RcMdl* ChgShape(unsigned short) { return EntModelBased::ChgShape(0); }
};
