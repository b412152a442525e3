/*
 * Builds the demo item catalogue's pieces: description documents of named sections holding key =
 * value lines, and small binary files (link matrices, effect links, box models, a banded texture
 * and item silhouettes). IniDoc keeps sections and keys in the order they were first added. Set
 * overwrites an existing key where it stands, and Add hands back an existing section of the same
 * name, so repeated calls merge rather than duplicate. AddItem, AddMagic and the other Add
 * functions turn entry structs into sections named by type and id. ItemSkin builds boxes from
 * BoxesOf and kSides and maps their texture coordinates into the bands that ItemTexture paints.
 */
#include "ItemWriters.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace itemwrite {
namespace {

// A value is quoted when it contains a space or is empty, so "Light Skin" is written with quotes
// around it and an empty value as a pair of quotes; other values are written bare.
std::string Quoted(const std::string& value) {
  return value.find(' ') != std::string::npos || value.empty() ? "\"" + value + "\"" : value;
}

// Little-endian: 0x1234 is written as 0x34 then 0x12.
void PutU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// memcpy takes the float's bit pattern without breaking aliasing rules; the lowest byte goes
// first, so 1.0f (bits 0x3F800000) is written as 00 00 80 3F.
void PutF32(Bytes& out, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// An empty value leaves the key out entirely, where Set would write it as an empty quoted value.
void PutOptional(IniDoc::Section& s, const char* key, const std::string& value) {
  if (!value.empty()) s.Set(key, value);
}

using modelwrite::Vec3;

// Colour bands of the item texture, top to bottom.
enum Band { kSteel, kWood, kGold, kLeather, kRed, kBlue, kCloth, kDark, kBandCount };
// Indexed by Band, so the order here is the top-to-bottom row order of ItemTexture and must match
// the enum.
constexpr std::array<uint32_t, kBandCount> kBandColours = {0xFFB8C0C8, 0xFF8A5A2A, 0xFFE8C040, 0xFF6A4020,
                                                           0xFFC02828, 0xFF2850C8, 0xFFD8D0B8, 0xFF303038};

struct Box {
  Vec3 low, high;
  Band band;
};

// Axis-aligned boxes in model units with y up, each painted from one band; a value outside the
// listed shapes gives no boxes and so an empty model.
std::vector<Box> BoxesOf(Shape shape) {
  switch (shape) {
    case Shape::kSword:
      return {{{-0.2f, 0, -0.08f}, {0.2f, 6.0f, 0.08f}, kSteel},
              {{-0.9f, -0.15f, -0.2f}, {0.9f, 0.2f, 0.2f}, kGold},
              {{-0.15f, -1.6f, -0.15f}, {0.15f, -0.15f, 0.15f}, kLeather}};
    case Shape::kShield:
      return {{{-2.0f, -2.5f, -0.2f}, {2.0f, 2.5f, 0.2f}, kWood}, {{-0.6f, -0.6f, -0.5f}, {0.6f, 0.6f, 0}, kSteel}};
    case Shape::kArmour:
      return {{{-1.5f, 0, -0.85f}, {1.5f, 3.5f, 0.85f}, kSteel}};
    case Shape::kHelmet:
      return {{{-0.9f, 0, -0.95f}, {0.9f, 1.2f, 0.95f}, kSteel}, {{-0.1f, 1.2f, -0.6f}, {0.1f, 1.7f, 0.6f}, kRed}};
    case Shape::kBag:
      return {{{-1.0f, 0, -0.6f}, {1.0f, 1.6f, 0.6f}, kLeather}};
    case Shape::kPotion:
      return {{{-0.5f, 0, -0.5f}, {0.5f, 1.0f, 0.5f}, kRed}, {{-0.2f, 1.0f, -0.2f}, {0.2f, 1.5f, 0.2f}, kCloth}};
    case Shape::kCoin:
      return {{{-0.6f, 0, -0.6f}, {0.6f, 0.2f, 0.6f}, kGold}};
  }
  return {};
}

// The six sides as corner numbers (bit 0 high x, bit 1 high y, bit 2 high
// z), each facing out when clockwise triangles are culled.
constexpr std::array<std::array<int, 4>, 6> kSides = {{
    {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5},
}};
// Texture coordinates for the four corners of a side, in the order that kSides lists them, before
// ItemSkin shrinks them into a band.
constexpr std::array<std::array<float, 2>, 4> kSideUV = {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}};

// The silhouettes are tests on centred coordinates; for example, the coin is a disc of radius
// sqrt(0.55), about 0.74.
bool Inside(Shape shape, float x, float y) {  // x, y in [-1, 1], y up
  switch (shape) {
    case Shape::kSword:
      return (std::fabs(x + y) < 0.13f && x > -0.55f) || (std::fabs(x - y + 0.7f) < 0.1f && std::fabs(x + 0.35f) < 0.35f);
    case Shape::kShield:
      return std::fabs(x) < 0.7f && y < 0.8f && (y > -0.2f || x * x + (y + 0.2f) * (y + 0.2f) < 0.49f);
    case Shape::kArmour:
      return (std::fabs(x) < 0.5f && std::fabs(y) < 0.8f) || (std::fabs(x) < 0.85f && y > 0.35f && y < 0.8f);
    case Shape::kHelmet:
      return y > -0.4f && x * x + (y + 0.4f) * (y + 0.4f) < 0.64f;
    case Shape::kBag:
      return (y < 0.4f && y > -0.8f && std::fabs(x) < 0.6f + 0.2f * (0.4f - y)) || (std::fabs(x) < 0.2f && y < 0.7f);
    case Shape::kPotion:
      return x * x + (y + 0.3f) * (y + 0.3f) < 0.36f || (std::fabs(x) < 0.18f && y < 0.75f);
    case Shape::kCoin:
      return x * x + y * y < 0.55f;
  }
  return false;
}

}  // namespace

