#pragma once
// Texture descriptions (".td"): how a character texture is composed from
// rectangles of source images. A table of rows (one per TEX_ORG block) by
// columns (named by TEX_TYPE); each cell holds variants, each variant a list
// of definition names; a definition (TEX_DEF) names a source rectangle
// (TEX_SRCDEF) and a destination point (TEX_DSTDEF).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PsrBraced.h"
#include "StrTables.h"
#include "TexInfo.h"
#include "TolmTypes.h"

struct TexSrcDef {
  std::string m_strFile;  // the source image path as written
  s32 m_nTop = 0;
  s32 m_nBottom = 0;
  s32 m_nLeft = 0;
  s32 m_nRight = 0;
};

struct TexDstDef {
  s32 m_nX = 0;
  s32 m_nY = 0;
};

// Definitions by name; the first definition of a name stays.
template <class Def>
class TexDefTable {
 public:
  virtual ~TexDefTable() = default;

  // False (and the new definition dropped) when the name is taken.
  bool Add(const std::string& name, std::unique_ptr<Def> def) {
    return m_Map.emplace(name, std::move(def)).second;
  }
  // Null for an unknown name; the table keeps it.
  Def* Find(const std::string& name) const {
    auto it = m_Map.find(name);
    return it == m_Map.end() ? nullptr : it->second.get();
  }
  void RemoveAll() { m_Map.clear(); }

 private:
  std::map<std::string, std::unique_ptr<Def>> m_Map;
};

// Entry 0 names a source definition, entry 1 a destination definition.
class TexDefMap : public TexDefTable<StrVec> {};
class TexSrcDefMap : public TexDefTable<TexSrcDef> {};
class TexDstDefMap : public TexDefTable<TexDstDef> {};

class PsrTd : public PsrBraced {
 public:
  using Variant = StrVec;
  using Cell = std::vector<Variant>;
  using Row = std::vector<std::optional<Cell>>;  // an empty position: no cell

  PsrTd();
  ~PsrTd() override;

  // Frees the rows; types and definitions stay until the reader goes.
  void Destroy() override;
  void Reset() override;
  // A description is read once: nothing to do, false.
  bool Reload() override;
  bool Analize() override;

  // The piece at (row, column or type name, variant, index); the empty
  // record for anything missing.
  Tolm::TexInfo GetTexInfo(u16 row, const std::string& type, u16 variant, u16 index) const;
  Tolm::TexInfo GetTexInfo(u16 row, u16 column, u16 variant, u16 index) const;
  // Names in a variant; 0 for anything missing.
  u16 GetTexInfoNum(u16 row, const std::string& type, u16 variant) const;
  u16 GetTexInfoNum(u16 row, u16 column, u16 variant) const;
  // Variants in a cell; 0 for anything missing.
  u16 GetTexInfoNum(u16 row, const std::string& type) const;
  u16 GetTexInfoNum(u16 row, u16 column) const;

  u32 GetRowCount() const { return static_cast<u32>(m_Rows.size()); }

 private:
  bool ReadRow(Position& position);
  bool ReadBracedCell(Position& position, Cell& cell);
  bool ReadSrcDef(Position& position);
  bool ReadDstDef(Position& position);
  bool ReadDef(Position& position);
  bool ReadNumber(Position& position, s32* value);
  const Variant* FindVariant(u16 row, u16 column, u16 variant) const;
  const Cell* FindCell(u16 row, u16 column) const;
  bool ColumnOf(const std::string& type, u16* column) const;

  std::map<std::string, u16> m_TexTypes;
  std::vector<Row> m_Rows;
  TexDefMap m_TexDefMap;
  TexSrcDefMap m_TexSrcDefMap;
  TexDstDefMap m_TexDstDefMap;
};
