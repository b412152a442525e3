#pragma once
// The magic a character has learned, each with its level, in the order
// learned, and the magic selected for casting.
#include <cstddef>
#include <vector>

#include "TolmTypes.h"

class EntChar;
class MagicDic;
class MagicInfo;

class CharMagicList {
 public:
  static constexpr u8 kNotLearned = 0xFF;

  explicit CharMagicList(EntChar* owner = nullptr) : m_pOwner(owner) {}
  CharMagicList(const CharMagicList&) = delete;
  CharMagicList& operator=(const CharMagicList&) = delete;
  virtual ~CharMagicList() = default;

  EntChar* GetOwner() const { return m_pOwner; }
  void SetDic(MagicDic* dic) { m_pDic = dic; }
  void SetMagic(u32 id, u8 level);
  // Selects any magic the dictionary describes, learned or not (a re-created
  // own character selects before its magic list arrives); an id the
  // dictionary does not know leaves the selection and answers null.
  MagicInfo* Select(u32 id);
  MagicInfo* GetSelected() const;
  u32 GetSelectedId() const { return m_dwSelected; }
  bool Has(u32 id) const;
  u8 GetLevel(u32 id) const;
  // Position in the list; 0 for the first magic and for one not learned
  // (ask Has, or FindIndex, to tell them apart).
  u8 IndexOf(u32 id) const;
  // Position in the list, or kNotLearned.
  u8 FindIndex(u32 id) const;
  void Collect(u16 element, u16 circle, std::vector<u32>* ids, std::vector<u8>* levels) const;
  u32 GetNth(u16 element, u16 circle, u32 n) const;
  size_t Count() const { return m_Ids.size(); }
  void Clear();

 private:
  EntChar* m_pOwner;
  MagicDic* m_pDic = nullptr;
  u32 m_dwSelected = 0;
  std::vector<u32> m_Ids;
  std::vector<u8> m_Levels;
};
