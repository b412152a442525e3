/*
 * Keeps learned magic as two parallel vectors, with ids and levels at the same index in learning
 * order. It also keeps the selected id, which is looked up in the magic dictionary on each
 * request.
 */
#include "CharMagicList.h"

#include <algorithm>

#include "catalogue/MagicDic.h"

// Positions from 255 on cannot fit below kNotLearned and are reported as not learned.
u8 CharMagicList::FindIndex(u32 id) const {
  const auto it = std::find(m_Ids.begin(), m_Ids.end(), id);
  if (it == m_Ids.end()) return kNotLearned;
  const auto index = it - m_Ids.begin();
  return index < kNotLearned ? static_cast<u8>(index) : kNotLearned;
}

// Learning a magic again keeps its position and only updates the level.
void CharMagicList::SetMagic(u32 id, u8 level) {
  const auto it = std::find(m_Ids.begin(), m_Ids.end(), id);
  if (it != m_Ids.end()) {
    m_Levels[static_cast<size_t>(it - m_Ids.begin())] = level;
    return;
  }
  m_Ids.push_back(id);
  m_Levels.push_back(level);
}

// Only the dictionary decides: a re-created own character selects its magic
// before the server has sent the list it learned.
MagicInfo* CharMagicList::Select(u32 id) {
  MagicInfo* info = m_pDic != nullptr ? m_pDic->Get(id) : nullptr;
  if (info == nullptr) return nullptr;
  m_dwSelected = id;
  return info;
}

MagicInfo* CharMagicList::GetSelected() const {
  // A selection of 0 means none.
  return m_pDic != nullptr && m_dwSelected != 0 ? m_pDic->Get(m_dwSelected) : nullptr;
}

bool CharMagicList::Has(u32 id) const { return std::find(m_Ids.begin(), m_Ids.end(), id) != m_Ids.end(); }

u8 CharMagicList::GetLevel(u32 id) const {
  const auto it = std::find(m_Ids.begin(), m_Ids.end(), id);
  return it != m_Ids.end() ? m_Levels[static_cast<size_t>(it - m_Ids.begin())] : 0;
}

u8 CharMagicList::IndexOf(u32 id) const {
  const u8 index = FindIndex(id);
  return index == kNotLearned ? 0 : index;
}

void CharMagicList::Collect(u16 element, u16 circle, std::vector<u32>* ids, std::vector<u8>* levels) const {
  if (m_pDic == nullptr) return;
  for (size_t i = 0; i < m_Ids.size(); ++i) {
    const MagicInfo* info = m_pDic->Get(m_Ids[i]);
    if (info == nullptr || info->GetElement() != element || info->GetCircle() != circle) continue;
    if (ids != nullptr) ids->push_back(m_Ids[i]);
    if (levels != nullptr) levels->push_back(m_Levels[i]);
  }
}

// Example: n = 1 answers the second learned magic of that element and circle in learning order;
// past the end, the answer is 0.
u32 CharMagicList::GetNth(u16 element, u16 circle, u32 n) const {
  std::vector<u32> ids;
  Collect(element, circle, &ids, nullptr);
  return n < ids.size() ? ids[n] : 0;
}

void CharMagicList::Clear() {
  m_Ids.clear();
  m_Levels.clear();
  // The selection is cleared along with the list.
  m_dwSelected = 0;
}
