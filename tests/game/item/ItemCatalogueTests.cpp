// The item catalogue: prototypes for the [Public] id ranges, new items as
// copies with their rarity, the shared money prototype, and descriptions
// with missing or absurd ranges.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "ConfigTestSupport.h"
#include "ItemWriters.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "catalogue/ItemDic.h"
#include "platform/gfxutil/image.h"

namespace {

// TearDown destroys the dictionary before removing its resource group from MgrRc, so nothing
// loaded by one test is left in the group for the next.
class ItemCatalogueTest : public EngineTest {
 protected:
  void TearDown() override {
    dic_.Destroy();
    MgrRc::GetInst()->RemoveGp(ItemDic::kGroup);
    EngineTest::TearDown();
  }
  // Only type, id and name are set; every other field keeps the ItemEntry default.
  static itemwrite::ItemEntry Entry(int type, int id, const char* name) {
    itemwrite::ItemEntry e;
    e.type = type;
    e.id = id;
    e.name = name;
    return e;
  }
  // Items of types 1, 12 and 14 at the ends of the ranges [2, 4] and [100, 101].
  static itemwrite::IniDoc Doc() {
    itemwrite::IniDoc doc;
    // The PC range is [2, 4] and the NPC range [100, 101]; Outside at id 5 and Gold at id 0 fall
    // outside both.
    itemwrite::AddItemPublic(doc, 2, 4, 100, 101, 0, 0);
    itemwrite::ItemEntry sword = Entry(1, 2, "Sword");
    sword.parm0 = 3;
    itemwrite::AddItem(doc, sword);
    itemwrite::AddItem(doc, Entry(1, 4, "Axe"));
    itemwrite::AddItem(doc, Entry(1, 5, "Outside"));  // beyond the range
    itemwrite::AddItem(doc, Entry(18, 101, "Relic"));
    itemwrite::AddItem(doc, Entry(14, 0, "Gold"));
    itemwrite::ItemEntry bag = Entry(12, 3, "Bag");
    bag.parm0 = 2;
    itemwrite::AddItem(doc, bag);
    // Rarity 1's section: a new item of rarity 1 takes RareValue 2 and LevelLimit 4 from it.
    doc.Add("Rare_1").Set("Value", 2).Set("Level", 4);
    return doc;
  }
  // The file is written under Rc/Locale but named to Create by its engine path with a leading
  // slash. The const_cast is needed because Create takes a char*.
  bool Create(const itemwrite::IniDoc& doc) {
    WriteEtx("Rc/Locale/ItemDesc0.ini", doc.Text());
    return dic_.Create(const_cast<char*>("/Rc/Locale/ItemDesc0.ini"));
  }
  ItemDic dic_;
};

// With PCItemIDBegin set to 0 the PC range becomes [0, 4], so five prototypes are built: Sword,
// Axe, Relic, Gold and Bag. Id 5, one past the end, gets none.
TEST_F(ItemCatalogueTest, PrototypesCoverBothRangesInclusive) {
  // Gold's id 0 lies outside both ranges: its prototype comes with id 0 only
  // when a range holds 0, so give it one here.
  itemwrite::IniDoc doc = Doc();
  doc.Add("Public").Set("PCItemIDBegin", 0);
  ASSERT_TRUE(Create(doc));
  EXPECT_NE(dic_.FindProto(1, 2), nullptr);
  EXPECT_NE(dic_.FindProto(1, 4), nullptr);
  EXPECT_EQ(dic_.FindProto(1, 5), nullptr);
  EXPECT_NE(dic_.FindProto(18, 101), nullptr);
  EXPECT_NE(dic_.FindProto(14, 0), nullptr);
  EXPECT_EQ(dic_.Count(), 5u);
}

// NewItem hands back a new copy that the caller owns, never the prototype itself. Rarity 1 brings
// in the Rare_1 values, and the Bag's parm0 of 2 gives it two inner places.
TEST_F(ItemCatalogueTest, NewItemsAreCopiesWithTheirRarity) {
  itemwrite::IniDoc doc = Doc();
  doc.Add("Public").Set("PCItemIDBegin", 0);
  ASSERT_TRUE(Create(doc));
  std::unique_ptr<ItemProto> sword(dic_.NewItem(1, 2, 1, 0));
  ASSERT_NE(sword, nullptr);
  EXPECT_NE(sword.get(), dic_.FindProto(1, 2));
  EXPECT_EQ(sword->GetName(), "Sword");
  EXPECT_EQ(sword->GetRareValue(), 2);
  EXPECT_EQ(sword->GetRareIden(), 0);
  EXPECT_EQ(sword->GetLevelLimit(), 4);
  // Id 5000 lies in neither range, yet money still comes from the Gold prototype, and the copy
  // carries 5000 as both its item id and its subtype.
  std::unique_ptr<ItemProto> gold(dic_.NewItem(14, 5000, 0, 1));
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->GetName(), "Gold");
  EXPECT_EQ(gold->GetItemID(), 5000);
  EXPECT_EQ(gold->GetSubType(), 5000u);
  std::unique_ptr<ItemProto> bag(dic_.NewItem(12, 3, 0, 1));
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->GetItemVec().size(), 2u);
  // An id outside the ranges and a type with no entries both yield null.
  EXPECT_EQ(dic_.NewItem(1, 5, 0, 1), nullptr);
  EXPECT_EQ(dic_.NewItem(7, 2, 0, 1), nullptr);
  // GetWeaponParm0 looks an id up among the weapons: the Sword gives its parm0 of 3, the Axe gives
  // the default 0, and id 9, which is not a weapon, gives -1.
  EXPECT_EQ(dic_.GetWeaponParm0(2), 3);
  EXPECT_EQ(dic_.GetWeaponParm0(4), 0);
  EXPECT_EQ(dic_.GetWeaponParm0(9), -1);
}

