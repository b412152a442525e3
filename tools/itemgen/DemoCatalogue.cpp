#include "DemoCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <vector>

#include "CreationPalettes.h"
#include "DemoLooks.h"
#include "ImageWriters.h"
#include "ItemWriters.h"
#include "ModelWriters.h"

namespace itemgen {
namespace {

using itemwrite::IniDoc;
using itemwrite::ItemEntry;
using itemwrite::Shape;

constexpr const char* kSkinTexture = "/Rc/Item/item.bmp";
constexpr const char* kIcons = "/Rc/Item/icons.png";
constexpr const char* kMagicIcons = "/Rc/Item/magic.png";
constexpr int kCell = 32;

// Where the n-th magic's icon (from 0) sits in the magic atlas. The first
// cell stays empty: an image element draws nothing for a picture whose
// origin is (0, 0), and the bar shows the chosen magic in such an image.
constexpr int MagicIconX(int n) { return (n + 1) * kCell; }

// Tooltip formats: grade, name, values, job line, requirements, grade detail.
constexpr const char* kDefenseDetail = "%s%s|Defense %d (%d)|%s|Str %d Dex %d|%s";
constexpr const char* kDiceDetail = "%s%s|Damage %s Speed %d|%s %d|%s|Str %d Dex %d|%s";

struct Picture {
  Shape shape;
  const char* file;  // ground picture under /Rc/Item
  uint32_t colour;
};
// Icon cell i of the atlas is picture i.
const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = {
      {Shape::kSword, "sword.png", 0xFFC8D0E0},   {Shape::kShield, "shield.png", 0xFF9A6A30},
      {Shape::kArmour, "armour.png", 0xFF9098A8}, {Shape::kHelmet, "helmet.png", 0xFFB0B8C0},
      {Shape::kPotion, "potion.png", 0xFFD03030}, {Shape::kPotion, "mana.png", 0xFF3060E0},
      {Shape::kCoin, "gold.png", 0xFFF0C830},     {Shape::kBag, "bag.png", 0xFF8A5A2A},
      {Shape::kBag, "pelt.png", 0xFF707070},      {Shape::kCoin, "bone.png", 0xFFE8E0C8},
      {Shape::kArmour, "scroll.png", 0xFFE8D8A0},
  };
  return pictures;
}

struct Model {
  Shape shape;
  const char* file;
};
constexpr Model kModels[] = {{Shape::kSword, "sword.mdl"},   {Shape::kShield, "shield.mdl"},
                             {Shape::kArmour, "armour.mdl"}, {Shape::kHelmet, "helmet.mdl"},
                             {Shape::kPotion, "potion.mdl"}, {Shape::kBag, "bag.mdl"},
                             {Shape::kCoin, "coin.mdl"}};

// Link files of worn items: (character kind 0, slot s); slot s + 2 is the
// left side.
struct LinkFile {
  const char* file;
  itemwrite::Matrix matrix;
};
const std::vector<LinkFile>& Links() {
  // The right hand: at the end of the forearm, the blade turned forward.
  static const std::vector<LinkFile> links = {
      {"hand_r.lnk", {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, -2.3f, 0, 1}},
      {"hand_l.lnk", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1.6f, 0.6f, 1}},
      {"body.lnk", itemwrite::Translation(0, 0.1f, 0)},
      {"head.lnk", itemwrite::Translation(0, 1.2f, 0)},
      // On the head: its box ends 1.9 above the head's bone.
      {"hat.lnk", itemwrite::Translation(0, 1.9f, 0)},
  };
  return links;
}

std::string Item(const char* file) { return std::string("/Rc/Item/") + file; }

// The hats of the first look part, one for each swatch, drawn in the colour
// the swatch shows. The classes that choose a hat share its palette and
// values: the mage's stand for both.
struct Hat {
  uint32_t id;
  std::string model, texture;  // files under /Rc/Item
  uint32_t colour;
};
std::vector<Hat> Hats() {
  constexpr int32_t kMage = 3;
  const creation::SwatchColours colours = creation::Palette(1, kMage, 0);
  std::vector<Hat> hats;
  for (int swatch = 1; swatch <= lookgen::kSwatches; ++swatch) {
    const std::string n = std::to_string(swatch);
    hats.push_back({creation::FirstPartValue(kMage, swatch), "hat" + n + ".mdl", "hat" + n + ".bmp",
                    colours[static_cast<size_t>(swatch - 1)]});
  }
  return hats;
}

