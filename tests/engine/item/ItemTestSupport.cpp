/*
 * Builds the item fixture that the item tests share. FixtureDoc composes an INI description
 * through the itemwrite writers. WriteFixtureFiles writes every model, texture, picture and link
 * file those entries name under Rc/Item. MakeItem creates an EntItem from a loaded description.
 * ItemTest runs these in order: EngineTest's setup first, then the files, then the description
 * written and loaded, so every path the entries name exists before Make is called; TearDown drops
 * the resources loaded under kGroup before the base teardown.
 */
#include "ItemTestSupport.h"

#include "EntDesc.h"
#include "ImageWriters.h"
#include "MgrRc.h"
#include "ModelWriters.h"

namespace item_test {

// The record points at desc rather than holding a copy, so desc must stay loaded while Create
// reads it. A refused item is freed and null is returned.
std::unique_ptr<EntItem> MakeItem(PsrIni& desc, u16 type, u16 id) {
  _EntDesc record;
  record.Type = type;
  record.SubType = id;
  record.strGroup = kGroup;
  record.pDesc = &desc;
  auto item = std::make_unique<EntItem>();
  if (!item->Create(&record)) return nullptr;
  return item;
}

itemwrite::IniDoc FixtureDoc() {
  using itemwrite::ItemEntry;
  itemwrite::IniDoc doc;
  itemwrite::AddItemPublic(doc, 0, 3, 100, 100, 1, 3);
  auto& job = doc.Add("Job");
  // Names 0 to 7 become J0 to J7; with Name8 there are nine job names.
  for (int i = 0; i < 8; ++i) job.Set("Name" + std::to_string(i), "J" + std::to_string(i));
  job.Set("Name8", "Everyone");
  // The base rare section has three detail lines. Rare_0 carries only a value, while Rare_1 to
  // Rare_3 each add a name, value, level and shape.
  doc.Add("Rare").Set("Name", "Unknown ").Set("Detail0", "hidden0").Set("Detail1", "hidden1").Set("Detail9", "hidden9");
  doc.Add("Rare_0").Set("Value", 3);
  doc.Add("Rare_1").Set("Name", "Fine ").Set("Value", 1).Set("Level", 5).Set("Shape", 2).Set("Detail0", "fine0").Set("Detail1", "fine1").Set("Detail9", "fine9");
  doc.Add("Rare_2").Set("Name", "Rare ").Set("Value", 2).Set("Level", 10).Set("Shape", 13).Set("Detail9", "rare9").Set("Detail7", "rare7");
  doc.Add("Rare_3").Set("Name", "Odd ").Set("Value", 8).Set("Level", 1).Set("Shape", 0);
  doc.Add("Covered").Set("Type0", "Blade").Set("Type1", "Blunt");

  ItemEntry helmet;
  helmet.type = 0;
  helmet.id = 1;
  helmet.name = "Helm";
  helmet.detail = kDefenseFormat;
  helmet.models = {"/Rc/Item/helmet.mdl"};
  // A single link to the head link file that WriteFixtureFiles writes.
  helmet.links = {{0, 0, 2, "/Rc/Item/head.lnk"}};
  // The R1 entries give rare 1 its own model with alpha 128, which the helm render test expects on
  // the skin and on the vertex colours.
  helmet.extra = {{"R1_MDL0", "/Rc/Item/helmet.mdl"}, {"R1_MDL1", "None"}, {"R1_MDL0_ALPHA", "128"},
                  {"EffLink1", "/Rc/Sfx/Glow.eft"}};
  itemwrite::AddItem(doc, helmet);

  ItemEntry sword;
  sword.type = 1;
  sword.id = 1;
  sword.name = "Sword";
  sword.detail = kDiceFormat;
  sword.parm0 = 4;
  sword.texItf = "/Rc/Item/icons.png";
  sword.itfX = 32;
  sword.itfY = 64;
  sword.texDetail = "/Rc/Item/icons.png";
  sword.texDown = "/Rc/Item/sword.png";
  // Three model slots, the middle one named None. Two links use hand_r.lnk, and the third names no
  // link file.
  sword.models = {"/Rc/Item/sword.mdl", "None", "/Rc/Item/shield.mdl"};
  sword.links = {{0, 0, 6, "/Rc/Item/hand_r.lnk"}, {0, 2, 7, "/Rc/Item/hand_r.lnk"}, {1, 3, 9, "None"}};
  sword.texCg = "sword_cg";
  sword.useSnd = "NONE";
  sword.extra = {{"TexSkin_1_2", "5"}, {"TexIndex_0_1", "3"}};
  itemwrite::AddItem(doc, sword);

  // A copy of the helmet, so the shield keeps its id, detail format, model and head link but has
  // no rare extras.
  ItemEntry shield = helmet;
  shield.type = 2;
  shield.name = "Shield";
  shield.extra = {};
  itemwrite::AddItem(doc, shield);

  // Also a copy of the helmet; its extras replace the rare model and add a type-4 link to
  // head.lnk.
  ItemEntry armour = helmet;
  armour.type = 5;
  armour.name = "Armour";
  armour.extra = {{"R1_MDL0", "/Rc/Item/armour.mdl"}, {"RLINKTYPE_0_1", "4"}, {"RLINK_0_1", "/Rc/Item/head.lnk"}};
  itemwrite::AddItem(doc, armour);

  ItemEntry ring;
  ring.type = 7;
  ring.id = 1;
  ring.name = "Ring";
  ring.detail = kValueFormat;
  ring.models = {"/Rc/Item/sword.mdl"};
  ring.extra = {{"MDL_R1", "/Rc/Item/coin.mdl"}, {"MDL_R2", "/Rc/Item/armour.mdl"}, {"Tex-Detail-R2", "ring2"},
                {"Tex-Itf-X-R2", "96"}, {"Tex-Itf-Y-R2", "0"}};
  itemwrite::AddItem(doc, ring);

  ItemEntry jewel;
  jewel.type = 9;
  jewel.id = 1;
  jewel.name = "Jewel";
  jewel.detail = kValueFormat;
  jewel.extra = {{"Tex-Detail-R1", "jewel1"}, {"Tex-Itf-X-R1", "160"}, {"Tex-Itf-Y-R1", "32"}};
  itemwrite::AddItem(doc, jewel);

  ItemEntry potion;
  potion.type = 10;
  potion.id = 1;
  potion.name = "Potion";
  potion.detail = "Potion|heals";
  potion.enableDup = 20;
  potion.models = {"/Rc/Item/potion.mdl"};
  itemwrite::AddItem(doc, potion);

  ItemEntry bag;
  bag.type = 12;
  bag.id = 1;
  bag.name = "Bag";
  bag.parm0 = 3;
  itemwrite::AddItem(doc, bag);

  ItemEntry gold;
  gold.type = 14;
  gold.id = 0;
  gold.name = "Gold";
  itemwrite::AddItem(doc, gold);

  // A section without a name: no such item.
  doc.Add("EntItem_1_2").Set("Detail", "nameless");
  return doc;
}

// Each of the six shapes is written as a model with the same item skeleton and a skin textured by
// item.bmp, which is written next.
void WriteFixtureFiles() {
  using itemwrite::Shape;
  const struct {
    Shape shape;
    const char* file;
  } models[] = {{Shape::kSword, "sword.mdl"},   {Shape::kShield, "shield.mdl"}, {Shape::kHelmet, "helmet.mdl"},
                {Shape::kArmour, "armour.mdl"}, {Shape::kPotion, "potion.mdl"}, {Shape::kCoin, "coin.mdl"}};
  for (const auto& m : models) {
    modelwrite::WriteFile(std::string("Rc/Item/") + m.file,
                          modelwrite::ModelBytes(itemwrite::ItemSkin(m.shape, "/Rc/Item/item.bmp"), itemwrite::ItemSkeleton()));
  }
  modelwrite::WriteFile("Rc/Item/item.bmp", imagewrite::Bmp(itemwrite::ItemTexture()));
  // The sword's ground picture, in the colour that the render test calls kGroundGreen.
  modelwrite::WriteFile("Rc/Item/sword.png", imagewrite::Png(itemwrite::ItemPicture(Shape::kSword, 0xFF30C030)));
  // One 256 by 256 grey image serves as both the interface and the detail picture of the sword.
  modelwrite::WriteFile("Rc/Item/icons.png", imagewrite::Png(imagewrite::Solid(256, 256, 0xFF808080)));
  // The right hand: the blade turned from the bone's y axis onto its z axis.
  modelwrite::WriteFile("Rc/Item/hand_r.lnk", itemwrite::LinkBytes({1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, -2.3f, 0, 1}));
  modelwrite::WriteFile("Rc/Item/head.lnk", itemwrite::LinkBytes(itemwrite::Translation(0, 1.2f, 0)));
}

}  // namespace item_test

// The base setup runs first. The files are written before the description, so every path it names
// exists when items are created.
void ItemTest::SetUp() {
  EngineTest::SetUp();
  item_test::WriteFixtureFiles();
  LoadDesc(item_test::FixtureDoc());
}

// Removes the resource group that items load into, before EngineTest tears down.
void ItemTest::TearDown() {
  MgrRc::GetInst()->RemoveGp(item_test::kGroup);
  EngineTest::TearDown();
}

// Overwrites the description file and reloads it. Reset empties desc_ first, so only the new
// document's sections remain. A failed load is recorded as a fatal failure.
void ItemTest::LoadDesc(const itemwrite::IniDoc& doc) {
  WriteEtx(std::string("Rc/ItemDesc.ini"), doc.Text());
  desc_.Reset();
  ASSERT_TRUE(desc_.Load(item_test::kDescPath));
}

std::unique_ptr<EntItem> ItemTest::Make(u16 type, u16 id) { return item_test::MakeItem(desc_, type, id); }