// Linear search, so a replaced key keeps its first position; returns the section so calls can be
// chained.
IniDoc::Section& IniDoc::Section::Set(const std::string& key, const std::string& value) {
  for (auto& kv : m_Keys) {
    if (kv.first == key) {
      kv.second = value;
      return *this;
    }
  }
  m_Keys.emplace_back(key, value);
  return *this;
}

IniDoc::Section& IniDoc::Section::Set(const std::string& key, long value) { return Set(key, std::to_string(value)); }

// %g drops trailing zeros, so 3.0f is written as "3" and 2.5f as "2.5".
IniDoc::Section& IniDoc::Section::Set(const std::string& key, float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return Set(key, std::string(text));
}

// Because a matching name returns the existing section, MagicDesc can add class limits to the
// Magic_<id>_0 sections that AddMagic already filled.
IniDoc::Section& IniDoc::Add(const std::string& name) {
  for (Section& s : m_Sections) {
    if (s.Name() == name) return s;
  }
  m_Sections.emplace_back(name);
  return m_Sections.back();
}

// Each section is a [name] line, its keys as "key = value", then a blank line; every line ends in
// CRLF.
std::string IniDoc::Text() const {
  std::string text;
  for (const Section& s : m_Sections) {
    text += "[" + s.Name() + "]\r\n";
    for (const auto& kv : s.Keys()) text += kv.first + " = " + Quoted(kv.second) + "\r\n";
    text += "\r\n";
  }
  return text;
}

// Writing the same type and id twice updates one EntItem section. The keys for numbers and for the
// icon and ground textures are always written, and the other strings only when set. The extra
// pairs go last and can overwrite any key written before them.
void AddItem(IniDoc& doc, const ItemEntry& item) {
  IniDoc::Section& s = doc.Add("EntItem_" + std::to_string(item.type) + "_" + std::to_string(item.id));
  s.Set("Name", item.name);
  PutOptional(s, "Detail", item.detail);
  s.Set("ImpType", item.impType);
  s.Set("EnableDup", item.enableDup);
  s.Set("Parm0", item.parm0);
  PutOptional(s, "Tex-Detail", item.texDetail);
  s.Set("Tex-Itf-X", item.itfX);
  s.Set("Tex-Itf-Y", item.itfY);
  s.Set("Tex-Itf", item.texItf);
  s.Set("Tex-Down", item.texDown);
  for (size_t i = 0; i < item.models.size(); ++i) s.Set("MDL" + std::to_string(i), item.models[i]);
  // A link with type 0 and sub 1 writes LINKTYPE_0_1 and LINK_0_1; two links with the same pair
  // leave only the later one.
  for (const ItemLink& link : item.links) {
    const std::string ts = std::to_string(link.type) + "_" + std::to_string(link.sub);
    s.Set("LINKTYPE_" + ts, link.linkType);
    s.Set("LINK_" + ts, link.link);
  }
  PutOptional(s, "TexCg", item.texCg);
  PutOptional(s, "DropSnd", item.dropSnd);
  PutOptional(s, "UseSnd", item.useSnd);
  PutOptional(s, "ApplySnd", item.applySnd);
  PutOptional(s, "EquipSnd", item.equipSnd);
  for (const auto& kv : item.extra) s.Set(kv.first, kv.second);
}