// A hat sits on the head (bone 2) of a figure of either gender: the bone is
// found with the keys of type 0, the hat drawn with those of the figure's
// class (one less than the creation page counts it, which goes up to 8).
std::vector<itemwrite::ItemLink> HatLinks() {
  constexpr int kHead = 2;
  constexpr int32_t kLastClass = 8;
  std::set<int> types = {0};
  for (int32_t klass = 1; klass <= kLastClass; ++klass) {
    if (creation::ChoosesFirstPart(klass)) types.insert(klass - 1);
  }
  std::vector<itemwrite::ItemLink> links;
  for (int gender = 0; gender < 2; ++gender) {
    for (int type : types) links.push_back({type, gender, kHead, Item("hat.lnk")});
  }
  return links;
}

// The particle effect each catalogue position shows, from the demo effect set
// (data/effect.cmake): sparks for hits, the bolt for casting, glows elsewhere.
std::string DemoEffectFile(int n) {
  if (n >= 1 && n <= 3) return "/Rc/Sfx/HitSpark.eft";
  if (n >= 10 && n <= 14) return "/Rc/Sfx/MagicBolt.eft";
  if (n == 22) return "/Rc/Sfx/Fire.eft";
  return "/Rc/Sfx/Glow.eft";
}

ItemEntry Entry(int type, int id, const char* name, int picture) {
  ItemEntry e;
  e.type = type;
  e.id = id;
  e.name = name;
  e.texItf = kIcons;
  e.itfX = (picture % 8) * kCell;
  e.itfY = (picture / 8) * kCell;
  // The item's own picture: what lies on the ground and what the cursor
  // carries (the cursor draws a detail picture whole).
  e.texDown = Item(Pictures()[static_cast<size_t>(picture)].file);
  e.texDetail = e.texDown;
  e.dropSnd = "SE_ITEM_DROP";
  return e;
}

void AddRules(IniDoc& doc) {
  static const char* const kJobs[] = {"Warrior", "Knight", "Mage", "Cleric", "Archer", "Bard", "Monk", "Priest"};
  IniDoc::Section& job = doc.Add("Job");
  for (int i = 0; i < 8; ++i) job.Set("Name" + std::to_string(i), kJobs[i]);
  job.Set("Name8", "All classes");
  IniDoc::Section& unknown = doc.Add("Rare");
  unknown.Set("Name", "Unidentified ");
  for (int t : {0, 1, 2, 5, 7, 8, 9, 11}) unknown.Set("Detail" + std::to_string(t), "Its powers are hidden");
  struct Grade {
    const char* name;
    int value, level, shape;
  };
  const Grade grades[] = {{"", 0, 0, 0}, {"Fine ", 1, 5, 1}, {"Rare ", 2, 10, 2}, {"Epic ", 5, 20, 3}};
  for (int g = 0; g < 4; ++g) {
    IniDoc::Section& s = doc.Add("Rare_" + std::to_string(g));
    s.Set("Value", grades[g].value).Set("Level", grades[g].level).Set("Shape", grades[g].shape);
    if (g == 0) continue;  // a normal item has no grade name or detail
    s.Set("Name", grades[g].name);
    for (int t : {0, 1, 2, 5, 7, 8, 9, 11}) s.Set("Detail" + std::to_string(t), "It glows faintly");
  }
  doc.Add("Covered").Set("Type0", "Blade").Set("Type1", "Blunt").Set("Type2", "Pierce");
}

// The texture keys of the items that dress the player figure (LookGen
// paints the pieces they name).
void AddItemWithLook(IniDoc& doc, ItemEntry e) {
  for (auto& key : lookgen::TexKeys(e.type, e.id)) {
    if (key.first == "TexCg") {
      e.texCg = key.second;
    } else {
      e.extra.push_back(key);
    }
  }
  itemwrite::AddItem(doc, e);
}

