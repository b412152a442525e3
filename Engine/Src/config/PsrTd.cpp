/*
 * Parses texture description text with the brace syntax. TEX_TYPE names the columns and each
 * TEX_ORG adds one row of cells. TEX_SRCDEF, TEX_DSTDEF and TEX_DEF define named source
 * rectangles, destination points and name lists. GetTexInfo follows a name from a row cell to its
 * TEX_DEF, whose first word names a source definition and whose second names a destination
 * definition, and combines them into a TexInfo. Reload answers false, so a table is read only by
 * Load.
 */
#include "PsrTd.h"

#include <climits>
#include <cstdlib>

namespace {

// As atoi reads a number: an optional sign and the leading digits; 0 when
// there are none. Held to the s32 range.
s32 ReadInteger(const std::string& text) {
  // Without an end pointer, text with no leading digits reads as 0.
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<s32>(value);
}

}  // namespace

PsrTd::PsrTd() = default;

PsrTd::~PsrTd() = default;

void PsrTd::Destroy() { m_Rows.clear(); }

void PsrTd::Reset() {}

bool PsrTd::Reload() { return false; }

// The statement word picks the reader, and any reader that fails stops the analysis with false.
bool PsrTd::Analize() {
  Position position = m_TokenList.begin();
  Token token;
  while (NextValidToken(position, &token)) {
    bool read = true;
    if (token == "TEX_TYPE") {
      read = ReadColumnNames(position, m_TexTypes);
    } else if (token == "TEX_ORG") {
      read = ReadRow(position);
    } else if (token == "TEX_SRCDEF") {
      read = ReadSrcDef(position);
    } else if (token == "TEX_DSTDEF") {
      read = ReadDstDef(position);
    } else if (token == "TEX_DEF") {
      read = ReadDef(position);
    }  // any other word between statements is skipped
    if (!read) return false;
  }
  return true;
}

// Cells are separated by commas, and a cell with nothing written in it stays empty. For example, {
// a , { b c , d } , } gives three cells: [a], then [b c] and [d], then an empty one.
bool PsrTd::ReadRow(Position& position) {
  if (!Expect(position, "{")) return false;
  Row row;
  std::optional<Cell> current;  // none: nothing written since the last comma
  Token token;
  for (;;) {
    if (!Next(position, &token)) return false;
    if (token == "}") {
      row.push_back(std::move(current));
      m_Rows.push_back(std::move(row));
      return true;
    }
    if (token == ",") {
      row.push_back(std::move(current));
      current.reset();
      continue;
    }
    if (!current) current.emplace();
    if (token == "{") {
      if (!ReadBracedCell(position, *current)) return false;
      continue;
    }
    // Each bare word becomes its own single-word variant, so a b inside one cell gives two
    // variants.
    Variant single;
    single.Add(token.GetText());
    current->push_back(std::move(single));
  }
}

// Commas separate variants inside the braces, and words between commas join one variant. A nested
// brace reads a comma-separated group into the current variant, so { {x , y} } gives one variant
// holding x and y.
bool PsrTd::ReadBracedCell(Position& position, Cell& cell) {
  Variant variant;
  Token token;
  for (;;) {
    if (!Next(position, &token)) return false;
    if (token == "}") {
      cell.push_back(std::move(variant));
      return true;
    }
    if (token == ",") {
      cell.push_back(std::move(variant));
      variant = Variant();
    } else if (token == "{") {
      if (!ReadGroup(position, variant)) return false;
    } else {
      variant.Add(token.GetText());
    }
  }
}

// A token with no number reads as 0 and still counts as success.
bool PsrTd::ReadNumber(Position& position, s32* value) {
  Token token;
  if (!Next(position, &token)) return false;
  *value = ReadInteger(token.GetText());
  return true;
}

// The expected form is TEX_SRCDEF name { file , left , top , right , bottom }, where file may be
// quoted or bare.
bool PsrTd::ReadSrcDef(Position& position) {
  std::string name;
  if (!ReadDefHead(position, &name)) return false;
  auto def = std::make_unique<TexSrcDef>();
  Token token;
  if (!Next(position, &token)) return false;
  if (token == "\"") {
    // A quoted file: the text, then its closing mark, read over.
    if (!Next(position, &token)) return false;
    def->m_strFile = token.GetText();
    // The closing mark is stepped over without being checked.
    if (!Next(position, nullptr)) return false;
  } else {
    def->m_strFile = token.GetText();
  }
  bool read = Expect(position, ",") && ReadNumber(position, &def->m_nLeft) &&
              Expect(position, ",") && ReadNumber(position, &def->m_nTop) &&
              Expect(position, ",") && ReadNumber(position, &def->m_nRight) &&
              Expect(position, ",") && ReadNumber(position, &def->m_nBottom) &&
              Expect(position, "}");
  if (read) m_TexSrcDefMap.Add(name, std::move(def));  // a second definition of a name is dropped
  return read;
}

