#pragma once
// Character descriptions (".cd"): the shapes and motions from which the
// game's characters are assembled. Two tables, shapes and motions, each
// with named columns (SHAPE_TYPE, MOTION_TYPE) and numbered rows (SHAPE_ORG,
// MOTION_ORG, one row a statement); a shape definition (SHAPE_DEF) becomes
// a ChSkin, a motion definition (MOTION_DEF) a ChBone, their skins,
// skeletons and textures fetched into "SBPool". The [ExpMotion] section of
// "./UserOption.ini" maps typed command words to motion types.
//
// "#" starts a comment through the end of its line; as the reader base
// says, a comment is skipped between statements but read as a word inside
// a statement's braces.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChBone.h"
#include "ChSkin.h"
#include "PsrBraced.h"
#include "StrTables.h"
#include "TolmTypes.h"

// Parts by definition name; the reader owns them. The first definition of a
// name stays and a later one is deleted.
template <class Part>
class ChPartMap {
 public:
  virtual ~ChPartMap() = default;
  // Names the part and keeps it unless the name is taken; answers the part held under the name.
  Part* Add(const std::string& name, std::unique_ptr<Part> part) {
    part->SetName(name);
    return m_Map.emplace(name, std::move(part)).first->second.get();
  }
  Part* Find(const std::string& name) const {
    auto it = m_Map.find(name);
    return it == m_Map.end() ? nullptr : it->second.get();
  }
  void RemoveAll() { m_Map.clear(); }
  size_t Size() const { return m_Map.size(); }

 private:
  std::map<std::string, std::unique_ptr<Part>> m_Map;
};

class SkinMap : public ChPartMap<ChSkin> {};
class BoneMap : public ChPartMap<ChBone> {};

class PsrCd : public PsrBraced {
 public:
  using ShapeRow = std::vector<std::string>;
  using MotionRow = std::vector<StrVec>;  // a cell holds the variants of one motion

  // Blocked values of a motion (the seventh field); another word counts as "B".
  static constexpr u16 kBlocked = 0;
  static constexpr u16 kNotBlocked = 1;
  static constexpr u16 kExempt = 2;

  PsrCd();
  ~PsrCd() override;

  // Frees the rows; types, parts and commands stay until the reader goes.
  void Destroy() override;
  void Reset() override;
  // A description is read once: nothing to do, false.
  bool Reload() override;
  bool Analize() override;

  // Null for a row, column or name that does not exist.
  ChSkin* GetChSkin(u16 row, u16 column) const;
  ChSkin* GetChSkin(u16 row, const std::string& type) const;
  ChBone* GetChBone(u16 row, u16 column, u16 variant) const;
  ChBone* GetChBone(u16 row, const std::string& type, u16 variant) const;
  // Variants in the cell; 0 for anything missing.
  u32 GetMotionNum(u16 row, const std::string& type) const;
  // Whether that motion of the row exists with exactly that state name.
  bool IsValidMotion(u16 row, const std::string& state, const std::string& type, u16 variant) const;
  // The same for motion row 0.
  bool IsValidMotion(const std::string& state, const std::string& type, u16 variant) const;
  // The motion type a typed command word plays, or null. Owned by the reader.
  const char* GetMotionName(const std::string& command) const;

  u32 GetShapeRowCount() const { return static_cast<u32>(m_ShapeRows.size()); }
  u32 GetMotionRowCount() const { return static_cast<u32>(m_MotionRows.size()); }
  size_t GetSkinCount() const { return m_SkinMap.Size(); }
  size_t GetBoneCount() const { return m_BoneMap.Size(); }

 private:
  bool ReadShapeRow(Position& position);
  bool ReadMotionRow(Position& position);
  bool ReadShapeDef(Position& position);
  bool ReadMotionDef(Position& position);
  void BuildCommands();
  const StrVec* FindCell(u16 row, u16 column) const;
  static bool ColumnOf(const std::map<std::string, u16>& types, const std::string& type, u16* column);

  std::map<std::string, u16> m_ShapeTypes;
  std::map<std::string, u16> m_MotionTypes;
  std::vector<ShapeRow> m_ShapeRows;
  std::vector<MotionRow> m_MotionRows;
  SkinMap m_SkinMap;
  BoneMap m_BoneMap;
  Str2Str m_Commands;
};
