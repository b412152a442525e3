#pragma once
// The demo looks of the player figure: the pieces its composed texture is
// made of, the texture description that arranges them ("/Rc/PC.td") and the
// texture keys of the catalogue items that wear them.
//
// The composed texture has the mannequin's layout: four bands from top to
// bottom (head, chest and upper arms, forearms, legs), 64 rows each at the
// full 256 x 256 size. A piece covers whole rows of it; its picture exists at
// full size ("-l") and at half size ("-m"), as the texture pool asks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ImageWriters.h"
#include "TdWriter.h"

namespace lookgen {

constexpr int kFullExtent = 256;
constexpr int kBandRows = 64;

enum class Paint { kPlain, kCloth, kChain, kHair, kFace };

struct Piece {
  std::string name;
  int top, rows;    // rows of the full-size texture it covers
  uint32_t colour;  // ARGB
  uint32_t detail;  // stripes, rings, strands, eyes
  uint32_t accent;  // the mouth of a face
  Paint paint;
};

const std::vector<Piece>& Pieces();
const Piece* FindPiece(const std::string& name);
// The source image as the description names it, and the file of each size.
std::string PictureName(const Piece& piece);
std::string PictureFile(const Piece& piece, bool half);
imagewrite::Bitmap PiecePicture(const Piece& piece, bool half);

// A texture type (TexCg) and its variants (TexIndex), each a list of pieces.
struct Category {
  std::string name;
  std::vector<std::vector<std::string>> variants;
};
const std::vector<Category>& Categories();

// A catalogue item that dresses a player: its texture type, the variant for
// each gender, and the skin column it is drawn on (-1: no key). Each look
// part the creation page offers (face, skin, trousers, hair) has an item
// for each of its eight swatches, ids 1 to 8.
constexpr int kSwatches = 8;
struct LookItem {
  int type, id;
  std::string category;
  int variant[2];
  int skin;
};
const std::vector<LookItem>& LookItems();
// The item's TexCg, TexIndex_0_<gender> and TexSkin_0_<gender> keys; none
// for an item without a look.
std::vector<std::pair<std::string, std::string>> TexKeys(int type, int id);
// The pieces an item puts on a player of that gender; empty without a look.
std::vector<const Piece*> PiecesOf(int type, int id, int gender);

// The texture description: one row (texture channel 0, the figure's).
tdwrite::TdDoc Description();

}  // namespace lookgen