std::string ItemDesc() {
  IniDoc doc;
  // Player items reach id 16: the hats of the look page's first part, whose
  // links reach the highest class that wears one.
  int linkTypeEnd = 0;
  for (const itemwrite::ItemLink& link : HatLinks()) linkTypeEnd = std::max(linkTypeEnd, link.type);
  itemwrite::AddItemPublic(doc, 0, 16, 100, 101, linkTypeEnd, 3);
  AddRules(doc);

  ItemEntry hand = Entry(1, 0, "Bare Hand", 0);
  hand.texItf = "None";
  hand.texDown = "None";
  hand.texDetail = "None";
  hand.impType = 3;  // the default look of an empty hand
  itemwrite::AddItem(doc, hand);

  ItemEntry sword = Entry(1, 1, "Short Sword", 0);
  sword.detail = kDiceDetail;
  sword.parm0 = 1;
  sword.models = {Item("sword.mdl")};
  sword.links = {{0, 0, 6, "/Rc/Item/hand_r.lnk"}, {0, 1, 6, "/Rc/Item/hand_r.lnk"}};
  sword.equipSnd = "SE_EQUIP_WEAPON";
  sword.extra = {{"EffLink2", DemoEffectFile(26)}, {"EffLink5", DemoEffectFile(27)}};
  itemwrite::AddItem(doc, sword);

  // A ranged weapon: its blows fly to the target as missiles.
  ItemEntry bow = Entry(1, 2, "Hunting Bow", 0);
  bow.detail = kDiceDetail;
  bow.parm0 = 4;
  bow.models = {Item("sword.mdl")};
  bow.links = sword.links;
  bow.equipSnd = "SE_EQUIP_WEAPON";
  itemwrite::AddItem(doc, bow);

  ItemEntry shield = Entry(2, 1, "Round Shield", 1);
  shield.detail = kDefenseDetail;
  shield.models = {Item("shield.mdl")};
  shield.links = {{0, 0, 4, "/Rc/Item/hand_l.lnk"}, {0, 2, 4, "/Rc/Item/hand_l.lnk"}};
  itemwrite::AddItem(doc, shield);

  ItemEntry armour = Entry(5, 1, "Chain Armour", 2);
  armour.detail = kDefenseDetail;
  armour.models = {Item("armour.mdl")};
  armour.links = {{0, 0, 1, "/Rc/Item/body.lnk"}};
  armour.extra = {{"R2_MDL0", Item("armour.mdl")}, {"R2_MDL0_ALPHA", "200"}, {"RLINKTYPE_0_0", "1"},
                  {"RLINK_0_0", "/Rc/Item/body.lnk"}};
  AddItemWithLook(doc, armour);

  ItemEntry helmet = Entry(0, 1, "Iron Helmet", 3);
  helmet.detail = kDefenseDetail;
  helmet.models = {Item("helmet.mdl")};
  helmet.links = {{0, 0, 2, "/Rc/Item/head.lnk"}};
  itemwrite::AddItem(doc, helmet);

  ItemEntry hood = Entry(8, 1, "Cloth Hood", 3);
  hood.detail = kDefenseDetail;
  AddItemWithLook(doc, hood);

  // The looks of the demo account's figures; ImpType is the default look
  // each one fills.
  constexpr int kLight = lookgen::kPlainLook, kTan = lookgen::kPlainLook + 1;
  const struct {
    int type, id, slot;
    const char* name;
  } looks[] = {{4, kLight, 0, "Light Skin"},  {4, kTan, 0, "Tan Skin"},     {6, kLight, 1, "Brown Trousers"},
               {6, kTan, 1, "Grey Trousers"}, {15, kLight, 2, "Dark Hair"}, {15, kTan, 2, "Fair Hair"},
               {3, kLight, 4, "Light Face"},  {3, kTan, 4, "Tan Face"}};
  for (const auto& look : looks) {
    ItemEntry e = Entry(look.type, look.id, look.name, 2);
    e.impType = look.slot;
    AddItemWithLook(doc, e);
  }
  // The creation page offers eight swatches of each look part: the looks of
  // its swatches (LookGen paints them in the swatches' colours).
  for (const lookgen::SwatchPart& part : lookgen::SwatchParts()) {
    for (int swatch = 1; swatch <= lookgen::kSwatches; ++swatch) {
      const std::string name = std::string(part.kind) + " of swatch " + std::to_string(swatch);
      ItemEntry e = Entry(part.type, swatch, name.c_str(), 2);
      e.impType = part.slot;
      AddItemWithLook(doc, e);
    }
  }
  // The mage classes' first look part: the hat of each swatch, in its colour.
  for (const Hat& hat : Hats()) {
    ItemEntry e = Entry(0, static_cast<int>(hat.id), "Pointed Hat", 3);
    e.detail = kDefenseDetail;
    e.models = {Item(hat.model.c_str())};
    e.links = HatLinks();
    itemwrite::AddItem(doc, e);
  }

  const struct {
    int id;
    const char* name;
    const char* detail;
    int picture;
    int stack;
  } potions[] = {{1, "Healing Potion", "Healing Potion|Restores 20 life", 4, 20},
                 {2, "Mana Potion", "Mana Potion|Restores 20 mana", 5, 20},
                 {8, "Town Portal Scroll", "Town Portal Scroll|Carries you home", 10, 10},
                 {100, "Wolf Pelt", "Wolf Pelt|A trader may want it", 8, 50},
                 {101, "Old Bone", "Old Bone|Dry and light", 9, 50}};
  for (const auto& p : potions) {
    ItemEntry e = Entry(10, p.id, p.name, p.picture);
    e.detail = p.detail;
    e.enableDup = p.stack;
    e.models = {Item(p.id <= 2 ? "potion.mdl" : "bag.mdl")};
    e.useSnd = p.id <= 2 ? "SE_POTION" : "";
    itemwrite::AddItem(doc, e);
  }

  // Drinkable potions: stacks used one piece at a time, and an elixir used
  // up the moment it is used.
  const struct {
    int type, id;
    const char* name;
    const char* detail;
    int picture;
  } drinks[] = {{13, 1, "Healing Draught", "Healing Draught|Restores 20 life", 4},
                {13, 2, "Mana Draught", "Mana Draught|Restores 20 mana", 5},
                {18, 1, "Elixir", "Elixir|Restores life at once", 4}};
  for (const auto& d : drinks) {
    ItemEntry e = Entry(d.type, d.id, d.name, d.picture);
    e.detail = d.detail;
    e.enableDup = 20;
    e.models = {Item("potion.mdl")};
    e.useSnd = "SE_POTION";
    itemwrite::AddItem(doc, e);
  }

  ItemEntry gold = Entry(14, 0, "Gold", 6);
  gold.models = {Item("coin.mdl")};
  gold.dropSnd = "SE_GOLD";
  itemwrite::AddItem(doc, gold);

  for (const auto& [id, name] : {std::pair{1, "Pouch"}, std::pair{2, "Backpack"}}) {
    ItemEntry bag = Entry(12, id, name, 7);
    bag.parm0 = 16;
    bag.models = {Item("bag.mdl")};
    itemwrite::AddItem(doc, bag);
  }
  return doc.Text();
}