bool PsrTd::ReadDstDef(Position& position) {
  std::string name;
  if (!ReadDefHead(position, &name)) return false;
  auto def = std::make_unique<TexDstDef>();
  bool read = ReadNumber(position, &def->m_nX) && Expect(position, ",") &&
              ReadNumber(position, &def->m_nY) && Expect(position, "}");
  if (read) m_TexDstDefMap.Add(name, std::move(def));
  return read;
}

// Commas are skipped, so { a , b } and { a b } give the same list. An empty list is stored as
// well.
bool PsrTd::ReadDef(Position& position) {
  std::string name;
  if (!ReadDefHead(position, &name)) return false;
  auto names = std::make_unique<StrVec>();
  Token token;
  for (;;) {
    if (!Next(position, &token)) return false;
    if (token == "}") break;
    if (token != ",") names->Add(token.GetText());
  }
  m_TexDefMap.Add(name, std::move(names));
  return true;
}

// The answer is null for a row or column out of range, and also for a cell that was left empty.
const PsrTd::Cell* PsrTd::FindCell(u16 row, u16 column) const {
  if (row >= m_Rows.size()) return nullptr;
  const Row& cells = m_Rows[row];
  if (column >= cells.size() || !cells[column]) return nullptr;
  return &*cells[column];
}

const PsrTd::Variant* PsrTd::FindVariant(u16 row, u16 column, u16 variant) const {
  const Cell* cell = FindCell(row, column);
  if (cell == nullptr || variant >= cell->size()) return nullptr;
  return &(*cell)[variant];
}

bool PsrTd::ColumnOf(const std::string& type, u16* column) const {
  auto it = m_TexTypes.find(type);
  if (it == m_TexTypes.end()) return false;
  *column = it->second;
  return true;
}

// The lookup follows row, column, variant and index to a name, then to its TEX_DEF, then to the
// source and destination definitions. A missing link anywhere returns a default TexInfo. Both the
// name and the group are set to the source file.
Tolm::TexInfo PsrTd::GetTexInfo(u16 row, u16 column, u16 variant, u16 index) const {
  Tolm::TexInfo info;
  const Variant* names = FindVariant(row, column, variant);
  std::string name;
  if (names == nullptr || !names->Get(index, name)) return info;
  const StrVec* def = m_TexDefMap.Find(name);
  std::string srcName;
  std::string dstName;
  if (def == nullptr || !def->Get(0, srcName) || !def->Get(1, dstName)) return info;
  const TexSrcDef* src = m_TexSrcDefMap.Find(srcName);
  const TexDstDef* dst = m_TexDstDefMap.Find(dstName);
  if (src == nullptr || dst == nullptr) return info;
  info.m_strName = src->m_strFile;
  info.m_strGroup = src->m_strFile;
  info.m_Rect.Set(static_cast<float>(src->m_nLeft), static_cast<float>(src->m_nTop),
                  static_cast<float>(src->m_nRight), static_cast<float>(src->m_nBottom));
  info.m_nX = dst->m_nX;
  info.m_nY = dst->m_nY;
  return info;
}

Tolm::TexInfo PsrTd::GetTexInfo(u16 row, const std::string& type, u16 variant, u16 index) const {
  u16 column = 0;
  // An unknown type gives a default TexInfo.
  if (!ColumnOf(type, &column)) return Tolm::TexInfo();
  return GetTexInfo(row, column, variant, index);
}

// This counts the names in one variant, which is the upper bound for the index passed to
// GetTexInfo.
u16 PsrTd::GetTexInfoNum(u16 row, u16 column, u16 variant) const {
  const Variant* names = FindVariant(row, column, variant);
  return names == nullptr ? 0 : static_cast<u16>(names->Size());
}

u16 PsrTd::GetTexInfoNum(u16 row, const std::string& type, u16 variant) const {
  u16 column = 0;
  return ColumnOf(type, &column) ? GetTexInfoNum(row, column, variant) : 0;
}

// This counts the variants in one cell; an empty or missing cell gives 0.
u16 PsrTd::GetTexInfoNum(u16 row, u16 column) const {
  const Cell* cell = FindCell(row, column);
  return cell == nullptr ? 0 : static_cast<u16>(cell->size());
}

u16 PsrTd::GetTexInfoNum(u16 row, const std::string& type) const {
  u16 column = 0;
  return ColumnOf(type, &column) ? GetTexInfoNum(row, column) : 0;
}
