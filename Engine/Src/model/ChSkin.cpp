/*
 * A named skin part that draws its skin resource posed by a ChBone's current skeleton. It uses the
 * texture from its descriptor unless the caller passes one.
 */
#include "ChSkin.h"

#include "ChBone.h"
#include "RcSkin.h"

ChSkin::~ChSkin() = default;

bool ChSkin::Create(void* param) {
  if (param == nullptr) return true;
  const auto* desc = static_cast<const _ChSkinDesc*>(param);
  SetName(desc->strName);
  m_pSkin = desc->pSkin;
  m_nTexChnl = desc->nTexChnl;
  m_pTex = desc->pTex;
  return true;
}

void ChSkin::Render(const ChBone* bone, RcTex* texture) {
  // Nothing is drawn without a skin, a bone and a selected skeleton.
  if (m_pSkin == nullptr || bone == nullptr || bone->GetBone() == nullptr) return;
  m_pSkin->Render(bone->GetBone(), texture != nullptr ? texture : m_pTex);
}

void ChSkin::Render(const ChBone* bone, RcTex* texture, SkinInstance& instance) {
  if (m_pSkin == nullptr || bone == nullptr || bone->GetBone() == nullptr) return;
  m_pSkin->Render(bone->GetBone(), texture != nullptr ? texture : m_pTex, &instance);
}