std::string MagicDesc() {
  IniDoc doc;
  itemwrite::MagicEntry bolt;
  bolt.id = 1;
  bolt.name = "Fire Bolt";
  bolt.element = "DARK";
  bolt.action = "TARGET";
  bolt.effType = 1;
  bolt.effIndex = 10;
  bolt.actSnd = "SE_MAGIC_FIRE";
  bolt.iconTex = kMagicIcons;
  bolt.iconX = MagicIconX(0);
  bolt.nameDetails = {"Fire Bolt|Burns one foe"};
  itemwrite::MagicEntry heal = bolt;
  heal.id = 2;
  heal.name = "Heal";
  heal.element = "LIGHT";
  heal.action = "STATUS";
  heal.effIndex = 13;
  heal.actSnd = "SE_MAGIC_HEAL";
  heal.iconX = MagicIconX(1);
  heal.pcToPc = 1;
  heal.nameDetails = {"Heal|Restores life"};
  itemwrite::MagicEntry quake = bolt;
  quake.id = 3;
  quake.name = "Quake";
  quake.element = "MATERIAL";
  quake.circle = 2;
  quake.action = "RANGE";
  quake.effIndex = 22;
  quake.rangeX = 20;
  quake.rangeY = 10;
  quake.rangeZ = 20;
  quake.actSnd = "SE_MAGIC_QUAKE";
  quake.iconX = MagicIconX(2);
  quake.nameDetails = {"Quake|Shakes the ground around you"};
  // The magics the creation pages offer the mage and the archer besides
  // these (5, 7, 8 and 9), each with its own icon.
  itemwrite::MagicEntry frost = bolt;
  frost.id = 5;
  frost.name = "Frost Shard";
  frost.element = "SPIRIT";
  frost.effIndex = 11;
  frost.actSnd = "None";
  frost.iconX = MagicIconX(3);
  frost.nameDetails = {"Frost Shard|Chills one foe"};
  itemwrite::MagicEntry ward = heal;
  ward.id = 7;
  ward.name = "Ward";
  ward.effIndex = 17;
  ward.actSnd = "None";
  ward.iconX = MagicIconX(4);
  ward.nameDetails = {"Ward|Shields a friend"};
  itemwrite::MagicEntry shadow = bolt;
  shadow.id = 8;
  shadow.name = "Shadow Dart";
  shadow.effIndex = 12;
  shadow.actSnd = "None";
  shadow.iconX = MagicIconX(5);
  shadow.nameDetails = {"Shadow Dart|Strikes from the dark"};
  itemwrite::MagicEntry spark = bolt;
  spark.id = 9;
  spark.name = "Spark";
  spark.element = "LIGHT";
  spark.effIndex = 14;
  spark.actSnd = "None";
  spark.iconX = MagicIconX(6);
  spark.nameDetails = {"Spark|A quick flash of light"};
  for (const auto& m : {bolt, heal, quake, frost, ward, shadow, spark}) itemwrite::AddMagic(doc, m);
  // Which class may learn a magic up to which level, how many places its
  // magic book has for each element and circle, and the attribute each
  // element and circle needs at a level.
  // The class limit is read both ways: a book and a lesson look in the
  // class's section, the mastered notice in the magic's, so each holds it.
  constexpr int kClassLimit = 5;
  constexpr int kMagicIds[] = {1, 2, 3, 5, 7, 8, 9};
  for (int id : kMagicIds) {
    IniDoc::Section& magic = doc.Add("Magic_" + std::to_string(id) + "_0");
    for (int job = 1; job <= 8; ++job) magic.Set("Job" + std::to_string(job), kClassLimit);
  }
  for (int job = 1; job <= 8; ++job) {
    IniDoc::Section& s = doc.Add("Job" + std::to_string(job));
    for (int id : kMagicIds) s.Set("Magic_" + std::to_string(id) + "_0", kClassLimit);
    s.Set("MATERIAL_1", 3).Set("MATERIAL_2", 6).Set("SPIRIT_1", 4).Set("LIGHT_1", 5).Set("DARK_1", 6).Set("DARK_2", 2);
  }
  for (int level = 0; level <= 5; ++level) {
    doc.Add("Lv" + std::to_string(level))
        .Set("DARK_1", 10 + 5 * level)
        .Set("LIGHT_1", 10 + 5 * level)
        .Set("MATERIAL_2", 20 + 5 * level);
  }
  return doc.Text();
}

