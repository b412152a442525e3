#pragma once
// Resources made in tests: a named object that counts its deletions, and a
// model-like one that needs a texture of its group, as a model needs its
// skins, requesting it again whenever the group hands the model out.
#include <string>

#include "RcBase.h"
#include "RcGroup.h"

class CountedRc : public RcBase {
 public:
  CountedRc(const std::string& name, u16 type, int* deletions) : RcBase(type), m_pDeletions(deletions) {
    RecordName(name);
  }
  ~CountedRc() override {
    if (m_pDeletions != nullptr) ++*m_pDeletions;
  }

 private:
  int* m_pDeletions;
};

class NeedsTextureRc : public RcBase {
 public:
  NeedsTextureRc(const std::string& name, RcGroup* group, const std::string& texture)
      : RcBase(RcType::kMdl), m_pGroup(group), m_strTexture(texture) {
    RecordName(name);
  }
  void ImplicitCacheLoad() override { m_pGroup->Get(m_strTexture, RcType::kTex); }

 private:
  RcGroup* m_pGroup;  // not owned
  std::string m_strTexture;
};