// The PC range runs backwards (4 to 2) and the NPC range has no end, so no prototype is built.
// Create still succeeds, but errors are reported.
TEST_F(ItemCatalogueTest, RangesThatAreMissingOrBackwardsBuildNothing) {
  itemwrite::IniDoc doc;
  doc.Add("Public").Set("PCItemIDBegin", 4).Set("PCItemIDEnd", 2).Set("NPCItemIDBegin", 100);  // no NPC end
  itemwrite::AddItem(doc, Entry(1, 3, "Sword"));
  itemwrite::AddItem(doc, Entry(1, 100, "Claw"));
  MarkErrors();
  ASSERT_TRUE(Create(doc));
  EXPECT_EQ(dic_.Count(), 0u);
  EXPECT_FALSE(NewErrors().empty());
}

// The ranges are cut to ids 0 through 65535, so Fist at 0 and Last at 65535 are both built and
// nothing else is.
TEST_F(ItemCatalogueTest, AbsurdRangesAreCutToTheIdSpace) {
  itemwrite::IniDoc doc;
  doc.Add("Public")
      .Set("PCItemIDBegin", -2000000000)
      .Set("PCItemIDEnd", 2)
      .Set("NPCItemIDBegin", 65530)
      .Set("NPCItemIDEnd", 2000000000);
  itemwrite::AddItem(doc, Entry(1, 0, "Fist"));
  itemwrite::AddItem(doc, Entry(1, 65535, "Last"));
  ASSERT_TRUE(Create(doc));
  EXPECT_EQ(dic_.Count(), 2u);
}

// A missing file fails, requests a quit and names the path in the error; a null path also fails.
// The last DrainQuit clears the second quit request.
TEST_F(ItemCatalogueTest, AMissingDescriptionIsACriticalError) {
  MarkErrors();
  EXPECT_FALSE(dic_.Create(const_cast<char*>("/Rc/Locale/Nothing.ini")));
  EXPECT_TRUE(DrainQuit());
  const auto errors = NewErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("ItemDic: cannot find /Rc/Locale/Nothing.ini"), std::string::npos);
  EXPECT_FALSE(dic_.Create(nullptr));
  DrainQuit();
}

