#pragma once
// Small value containers: an ordered list of texts, and tables from text to
// text and from text to integer. Keys compare byte by byte, so "Stand" and
// "stand" are two keys.
#include <map>
#include <string>
#include <vector>

#include "IEntity.h"
#include "TolmTypes.h"

class StrVec {
 public:
  StrVec() = default;
  StrVec(const StrVec&) = default;
  StrVec& operator=(const StrVec&) = default;
  virtual ~StrVec();

  void Add(const std::string& text) { m_List.push_back(text); }
  // False (out unchanged) for an index at or past the end.
  bool Get(u32 index, std::string& out) const;
  u32 Size() const { return static_cast<u32>(m_List.size()); }
  void Reset() { m_List.clear(); }

  std::vector<std::string> m_List;
};

class Str2Str : public IEntity {
 public:
  Str2Str() = default;
  Str2Str(const Str2Str&) = default;
  Str2Str& operator=(const Str2Str&) = default;
  virtual ~Str2Str();

  // Empties the table.
  void Destroy() override;

  // Replaces an existing value. Always true.
  bool Add(std::string key, std::string value);
  // The stored value's characters (valid until that entry is replaced or
  // removed); null for a missing key, "" for an empty value.
  const char* Find(const std::string& key) const;
  void RemoveAll() { m_Map.clear(); }

  std::map<std::string, std::string> m_Map;
};

class Str2Int : public IEntity {
 public:
  Str2Int() = default;
  Str2Int(const Str2Int&) = default;
  Str2Int& operator=(const Str2Int&) = default;
  virtual ~Str2Int();

  void Destroy() override;

  bool Add(std::string key, s32 value);
  // 0 for a missing key (as for a stored 0).
  s32 Find(const std::string& key) const;
  void RemoveAll() { m_Map.clear(); }

  std::map<std::string, s32> m_Map;
};
