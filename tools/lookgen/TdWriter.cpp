#include "TdWriter.h"

#include <sstream>

namespace tdwrite {
namespace {

// A word ends only at a blank, comma, tab or line end, never at a brace: every
// name is followed by one of those.
std::string List(const std::vector<std::string>& names) {
  std::string text = "{";
  for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : " ") + names[i];
  return text + " }";
}

std::string CellText(const Cell& cell) {
  if (cell.empty()) return std::string();
  std::string text = "{";
  for (size_t i = 0; i < cell.size(); ++i) text += (i ? ", " : " ") + List(cell[i]);
  return text + " }";
}

}  // namespace

std::string TdDoc::Text() const {
  std::ostringstream out;
  out << "TEX_TYPE " << List(m_Types) << "\n";
  for (const Piece& p : m_Pieces) {
    out << "TEX_SRCDEF " << p.name << "Src { \"" << p.file << "\", " << p.left << ", " << p.top << ", " << p.right
        << ", " << p.bottom << " }\n";
    out << "TEX_DSTDEF " << p.name << "Dst { " << p.x << ", " << p.y << " }\n";
    out << "TEX_DEF " << p.name << " { " << p.name << "Src, " << p.name << "Dst }\n";
  }
  for (const std::vector<Cell>& row : m_Rows) {
    out << "TEX_ORG {";
    for (size_t i = 0; i < row.size(); ++i) out << (i ? ", " : " ") << CellText(row[i]);
    out << " }\n";
  }
  return out.str();
}

}  // namespace tdwrite
