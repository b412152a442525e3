#pragma once
// The writer of texture descriptions (".td" text): the texture types (the
// columns), the pieces (a rectangle of a source image and the point of the
// composed texture it goes to) and the rows of cells, each cell a list of
// variants, each variant a list of pieces. Independent of the engine; used
// by LookGen and by the tests for fixtures.
#include <string>
#include <vector>

namespace tdwrite {

struct Piece {
  std::string name;
  std::string file;  // the source image as the engine names it
  int left = 0, top = 0, right = 0, bottom = 0;
  int x = 0, y = 0;  // where the rectangle goes
};

using Variant = std::vector<std::string>;  // piece names
using Cell = std::vector<Variant>;         // no variants: an empty position

class TdDoc {
 public:
  // The next column.
  void AddType(const std::string& name) { m_Types.push_back(name); }
  // Each piece becomes a source, a destination and a definition of its name.
  void AddPiece(const Piece& piece) { m_Pieces.push_back(piece); }
  // One row, its cells in column order.
  void AddRow(const std::vector<Cell>& cells) { m_Rows.push_back(cells); }
  // Lines end in a lone line feed; the scrambler writes CR LF.
  std::string Text() const;

 private:
  std::vector<std::string> m_Types;
  std::vector<Piece> m_Pieces;
  std::vector<std::vector<Cell>> m_Rows;
};

}  // namespace tdwrite