// The picture number chooses a 32-pixel cell, eight to a row: picture 10 gives x 64, y 32. The
// name doubles as the detail text.
void AddIconItems(IniDoc& doc, const std::vector<IconItem>& items) {
  constexpr int kCell = 32, kCellsPerRow = 8;
  for (const IconItem& item : items) {
    ItemEntry e;
    e.type = item.type;
    e.id = item.id;
    e.name = e.detail = item.name;
    e.parm0 = item.parm0;
    e.enableDup = item.stack;
    e.texItf = e.texDetail = "/Rc/Item/icons.png";
    e.itfX = (item.picture % kCellsPerRow) * kCell;
    e.itfY = (item.picture / kCellsPerRow) * kCell;
    AddItem(doc, e);
  }
}

void AddItemPublic(IniDoc& doc, int pcBegin, int pcEnd, int npcBegin, int npcEnd, int linkTypeEnd, int linkSubEnd) {
  doc.Add("Public")
      .Set("PCItemIDBegin", pcBegin)
      .Set("PCItemIDEnd", pcEnd)
      .Set("NPCItemIDBegin", npcBegin)
      .Set("NPCItemIDEnd", npcEnd)
      .Set("LinkTypeEnd", linkTypeEnd)
      .Set("LinkSubTypeEnd", linkSubEnd);
}

// The range keys are written only for the RANGE action.
void AddMagic(IniDoc& doc, const MagicEntry& magic) {
  IniDoc::Section& s = doc.Add("Magic_" + std::to_string(magic.id) + "_0");
  s.Set("Name", magic.name)
      .Set("NameList", magic.name)
      .Set("Type", magic.element)
      .Set("Circle", magic.circle)
      .Set("Action", magic.action)
      .Set("EffType", magic.effType)
      .Set("EffIndex", magic.effIndex)
      .Set("Restriction", magic.restriction)
      .Set("EndAction", magic.endAction)
      .Set("ActSnd", magic.actSnd);
  if (magic.action == "RANGE") s.Set("RangeX", magic.rangeX).Set("RangeY", magic.rangeY).Set("RangeZ", magic.rangeZ);
  s.Set("PCToPC", magic.pcToPc).Set("PCToNPC", magic.pcToNpc).Set("NPCToPC", magic.npcToPc).Set("NPCToNPC", magic.npcToNpc);
  for (size_t i = 0; i < magic.nameDetails.size(); ++i) s.Set("NameDetail" + std::to_string(i), magic.nameDetails[i]);
  // The icon keys appear only when an icon texture is set; the normal, click and over states all
  // share one cell, with an opaque white colour.
  if (!magic.iconTex.empty()) {
    s.Set("IconTex", magic.iconTex);
    for (const char* state : {"Normal", "Click", "Over"}) {
      s.Set(std::string("Icon") + state + "X", magic.iconX).Set(std::string("Icon") + state + "Y", magic.iconY);
    }
    s.Set("IconColorAlpha", 255).Set("IconColorRed", 255).Set("IconColorGreen", 255).Set("IconColorBlue", 255);
    s.Set("IsCount", 0);
  }
}

void AddEffectList(IniDoc& doc, int n, int number, const std::string& linkFile) {
  doc.Add("EffectList_" + std::to_string(n)).Set("INDEX", number).Set("LNK", linkFile);
}

void AddDynamicEffect(IniDoc& doc, int number, const std::string& effectFile) {
  doc.Add("EntDynamicEffect_" + std::to_string(number) + "_0").Set("SFX0", effectFile);
}

