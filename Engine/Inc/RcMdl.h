#pragma once
// Models (resource type MDL): one skin and one skeleton read from a single
// file: the tag "ZeltMDL", a version byte ([RcMDL] Version), the skin
// record, the skeleton record. The model owns both; they belong to no group.
// A model whose skin or skeleton is refused is refused as a whole, and the
// group then hands out the default model "/Rc/Mdl/default.mdl".
#include <cstdio>
#include <memory>
#include <string>

#include "RcBase.h"
#include "RcBone.h"
#include "RcSkin.h"

class RcMdl : public RcBase {
 public:
  static constexpr char kTag[8] = {'Z', 'e', 'l', 't', 'M', 'D', 'L', '\0'};

  RcMdl();
  ~RcMdl() override;

  void Reset() override;
  // Poses the skeleton from an AniDesc.
  bool Update(float elapsed, void* param) override;
  // The skin against the skeleton with its own textures, then the volumes
  // when [RcMDL] ShowBV is on.
  void Render(float elapsed) override;
  using RcBase::Load;
  using RcBase::Save;
  bool Load(Tolm::ByteCursor& cursor) override;
  bool Load(const std::string& path) override;
  bool Save(std::FILE* file) override;
  bool Save(Tolm::ByteCursor& cursor) override;
  // Marks the skin's textures used in "Entity".
  void ImplicitCacheLoad() override;

  void Init();
  void Uninit();
  bool Update(const Mat4x4* world, u16 frame);
  GeoBase3D* FindBV(const std::string& name) const;
  // False: the skin of the next Load keeps its texture names and loads no texture.
  void SetTexLoadFlag(bool load) { m_bLoadTex = load; }

  RcSkin* GetSkin() const { return m_pSkin.get(); }
  RcBone* GetBone() const { return m_pBone.get(); }

 private:
  std::unique_ptr<RcSkin> m_pSkin;
  std::unique_ptr<RcBone> m_pBone;
  bool m_bLoadTex = true;
};
