/*
 * Builds a fixed table of the player figure's demo looks once, on first use, and answers queries
 * on it. AllLooks gathers hand-listed pieces, categories and catalogue items. It then adds a
 * piece, a deduplicated variant and an item for every swatch of every swatch part, taking the
 * colours from the creation palettes. The accessors and the searches (FindPiece, TexKeys,
 * PiecesOf) read that table linearly, and their pointers stay valid because the table never
 * changes once built. PiecePicture paints a piece pixel by pixel through PaintAt, and Description
 * turns the table into the texture description, one row per gender.
 */
#include "DemoLooks.h"

#include <algorithm>
#include <cstdio>

namespace lookgen {
namespace {

constexpr uint32_t kSkinLight = 0xFFE0B090;
constexpr uint32_t kSkinTan = 0xFFA87050;
constexpr uint32_t kEyes = 0xFF202020;
// Indexed by gender, 0 a man and 1 a woman, as SwatchPiece indexes it; the tan faces below carry
// their own mouth colours.
constexpr uint32_t kMouth[2] = {0xFF905040, 0xFFD02040};  // of a man's and a woman's face

// Halves each of the red, green and blue channels and forces full alpha: 0xFFE0B090 gives
// 0xFF705848.
uint32_t Darker(uint32_t argb) { return (argb >> 1 & 0x007F7F7F) | 0xFF000000; }

// The colour at (x, y) of the full-size piece; seams at the edges of each
// band a shade darker, so the mannequin's boxes read as shapes.
uint32_t PaintAt(const Piece& p, int x, int y) {
  // The row within its 64-row band of the full texture, so patterns line up with the mannequin's
  // bands whatever row a piece starts at: a face (top 16) at y 10 is band row 26, inside the eyes.
  const int band = (p.top + y) % kBandRows;
  uint32_t c = p.colour;
  // Cloth draws two-row stripes every 16 band rows, chain a grid every 8 pixels both ways, and
  // hair three-pixel strands every 16 columns, all in detail; a face gets two 12 by 12 eyes in
  // detail and a mouth in accent.
  switch (p.paint) {
    case Paint::kPlain:
      break;
    case Paint::kCloth:
      if (band % 16 < 2) c = p.detail;
      break;
    case Paint::kChain:
      if (x % 8 < 2 || band % 8 < 2) c = p.detail;
      break;
    case Paint::kHair:
      if (x % 16 < 3) c = p.detail;
      break;
    case Paint::kFace: {
      const bool eyes = band >= 24 && band < 36 && ((x >= 88 && x < 100) || (x >= 156 && x < 168));
      const bool mouth = band >= 44 && band < 48 && x >= 112 && x < 144;
      if (eyes) c = p.detail;
      if (mouth) c = p.accent;
      break;
    }
  }
  // The seam is applied after the pattern: a 12-pixel margin at the left and right and 6 rows at
  // each band's top and bottom are darkened over whatever was painted there.
  const bool seam = x < 12 || x >= kFullExtent - 12 || band < 6 || band >= kBandRows - 6;
  return seam ? Darker(c) : c;
}

// The piece of a swatch part in one colour: a face has a man's and a
// woman's (their mouths differ); the other parts one for both.
Piece SwatchPiece(const SwatchPart& part, int gender, uint32_t colour) {
  const bool face = part.paint == Paint::kFace;
  char hex[8];
  // Six uppercase hex digits of the colour's RGB, with alpha dropped; the 8 bytes hold them plus
  // the terminator.
  std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  // A shirt in 0xFF336699 becomes Shirt336699. A non-face part gets the same name for both genders
  // when both show the same colour, so AllLooks adds that piece only once.
  const std::string name = std::string(part.kind) + (face ? (gender == 1 ? "Female" : "Male") : "") + hex;
  // A face takes the shared eye colour and its gender's mouth, so gender must be 0 or 1; other
  // parts stripe in their colour halved by Darker.
  return {name, part.top, part.rows, colour, face ? kEyes : Darker(colour), face ? kMouth[gender] : 0, part.paint};
}

// The index of a variant of a category, added when new.
int VariantOf(Category& category, const Look& look) {
  auto& variants = category.variants;
  // Looks compare by both genders' piece lists, so swatches with matching looks share one variant
  // index, which is what a LookItem stores.
  const auto found = std::find(variants.begin(), variants.end(), look);
  if (found != variants.end()) return static_cast<int>(found - variants.begin());
  variants.push_back(look);
  return static_cast<int>(variants.size()) - 1;
}

// A look the same for both genders.
Look Both(const Variant& pieces) { return {{pieces, pieces}}; }

struct Looks {
  std::vector<Piece> pieces;
  std::vector<Category> categories;
  std::vector<LookItem> items;
};

const Looks& AllLooks() {
  // A function-local static, so the lambda runs once, on the first call of any accessor, and every
  // later call returns the same table.
  static const Looks looks = [] {
    Looks all;
    all.pieces = {
        {"HairDark", 0, 16, 0xFF3A2618, 0xFF22160E, 0, Paint::kHair},
        {"HairFair", 0, 16, 0xFFE0C070, 0xFFB89850, 0, Paint::kHair},
        {"Hood", 0, 16, 0xFF2E6B3A, 0xFF1E4A28, 0, Paint::kCloth},
        {"FaceLightMale", 16, 48, kSkinLight, kEyes, kMouth[0], Paint::kFace},
        {"FaceLightFemale", 16, 48, kSkinLight, kEyes, kMouth[1], Paint::kFace},
        {"FaceTanMale", 16, 48, kSkinTan, kEyes, 0xFF603020, Paint::kFace},
        {"FaceTanFemale", 16, 48, kSkinTan, kEyes, 0xFFC01830, Paint::kFace},
        {"Undershirt", 64, 64, 0xFFE8E8E0, 0xFFC8C8C0, 0, Paint::kCloth},
        {"ArmsLight", 128, 64, kSkinLight, 0, 0, Paint::kPlain},
        {"ArmsTan", 128, 64, kSkinTan, 0, 0, Paint::kPlain},
        {"Chain", 64, 128, 0xFF9098A8, 0xFF505868, 0, Paint::kChain},
        {"TrousersBrown", 192, 64, 0xFF6A4A2A, 0xFF4A3218, 0, Paint::kCloth},
        {"TrousersGrey", 192, 64, 0xFF5A6478, 0xFF3C4454, 0, Paint::kCloth},
    };
    all.categories = {
        {"Body", {Both({"Undershirt", "ArmsLight"}), Both({"Undershirt", "ArmsTan"})}},
        {"Armour", {Both({"Chain"})}},
        {"Legs", {Both({"TrousersBrown"}), Both({"TrousersGrey"})}},
        {"Face", {{{{"FaceLightMale"}, {"FaceLightFemale"}}}, {{{"FaceTanMale"}, {"FaceTanFemale"}}}}},
        {"Hair", {Both({"HairDark"}), Both({"HairFair"})}},
        {"Hood", {Both({"Hood"})}},
    };
    // Skins and the armour are drawn on the soft body (skin column 0).
    constexpr int kLight = kPlainLook, kTan = kPlainLook + 1;
    // The fields are type, id, category, variant and skin column. The plain ids start at
    // kPlainLook, one past the last swatch, so they never collide with the swatch items that are
    // added below for the same types.
    all.items = {
        {4, kLight, "Body", 0, 0}, {4, kTan, "Body", 1, 0},    {5, 1, "Armour", 0, 0},   {6, kLight, "Legs", 0, -1},
        {6, kTan, "Legs", 1, -1},  {3, kLight, "Face", 0, -1}, {3, kTan, "Face", 1, -1}, {15, kLight, "Hair", 0, -1},
        {15, kTan, "Hair", 1, -1}, {8, 1, "Hood", 0, -1},
    };
    for (const SwatchPart& part : SwatchParts()) {
      // Every swatch part's category must be one of those listed above, because the search result
      // is dereferenced without a check.
      Category& category = *std::find_if(all.categories.begin(), all.categories.end(),
                                         [&](const Category& c) { return c.name == part.category; });
      for (int swatch = 1; swatch <= kSwatches; ++swatch) {
        Look look;
        for (int gender = 0; gender < 2; ++gender) {
          // Palette entry swatch - 1 for this part and gender, since swatch ids run from 1 and
          // palette indexes from 0.
          const uint32_t colour = creation::LookPalette(part.part, gender)[static_cast<size_t>(swatch - 1)];
          const Piece piece = SwatchPiece(part, gender, colour);
          // A name that is already present is skipped, so a colour both genders share, or one
          // repeated in a palette, makes only one piece.
          if (std::none_of(all.pieces.begin(), all.pieces.end(),
                           [&](const Piece& p) { return p.name == piece.name; })) {
            all.pieces.push_back(piece);
          }
          look.pieces[gender] = {piece.name};
          // A shirt look also wears its bare forearms (ArmsLight) in both genders' lists.
          if (part.with != nullptr) look.pieces[gender].emplace_back(part.with);
        }
        // The item's id is the swatch number, and its variant is the index of its look in the
        // category, whether new or reused.
        all.items.push_back({part.type, swatch, part.category, VariantOf(category, look), part.skin});
      }
    }
    return all;
  }();
  return looks;
}

}  // namespace

const std::vector<SwatchPart>& SwatchParts() {
  // Fields in SwatchPart order: creation part, item type, slot, category, kind, top row, rows,
  // paint, worn-with piece and skin column. Each top and rows matches the hand-listed pieces of
  // that category.
  static const std::vector<SwatchPart> parts = {
      {2, 3, 4, "Face", "Face", 16, 48, Paint::kFace, nullptr, -1},
      {3, 4, 0, "Body", "Shirt", 64, 64, Paint::kCloth, "ArmsLight", 0},
      {4, 6, 1, "Legs", "Trousers", 192, 64, Paint::kCloth, nullptr, -1},
      {5, 15, 2, "Hair", "Hair", 0, 16, Paint::kHair, nullptr, -1},
  };
  return parts;
}

const std::vector<Piece>& Pieces() { return AllLooks().pieces; }

const Piece* FindPiece(const std::string& name) {
  for (const Piece& p : Pieces()) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

// The source image name the description uses, without the size suffix that PictureFile adds.
std::string PictureName(const Piece& piece) { return std::string("/Rc/Ch/Look/") + piece.name + ".bmp"; }

std::string PictureFile(const Piece& piece, bool half) {
  return std::string("/Rc/Ch/Look/") + piece.name + (half ? "-m" : "-l") + ".bmp";
}

// Half size samples every second pixel of every second row of the full-size painting rather than
// averaging, so a 64-row piece becomes 128 by 32.
imagewrite::Bitmap PiecePicture(const Piece& piece, bool half) {
  const int scale = half ? 2 : 1;
  const uint32_t width = kFullExtent / scale, height = static_cast<uint32_t>(piece.rows / scale);
  imagewrite::Bitmap b = imagewrite::Solid(width, height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      b.argb[y * width + x] = PaintAt(piece, static_cast<int>(x) * scale, static_cast<int>(y) * scale);
    }
  }
  return b;
}

const std::vector<Category>& Categories() { return AllLooks().categories; }

const std::vector<LookItem>& LookItems() { return AllLooks().items; }

namespace {
const LookItem* FindLookItem(int type, int id) {
  for (const LookItem& item : LookItems()) {
    if (item.type == type && item.id == id) return &item;
  }
  return nullptr;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> TexKeys(int type, int id) {
  std::vector<std::pair<std::string, std::string>> keys;
  const LookItem* item = FindLookItem(type, id);
  if (item == nullptr) return keys;
  keys.emplace_back("TexCg", item->category);
  // TexIndex is the same variant for both subtypes, and TexSkin is added only when the item has a
  // skin column. Item type 4, id kPlainLook gives TexCg Body and, for _0_0 and _0_1 alike,
  // TexIndex 0 and TexSkin 0.
  for (int subType = 0; subType < 2; ++subType) {
    const std::string which = "_0_" + std::to_string(subType);
    keys.emplace_back("TexIndex" + which, std::to_string(item->variant));
    if (item->skin >= 0) keys.emplace_back("TexSkin" + which, std::to_string(item->skin));
  }
  return keys;
}

std::vector<const Piece*> PiecesOf(int type, int id, int gender) {
  std::vector<const Piece*> pieces;
  const LookItem* item = FindLookItem(type, id);
  if (item == nullptr || gender < 0 || gender > 1) return pieces;
  for (const Category& c : Categories()) {
    if (c.name != item->category) continue;
    // The item's category and variant index pick a Look, and each piece name of that gender is
    // resolved through FindPiece.
    for (const std::string& name : c.variants.at(static_cast<size_t>(item->variant)).pieces[gender]) {
      pieces.push_back(FindPiece(name));
    }
  }
  return pieces;
}

tdwrite::TdDoc Description() {
  tdwrite::TdDoc doc;
  for (const Category& c : Categories()) doc.AddType(c.name);
  // Each piece's source is its whole picture, 256 wide and rows high, placed at (0, top) of the
  // composed texture.
  for (const Piece& p : Pieces()) doc.AddPiece({p.name, PictureName(p), 0, 0, kFullExtent, p.rows, 0, p.top});
  // Row 0 holds the men's lists and row 1 the women's. Each cell lists a category's variants in
  // index order, so one TexIndex picks the same position in both rows.
  for (int gender = 0; gender < 2; ++gender) {
    std::vector<tdwrite::Cell> row;
    for (const Category& c : Categories()) {
      tdwrite::Cell cell;
      for (const Look& look : c.variants) cell.push_back(look.pieces[gender]);
      row.push_back(cell);
    }
    doc.AddRow(row);
  }
  return doc;
}

}  // namespace lookgen