// Loads the shipped demo catalogue and checks that each promised item has its prototype and name.
// The pouch has 16 inner places, and a healing potion stacks.
TEST_F(ItemCatalogueTest, TheDemoCatalogueLoadsWithEveryPromisedItem) {
  WritePlain("Rc/Locale/ItemDesc0.ini", ReadFileText(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Locale/ItemDesc0.ini"));
  ASSERT_TRUE(dic_.Create(const_cast<char*>("/Rc/Locale/ItemDesc0.ini")));
  const struct {
    u16 type, id;
    const char* name;
  } items[] = {{1, 0, "Bare Hand"}, {1, 1, "Short Sword"},     {2, 1, "Round Shield"}, {5, 1, "Chain Armour"},
               {0, 1, "Iron Helmet"}, {10, 1, "Healing Potion"}, {10, 2, "Mana Potion"},  {14, 0, "Gold"},
               {12, 1, "Pouch"},      {12, 2, "Backpack"},       {10, 100, "Wolf Pelt"},  {10, 101, "Old Bone"},
               {13, 1, "Healing Draught"}, {13, 2, "Mana Draught"}, {18, 1, "Elixir"}};
  for (const auto& it : items) {
    const ItemProto* proto = dic_.FindProto(it.type, it.id);
    ASSERT_NE(proto, nullptr) << it.name;
    EXPECT_EQ(proto->GetName(), it.name);
  }
  std::unique_ptr<ItemProto> pouch(dic_.NewItem(12, 1, 0, 1));
  EXPECT_EQ(pouch->GetItemVec().size(), 16u);
  std::unique_ptr<ItemProto> potion(dic_.NewItem(10, 1, 0, 1));
  EXPECT_TRUE(potion->IsDupItem());
}

// The cursor draws an item's detail picture whole (the icon it carries while
// dragged): in the demo that picture is the item's own, the same as its
// cell of the icon sheet the slots show, never the sheet itself.
TEST_F(ItemCatalogueTest, EachDemoItemsDetailPictureIsItsOwnIconCell) {
  WritePlain("Rc/Locale/ItemDesc0.ini", ReadFileText(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Locale/ItemDesc0.ini"));
  ASSERT_TRUE(dic_.Create(const_cast<char*>("/Rc/Locale/ItemDesc0.ini")));
  // The engine path already begins with a slash, so it is appended straight to the dist folder;
  // only the first level of the image is kept.
  auto decode = [](const std::string& enginePath, plat::gfxutil::Bitmap* out) {
    plat::gfxutil::Image image;
    std::string error;
    if (!plat::gfxutil::DecodeImageFile(std::string(OSTRAVEL_DIST_DIR) + enginePath, &image, &error)) return false;
    *out = image.levels[0];
    return true;
  };
  plat::gfxutil::Bitmap sheet;
  ASSERT_TRUE(decode("/Rc/Item/icons.png", &sheet));
  int checked = 0;
  for (const auto& [type, id] : std::vector<std::pair<u16, u16>>{
           {1, 1}, {2, 1}, {5, 1}, {0, 1}, {10, 1}, {10, 2}, {14, 0}, {12, 1}, {10, 100}, {10, 101}, {13, 1}, {18, 1}}) {
    std::unique_ptr<ItemProto> item(dic_.NewItem(type, id, 0, 1));
    ASSERT_NE(item, nullptr) << type << "/" << id;
    const std::string detail = item->GetDetailTexName();
    ASSERT_NE(detail, "/Rc/Item/icons.png") << item->GetName();
    plat::gfxutil::Bitmap own;
    ASSERT_TRUE(decode(detail, &own)) << item->GetName() << ": " << detail;
    ASSERT_EQ(own.width, 32u);
    ASSERT_EQ(own.height, 32u);
    // GetItfX and GetItfY give the top-left pixel of the item's 32 by 32 cell in the sheet, and
    // every pixel of the detail picture must match that cell.
    const auto left = static_cast<uint32_t>(item->GetItfX()), top = static_cast<uint32_t>(item->GetItfY());
    for (uint32_t y = 0; y < 32; ++y) {
      for (uint32_t x = 0; x < 32; ++x) {
        ASSERT_EQ(own.At(x, y), sheet.At(left + x, top + y)) << item->GetName() << " at " << x << "," << y;
      }
    }
    ++checked;
  }
  // The count shows that the loop reached all twelve items and did not stop early.
  EXPECT_EQ(checked, 12);
  // The bare hand is never carried: it has no picture.
  std::unique_ptr<ItemProto> hand(dic_.NewItem(1, 0, 0, 1));
  EXPECT_EQ(hand->GetDetailTexName(), "None");
}

}  // namespace
