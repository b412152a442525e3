/*
 * Small string containers: an indexed list, plus maps from string to string and to integer where
 * Add overwrites an existing key.
 */
#include "StrTables.h"

#include <utility>

StrVec::~StrVec() = default;

bool StrVec::Get(u32 index, std::string& out) const {
  if (index >= m_List.size()) return false;
  out = m_List[index];
  return true;
}

Str2Str::~Str2Str() { RemoveAll(); }

void Str2Str::Destroy() { RemoveAll(); }

bool Str2Str::Add(std::string key, std::string value) {
  m_Map[std::move(key)] = std::move(value);
  return true;
}

const char* Str2Str::Find(const std::string& key) const {
  auto it = m_Map.find(key);
  // The pointer stays valid until that entry is overwritten or removed.
  return it == m_Map.end() ? nullptr : it->second.c_str();
}

Str2Int::~Str2Int() { RemoveAll(); }

void Str2Int::Destroy() { RemoveAll(); }

bool Str2Int::Add(std::string key, s32 value) {
  m_Map[std::move(key)] = value;
  return true;
}

s32 Str2Int::Find(const std::string& key) const {
  auto it = m_Map.find(key);
  // A missing key gives 0, the same as a stored 0.
  return it == m_Map.end() ? 0 : it->second;
}