// The effects the game names by catalogue position: hits (1-3), casting
// (10-14), level and potion glows (17, 18), ground marks (22, 23) and the
// rare weapon glows (26, 27); the positions between follow the body.
std::vector<std::string> EffectLinkFiles() {
  std::vector<std::string> files(28, "Body.lnk");
  for (int n : {1, 2, 3, 26, 27}) files[static_cast<size_t>(n)] = "Hand.lnk";
  for (int n : {10, 11, 12}) files[static_cast<size_t>(n)] = "Head.lnk";
  for (int n : {22, 23}) files[static_cast<size_t>(n)] = "Ground.lnk";
  return files;
}

std::string EffectDesc() {
  IniDoc doc;
  const std::vector<std::string> files = EffectLinkFiles();
  for (size_t n = 0; n < files.size(); ++n) itemwrite::AddEffectList(doc, static_cast<int>(n), static_cast<int>(n), files[n]);
  return doc.Text();
}

std::string DynamicEffect() {
  IniDoc doc;
  for (int n = 0; n < static_cast<int>(EffectLinkFiles().size()); ++n) itemwrite::AddDynamicEffect(doc, n, DemoEffectFile(n));
  // What flies from caster to target: a projectile magic's missile is its
  // number + 1000 (Fire Bolt), an arrow's the effect of position 4.
  itemwrite::AddDynamicEffect(doc, 1001, "/Rc/Sfx/MagicBolt.eft");
  return doc.Text();
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (modelwrite::WriteFile(path, bytes)) return true;
  std::fprintf(stderr, "ItemGen: cannot write %s\n", path.c_str());
  return false;
}

