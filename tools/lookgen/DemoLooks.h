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

#include "CreationPalettes.h"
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

// A texture type (TexCg) and its variants (TexIndex). A variant is a list of
// pieces for each gender: the women's skins read texture channel 1, the
// men's channel 0, and the description's row of each channel holds that
// gender's lists. So a figure wears its gender's pieces whatever SubType it
// was made with (the login's figures are all made with 1).
using Variant = std::vector<std::string>;
struct Look {
  Variant pieces[2];  // a man's, a woman's
  bool operator==(const Look& other) const { return pieces[0] == other.pieces[0] && pieces[1] == other.pieces[1]; }
};
struct Category {
  std::string name;
  std::vector<Look> variants;
};
const std::vector<Category>& Categories();

// The look parts the creation page colours (2 to 5): the item type that
// wears each and the default look it fills, its texture type, and the piece
// painted in each swatch's colour (named by its kind, for a face also by
// gender, then by the colour).
constexpr int kSwatches = creation::kSwatchCount;
struct SwatchPart {
  int part;
  int type, slot;
  const char* category;
  const char* kind;
  int top, rows;
  Paint paint;
  const char* with;  // a plain piece worn with it (a shirt's bare forearms), or null
  int skin;          // the items' skin column, -1 for none
};
const std::vector<SwatchPart>& SwatchParts();

// The looks of the demo account's figures, ids 9 and 10 of each part: skin
// tones and plain clothes, which the creation page does not offer.
constexpr int kPlainLook = kSwatches + 1;

// A catalogue item that dresses a player: its texture type, its variant
// (the same index for both genders) and the skin column it is drawn on (-1:
// no key). The item of swatch n (id n) of a part wears, for each gender, the
// piece of the colour that swatch shows that gender.
struct LookItem {
  int type, id;
  std::string category;
  int variant;
  int skin;
};
const std::vector<LookItem>& LookItems();
// The item's TexCg, TexIndex_0_<gender> and TexSkin_0_<gender> keys; none
// for an item without a look.
std::vector<std::pair<std::string, std::string>> TexKeys(int type, int id);
// The pieces an item puts on a player of that gender; empty without a look.
std::vector<const Piece*> PiecesOf(int type, int id, int gender);

// The texture description: a row for each gender's texture channel.
tdwrite::TdDoc Description();

}  // namespace lookgen
