#include "DemoLooks.h"

namespace lookgen {
namespace {

constexpr uint32_t kSkinLight = 0xFFE0B090;
constexpr uint32_t kSkinTan = 0xFFA87050;
constexpr uint32_t kEyes = 0xFF202020;

uint32_t Darker(uint32_t argb) { return (argb >> 1 & 0x007F7F7F) | 0xFF000000; }

// The colour at (x, y) of the full-size piece; seams at the edges of each
// band a shade darker, so the mannequin's boxes read as shapes.
uint32_t PaintAt(const Piece& p, int x, int y) {
  const int band = (p.top + y) % kBandRows;
  uint32_t c = p.colour;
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
  const bool seam = x < 12 || x >= kFullExtent - 12 || band < 6 || band >= kBandRows - 6;
  return seam ? Darker(c) : c;
}

// The looks of swatches 3 to 8 of each part, one colour each: shirts worn
// over the arms of the light or the tan skin, trousers, hair, and faces.
struct SwatchColours {
  uint32_t shirt, trousers, hair, skin;
};
constexpr SwatchColours kSwatchColours[kSwatches - 2] = {
    {0xFFB90909, 0xFF1D2F87, 0xFFB90909, 0xFFF0C8A0}, {0xFF1D2F87, 0xFF303030, 0xFF303030, 0xFFC89060},
    {0xFF007236, 0xFF007236, 0xFF818181, 0xFF8A5A3A}, {0xFFB22378, 0xFF818181, 0xFFE26022, 0xFF6A4028},
    {0xFFC9C726, 0xFF8D4E1B, 0xFFC9C726, 0xFFE8B888}, {0xFF00AEEF, 0xFF581280, 0xFF8D4E1B, 0xFFB07850},
};

std::string Numbered(const char* name, int swatch) { return name + std::to_string(swatch); }

std::vector<Piece> SwatchPieces() {
  std::vector<Piece> pieces;
  for (int swatch = 3; swatch <= kSwatches; ++swatch) {
    const SwatchColours& c = kSwatchColours[swatch - 3];
    pieces.push_back({Numbered("Shirt", swatch), 64, 64, c.shirt, Darker(c.shirt), 0, Paint::kCloth});
    pieces.push_back({Numbered("Trousers", swatch), 192, 64, c.trousers, Darker(c.trousers), 0, Paint::kCloth});
    pieces.push_back({Numbered("Hair", swatch), 0, 16, c.hair, Darker(c.hair), 0, Paint::kHair});
    pieces.push_back({Numbered("FaceMale", swatch), 16, 48, c.skin, kEyes, 0xFF905040, Paint::kFace});
    pieces.push_back({Numbered("FaceFemale", swatch), 16, 48, c.skin, kEyes, 0xFFD02040, Paint::kFace});
  }
  return pieces;
}

}  // namespace

const std::vector<Piece>& Pieces() {
  static const std::vector<Piece> pieces = [] {
    std::vector<Piece> all = {
        {"HairDark", 0, 16, 0xFF3A2618, 0xFF22160E, 0, Paint::kHair},
        {"HairFair", 0, 16, 0xFFE0C070, 0xFFB89850, 0, Paint::kHair},
        {"Hood", 0, 16, 0xFF2E6B3A, 0xFF1E4A28, 0, Paint::kCloth},
        {"FaceLightMale", 16, 48, kSkinLight, kEyes, 0xFF905040, Paint::kFace},
        {"FaceLightFemale", 16, 48, kSkinLight, kEyes, 0xFFD02040, Paint::kFace},
        {"FaceTanMale", 16, 48, kSkinTan, kEyes, 0xFF603020, Paint::kFace},
        {"FaceTanFemale", 16, 48, kSkinTan, kEyes, 0xFFC01830, Paint::kFace},
        {"Undershirt", 64, 64, 0xFFE8E8E0, 0xFFC8C8C0, 0, Paint::kCloth},
        {"ArmsLight", 128, 64, kSkinLight, 0, 0, Paint::kPlain},
        {"ArmsTan", 128, 64, kSkinTan, 0, 0, Paint::kPlain},
        {"Chain", 64, 128, 0xFF9098A8, 0xFF505868, 0, Paint::kChain},
        {"TrousersBrown", 192, 64, 0xFF6A4A2A, 0xFF4A3218, 0, Paint::kCloth},
        {"TrousersGrey", 192, 64, 0xFF5A6478, 0xFF3C4454, 0, Paint::kCloth},
    };
    for (Piece& piece : SwatchPieces()) all.push_back(std::move(piece));
    return all;
  }();
  return pieces;
}

const Piece* FindPiece(const std::string& name) {
  for (const Piece& p : Pieces()) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

std::string PictureName(const Piece& piece) { return std::string("/Rc/Ch/Look/") + piece.name + ".bmp"; }

std::string PictureFile(const Piece& piece, bool half) {
  return std::string("/Rc/Ch/Look/") + piece.name + (half ? "-m" : "-l") + ".bmp";
}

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

const std::vector<Category>& Categories() {
  static const std::vector<Category> categories = [] {
    std::vector<Category> all = {
        {"Body", {{"Undershirt", "ArmsLight"}, {"Undershirt", "ArmsTan"}}},
        {"Armour", {{"Chain"}}},
        {"Legs", {{"TrousersBrown"}, {"TrousersGrey"}}},
        {"Face", {{"FaceLightMale"}, {"FaceLightFemale"}, {"FaceTanMale"}, {"FaceTanFemale"}}},
        {"Hair", {{"HairDark"}, {"HairFair"}}},
        {"Hood", {{"Hood"}}},
    };
    // Swatches 3 to 8 follow in order: variant swatch - 1 (faces: one for
    // each gender, from 2 * (swatch - 1)).
    for (int swatch = 3; swatch <= kSwatches; ++swatch) {
      all[0].variants.push_back({Numbered("Shirt", swatch), swatch % 2 == 1 ? "ArmsLight" : "ArmsTan"});
      all[2].variants.push_back({Numbered("Trousers", swatch)});
      all[3].variants.push_back({Numbered("FaceMale", swatch)});
      all[3].variants.push_back({Numbered("FaceFemale", swatch)});
      all[4].variants.push_back({Numbered("Hair", swatch)});
    }
    return all;
  }();
  return categories;
}

const std::vector<LookItem>& LookItems() {
  // Skins and the armour are drawn on the soft body (skin column 0).
  static const std::vector<LookItem> items = [] {
    std::vector<LookItem> all = {
        {4, 1, "Body", {0, 0}, 0},   {4, 2, "Body", {1, 1}, 0},  {5, 1, "Armour", {0, 0}, 0}, {6, 1, "Legs", {0, 0}, -1},
        {6, 2, "Legs", {1, 1}, -1},  {3, 1, "Face", {0, 1}, -1}, {3, 2, "Face", {2, 3}, -1},  {15, 1, "Hair", {0, 0}, -1},
        {15, 2, "Hair", {1, 1}, -1}, {8, 1, "Hood", {0, 0}, -1},
    };
    for (int swatch = 3; swatch <= kSwatches; ++swatch) {
      const int variant = swatch - 1;
      all.push_back({4, swatch, "Body", {variant, variant}, 0});
      all.push_back({6, swatch, "Legs", {variant, variant}, -1});
      all.push_back({3, swatch, "Face", {2 * variant, 2 * variant + 1}, -1});
      all.push_back({15, swatch, "Hair", {variant, variant}, -1});
    }
    return all;
  }();
  return items;
}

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
  for (int gender = 0; gender < 2; ++gender) {
    const std::string which = "_0_" + std::to_string(gender);
    keys.emplace_back("TexIndex" + which, std::to_string(item->variant[gender]));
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
    for (const std::string& name : c.variants.at(static_cast<size_t>(item->variant[gender]))) {
      pieces.push_back(FindPiece(name));
    }
  }
  return pieces;
}

tdwrite::TdDoc Description() {
  tdwrite::TdDoc doc;
  for (const Category& c : Categories()) doc.AddType(c.name);
  for (const Piece& p : Pieces()) doc.AddPiece({p.name, PictureName(p), 0, 0, kFullExtent, p.rows, 0, p.top});
  std::vector<tdwrite::Cell> row;
  for (const Category& c : Categories()) row.push_back(c.variants);
  doc.AddRow(row);
  return doc;
}

}  // namespace lookgen