bool WriteText(const std::string& path, const std::string& text) {
  return Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

bool WriteDemoCatalogue(const std::string& dist, const std::string& text) {
  bool ok = true;
  const std::string items = dist + "/Rc/Item/";
  ok = Write(items + "item.bmp", imagewrite::Bmp(itemwrite::ItemTexture())) && ok;
  for (const Model& m : kModels) {
    ok = Write(items + m.file, modelwrite::ModelBytes(itemwrite::ItemSkin(m.shape, kSkinTexture), itemwrite::ItemSkeleton())) && ok;
  }
  for (const Hat& hat : Hats()) {
    ok = Write(items + hat.texture, imagewrite::Bmp(imagewrite::Solid(16, 16, hat.colour))) && ok;
    const modelwrite::Skin skin = itemwrite::ItemSkin(Shape::kHelmet, Item(hat.texture.c_str()));
    ok = Write(items + hat.model, modelwrite::ModelBytes(skin, itemwrite::ItemSkeleton())) && ok;
  }
  imagewrite::Bitmap atlas = imagewrite::Solid(256, 256, 0x00000000);
  const auto& pictures = Pictures();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const imagewrite::Bitmap picture = itemwrite::ItemPicture(pictures[i].shape, pictures[i].colour);
    ok = Write(items + pictures[i].file, imagewrite::Png(picture)) && ok;
    const uint32_t left = static_cast<uint32_t>(i % 8) * kCell, top = static_cast<uint32_t>(i / 8) * kCell;
    for (uint32_t y = 0; y < kCell; ++y) {
      for (uint32_t x = 0; x < kCell; ++x) atlas.argb[(top + y) * 256 + left + x] = picture.At(x, y);
    }
  }
  ok = Write(items + "icons.png", imagewrite::Png(atlas)) && ok;
  imagewrite::Bitmap magic = imagewrite::Solid(256, 256, 0x00000000);
  // Fire Bolt, Heal, Quake, Frost Shard, Ward, Shadow Dart, Spark.
  const uint32_t magicColours[] = {0xFFF06020, 0xFFF0F0A0, 0xFF907050, 0xFF80D0F0, 0xFF60C060, 0xFF704090, 0xFFF0E040};
  for (uint32_t m = 0; m < std::size(magicColours); ++m) {
    const imagewrite::Bitmap picture = itemwrite::ItemPicture(Shape::kCoin, magicColours[m]);
    const uint32_t left = static_cast<uint32_t>(MagicIconX(static_cast<int>(m)));
    for (uint32_t y = 0; y < kCell; ++y) {
      for (uint32_t x = 0; x < kCell; ++x) magic.argb[y * 256 + left + x] = picture.At(x, y);
    }
  }
  ok = Write(items + "magic.png", imagewrite::Png(magic)) && ok;
  for (const LinkFile& link : Links()) ok = Write(items + link.file, itemwrite::LinkBytes(link.matrix)) && ok;

  // Effect links: bone of the demo figure, updates a second, offset.
  const struct {
    const char* file;
    uint16_t bone;
    uint16_t rate;
    itemwrite::Matrix offset;
  } effectLinks[] = {{"Body.lnk", 1, 30, itemwrite::Translation(0, 1.5f, 0)},
                     {"Hand.lnk", 6, 30, itemwrite::Translation(0, -2.2f, 0)},
                     {"Head.lnk", 2, 30, itemwrite::Translation(0, 2.5f, 0)},
                     {"Ground.lnk", 0, 20, itemwrite::Translation(0, -6.5f, 0)}};
  for (const auto& l : effectLinks) ok = Write(dist + "/Rc/Sfx/" + l.file, itemwrite::EffectLinkBytes(l.bone, l.rate, l.offset)) && ok;

  ok = WriteText(text + "/ItemDesc0.ini.txt", ItemDesc()) && ok;
  ok = WriteText(text + "/MagicDesc0.ini.txt", MagicDesc()) && ok;
  ok = WriteText(text + "/EffectDesc.ini.txt", EffectDesc()) && ok;
  ok = WriteText(text + "/DynamicEffect.ini.txt", DynamicEffect()) && ok;
  return ok;
}

}  // namespace itemgen
