#pragma once
// Writers of the catalogue formats: the description texts (item, magic,
// effect list, dynamic effect) as the engine's INI dialect (CR LF, values
// with blanks quoted), the 68-byte effect link file (u16 bone, u16 rate,
// sixteen f32) and the 64-byte model link file (sixteen f32), and the
// box-built item models with their pictures. Used by ItemGen for the demo
// catalogue and by the tests for fixtures; independent of the engine.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ImageWriters.h"
#include "ModelWriters.h"

namespace itemwrite {

using Bytes = std::vector<uint8_t>;
using modelwrite::Matrix;

// An ordered INI text.
class IniDoc {
 public:
  class Section {
   public:
    explicit Section(std::string name) : m_Name(std::move(name)) {}
    Section& Set(const std::string& key, const std::string& value);
    Section& Set(const std::string& key, const char* value) { return Set(key, std::string(value)); }
    Section& Set(const std::string& key, long value);
    Section& Set(const std::string& key, int value) { return Set(key, static_cast<long>(value)); }
    Section& Set(const std::string& key, float value);
    const std::string& Name() const { return m_Name; }
    const std::vector<std::pair<std::string, std::string>>& Keys() const { return m_Keys; }

   private:
    std::string m_Name;
    std::vector<std::pair<std::string, std::string>> m_Keys;
  };

  // The section of that name (made at the end when new).
  Section& Add(const std::string& name);
  std::string Text() const;

 private:
  std::vector<Section> m_Sections;
};

struct ItemLink {
  int type = 0, sub = 0;
  int linkType = 0;
  std::string link = "None";  // a link file name, or "None"
};

// One item section "EntItem_<type>_<id>"; empty texts are not written.
struct ItemEntry {
  int type = 0, id = 0;
  std::string name;
  std::string detail;
  int impType = -1;
  int enableDup = 0;
  int parm0 = 0;
  std::string texDetail, texItf = "None", texDown = "None";
  int itfX = 0, itfY = 0;
  std::vector<std::string> models;
  std::vector<ItemLink> links;
  std::string texCg;
  std::string dropSnd, useSnd, applySnd, equipSnd;
  std::vector<std::pair<std::string, std::string>> extra;  // rare keys and the like, as written
};
void AddItem(IniDoc& doc, const ItemEntry& item);
// [Public] with the two id ranges and the link bounds.
void AddItemPublic(IniDoc& doc, int pcBegin, int pcEnd, int npcBegin, int npcEnd, int linkTypeEnd, int linkSubEnd);

// An item pictured by one cell of the demo icon sheet "/Rc/Item/icons.png"
// (32-pixel cells, 8 a row): 0 sword, 1 shield, 2 armour, 3 helmet, 4 potion,
// 5 mana, 6 gold, 7 bag, 8 pelt, 9 bone, 10 scroll. Its detail is its name.
struct IconItem {
  int type = 0, id = 0;
  const char* name = "";
  int picture = 0, parm0 = 0, stack = 0;
};
void AddIconItems(IniDoc& doc, const std::vector<IconItem>& items);

struct MagicEntry {
  int id = 1;
  std::string name;
  std::string element = "MATERIAL";  // MATERIAL, LIGHT, SPIRIT, DARK
  int circle = 1;
  std::string action = "TARGET";     // TARGET, RANGE, STATUS
  int effType = 0, effIndex = 0, restriction = 0, endAction = 0;
  std::string actSnd = "None";
  float rangeX = 0, rangeY = 0, rangeZ = 0;  // written for RANGE only
  int pcToPc = 0, pcToNpc = 1, npcToPc = 1, npcToNpc = 0;
  std::string iconTex;  // window-layer icon keys, written when given
  int iconX = 0, iconY = 0;
  std::vector<std::string> nameDetails;  // NameDetail0, NameDetail1, ...
};
void AddMagic(IniDoc& doc, const MagicEntry& magic);

// [EffectList_<n>] INDEX and LNK.
void AddEffectList(IniDoc& doc, int n, int number, const std::string& linkFile);
// [EntDynamicEffect_<number>_0] SFX0.
void AddDynamicEffect(IniDoc& doc, int number, const std::string& effectFile);

Bytes EffectLinkBytes(uint16_t bone, uint16_t rate, const Matrix& offset);
Bytes LinkBytes(const Matrix& matrix);
Matrix Translation(float x, float y, float z);

// The demo item shapes, each a box model on one bone, painted from the
// shared item texture.
enum class Shape { kSword, kShield, kArmour, kHelmet, kBag, kPotion, kCoin };
modelwrite::Skin ItemSkin(Shape shape, const std::string& texture);
modelwrite::Skeleton ItemSkeleton();
// Bands of colour the item skins are painted from (64 x 64).
imagewrite::Bitmap ItemTexture();
// A 32 x 32 picture of the shape on a transparent ground (icons and the
// lying item), in the colour given.
imagewrite::Bitmap ItemPicture(Shape shape, uint32_t argb);

}  // namespace itemwrite