// The layout is bone, then rate, as two u16 values, followed by each float of the offset; a
// 16-float matrix therefore gives 4 + 64 = 68 bytes.
Bytes EffectLinkBytes(uint16_t bone, uint16_t rate, const Matrix& offset) {
  Bytes out;
  PutU16(out, bone);
  PutU16(out, rate);
  for (float f : offset) PutF32(out, f);
  return out;
}

Bytes LinkBytes(const Matrix& matrix) {
  Bytes out;
  for (float f : matrix) PutF32(out, f);
  return out;
}

// The offset goes in elements 12 to 14, the same place the hand-written link matrices in the
// catalogue put theirs.
Matrix Translation(float x, float y, float z) {
  Matrix m = modelwrite::kIdentity;
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

// Every side gets four vertices of its own, so each side can carry the full inset texture
// coordinates. u runs from 0.1 to 0.9, and v runs over the middle of the box's band: for kWood
// (band 1), v runs from 0.1375 to 0.2375. The inset keeps filtering from picking up a neighbouring
// band.
modelwrite::Skin ItemSkin(Shape shape, const std::string& texture) {
  modelwrite::Skin skin;
  skin.kind = 0;
  skin.textures = {texture};
  modelwrite::RigidPart part;
  part.name = "Item";
  part.bone = 0;
  for (const Box& box : BoxesOf(shape)) {
    const float top = static_cast<float>(box.band) / kBandCount;
    for (const auto& side : kSides) {
      // The index base is the vertex count so far; with at most three boxes of 24 vertices, it
      // stays well inside 16 bits.
      const uint16_t first = static_cast<uint16_t>(part.vertices.size());
      for (int k = 0; k < 4; ++k) {
        const int c = side[static_cast<size_t>(k)];
        const Vec3 p{c & 1 ? box.high.x : box.low.x, c & 2 ? box.high.y : box.low.y, c & 4 ? box.high.z : box.low.z};
        const auto& uv = kSideUV[static_cast<size_t>(k)];
        part.vertices.push_back({p, 0.1f + uv[0] * 0.8f, top + (0.1f + uv[1] * 0.8f) / kBandCount});
      }
      // Two triangles fan from corner 0, keeping the winding that kSides gives.
      for (int k : {0, 1, 2, 0, 2, 3}) part.indices.push_back(static_cast<uint16_t>(first + k));
    }
  }
  skin.rigid.push_back(part);
  return skin;
}

// A single still bone with one frame, which every ItemSkin vertex is bound to through part.bone 0.
modelwrite::Skeleton ItemSkeleton() {
  modelwrite::Skeleton s;
  s.frames = 1;
  modelwrite::BoneRec bone;
  bone.name = "Item";
  bone.track.animated = false;
  s.bones.push_back(bone);
  return s;
}

imagewrite::Bitmap ItemTexture() {
  constexpr uint32_t kSize = 64;
  imagewrite::Bitmap b = imagewrite::Solid(kSize, kSize, 0xFF000000);
  for (uint32_t y = 0; y < kSize; ++y) {
    // With eight bands over 64 rows, each band is 8 rows tall, and y / 8 picks the band; this
    // overwrites the black fill completely.
    for (uint32_t x = 0; x < kSize; ++x) b.argb[y * kSize + x] = kBandColours[y / (kSize / kBandCount)];
  }
  return b;
}

imagewrite::Bitmap ItemPicture(Shape shape, uint32_t argb) {
  constexpr uint32_t kSize = 32;
  imagewrite::Bitmap b = imagewrite::Solid(kSize, kSize, 0x00000000);
  for (uint32_t y = 0; y < kSize; ++y) {
    for (uint32_t x = 0; x < kSize; ++x) {
      // Sampling at pixel centres maps x = 0 to -0.96875 and x = 31 to 0.96875; fy is flipped so
      // that up is positive, as Inside expects. Pixels outside the shape stay transparent.
      const float fx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float fy = 1.0f - (static_cast<float>(y) + 0.5f) / kSize * 2.0f;
      if (Inside(shape, fx, fy)) b.argb[y * kSize + x] = argb;
    }
  }
  return b;
}

}  // namespace itemwrite
