#pragma once
// A character shape: a skin (resource of "SBPool", not owned) with its
// default texture and the texture channel the game dresses it from.
#include <string>

#include "IEntity.h"
#include "TolmTypes.h"

class ChBone;
class RcSkin;
class RcTex;
class SkinInstance;

// The creation record of ChSkin::Create.
struct _ChSkinDesc {
  std::string strName;
  RcSkin* pSkin = nullptr;
  s32 nTexChnl = -1;
  RcTex* pTex = nullptr;
};

class ChSkin : public IEntity {
 public:
  ChSkin() = default;
  void SetName(const std::string& name) override { m_strName = name; }
  std::string GetName() const override { return m_strName; }
  bool CheckName(const std::string& name) const override { return name == m_strName; }
  // Takes the name and the rest of a _ChSkinDesc.
  bool Create(void* param) override;
  virtual ~ChSkin();

  using IEntity::Render;
  // The skin over the motion's current skeleton with the given texture, or
  // the shape's own when it is null. Nothing without a skin or a skeleton.
  void Render(const ChBone* bone, RcTex* texture = nullptr);
  // The same with the figure's own copy of the deformed vertices.
  void Render(const ChBone* bone, RcTex* texture, SkinInstance& instance);
  RcSkin* GetSkin() const { return m_pSkin; }
  RcTex* GetTex() const { return m_pTex; }
  s32 GetTexChnl() const { return m_nTexChnl; }

 private:
  std::string m_strName;
  RcSkin* m_pSkin = nullptr;
  s32 m_nTexChnl = -1;
  RcTex* m_pTex = nullptr;
};
