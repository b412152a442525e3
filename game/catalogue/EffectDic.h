#pragma once
// The effect catalogue: the numbered list of effect links of
// "/Rc/EffectDesc.ini" (sections "EffectList_<n>" with INDEX, the effect
// number, and LNK, a 68-byte link file in "/Rc/Sfx": bone index, update
// rate and offset matrix). The game names an effect by its position in the
// list; a position past the end answers no link.
#include <memory>
#include <vector>

#include "Mat4x4.h"
#include "TolmTypes.h"

struct EffectLink {
  u32 dwNumber = 0;  // INDEX: section "EntDynamicEffect_<number>_0" describes the effect
  u16 wRate = 0;     // updates per second
  u16 wBone = 0;     // bone of the character skeleton the effect follows
  std::unique_ptr<Mat4x4> pOffset;
};

class EffectDic {
 public:
  static constexpr const char* kDescFile = "/Rc/EffectDesc.ini";
  static constexpr const char* kLinkDir = "/Rc/Sfx";
  static constexpr size_t kLinkFileSize = 68;

  EffectDic() = default;
  EffectDic(const EffectDic&) = delete;
  EffectDic& operator=(const EffectDic&) = delete;
  virtual ~EffectDic();
  virtual void Clear();
  // False when the description is missing (the caller reports it); a link
  // file that is missing or not a link file is a critical error.
  virtual bool Load();

  size_t Count() const { return m_Links.size(); }
  // Null for a position at or past the end.
  const EffectLink* Get(size_t n) const { return n < m_Links.size() ? &m_Links[n] : nullptr; }

 private:
  std::vector<EffectLink> m_Links;
};
