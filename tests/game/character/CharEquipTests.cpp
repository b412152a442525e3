// Character equipment: worn positions, wearing and taking off each item
// type, shared positions and look items owned once, bags of stacks with
// their counts conserved, and the weapon's skeleton set.
#include <gtest/gtest.h>

#include <memory>

#include "CharTestSupport.h"
#include "ConfigTestSupport.h"
#include "EntItem.h"
#include "ItemWriters.h"
#include "MgrRc.h"
#include "character/CharEquip.h"
#include "catalogue/ItemDic.h"

namespace {

class CharEquipTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    itemwrite::IniDoc doc;
    itemwrite::AddItemPublic(doc, 0, 9, 100, 101, 0, 0);
    struct Row { int type, id, imp, dup, parm0; };
    const Row rows[] = {{0, 1, -1, 0, 0},  {1, 0, 0, 0, 0},   {1, 2, -1, 0, 3},  {1, 3, 1, 0, 2},  {2, 1, -1, 0, 0},
                        {3, 1, 0, 0, 0},   {4, 1, 0, 0, 0},   {4, 2, 0, 0, 0},   {5, 1, -1, 0, 0}, {6, 1, 0, 0, 0},
                        {6, 2, 0, 0, 0},   {7, 1, -1, 0, 0},  {8, 1, -1, 0, 0},  {9, 1, -1, 0, 0}, {11, 1, -1, 0, 0},
                        {15, 1, 0, 0, 0},  {10, 1, -1, 5, 0}, {12, 1, -1, 0, 12}, {12, 2, -1, 0, 2}, {13, 1, -1, 0, 0}};
    for (const Row& r : rows) {
      itemwrite::ItemEntry e;
      e.type = r.type;
      e.id = r.id;
      e.name = "Item";
      e.impType = r.imp;
      e.enableDup = r.dup;
      e.parm0 = r.parm0;
      itemwrite::AddItem(doc, e);
    }
    WriteEtx("Rc/Locale/ItemDesc0.ini", doc.Text());
    ASSERT_TRUE(dic.Create(const_cast<char*>("/Rc/Locale/ItemDesc0.ini")));
    equip = std::make_unique<CharEquip>(&ch);
    equip->Init(&dic, nullptr, nullptr);
  }
  void TearDown() override {
    equip.reset();
    dic.Destroy();
    MgrRc::GetInst()->RemoveGp(ItemDic::kGroup);
    EngineTest::TearDown();
  }
  std::unique_ptr<EntItem> Make(u16 type, u16 id) { return std::unique_ptr<EntItem>(dic.NewItem(type, id, 0, 1)); }
  static u32 CountOf(const EntItem* bag, u16 type) {
    u32 n = 0;
    for (EntItem* item : bag->GetItemVec()) n += item != nullptr && item->GetItemType() == type ? item->GetDupNum() : 0;
    return n;
  }

  ItemDic dic;
  TestChar ch;
  std::unique_ptr<CharEquip> equip;
};

TEST_F(CharEquipTest, WornPositionsOfEveryType) {
  const u16 want[19] = {4, 8, 7, 9, 1, 1, 2, 2, 3, 0, 9, 5, 9, 9, 9, 9, 9, 9, 9};
  for (u16 type = 0; type < 19; ++type) EXPECT_EQ(CharEquip::WornPosition(type), want[type]) << type;
}

TEST_F(CharEquipTest, EachWornTypeComesAndGoes) {
  const u16 types[] = {0, 2, 5, 7, 8, 9, 11};
  for (u16 type : types) {
    EntItem* worn = equip->NewItem(0, type, 1, 40 + type, 0, 1);
    ASSERT_NE(worn, nullptr) << type;
    EXPECT_EQ(equip->GetWorn(type), worn) << type;
    EXPECT_EQ(equip->FindItem(0, CharEquip::WornPosition(type)), worn);
    std::unique_ptr<EntItem> taken = equip->TakeItem(0, type, 1, 40 + type, 0);
    EXPECT_EQ(taken.get(), worn);
    EXPECT_EQ(equip->GetWorn(type), nullptr) << type;
  }
  EXPECT_EQ(equip->NewItem(0, 0, 0, 1, 0, 1), nullptr);   // id 0
  EXPECT_EQ(equip->NewItem(0, 0, 77, 1, 0, 1), nullptr);  // no prototype
}

TEST_F(CharEquipTest, AWeaponSetsTheSkeletonAndFallsBackToTheBareHand) {
  EntItem* hand = equip->SetDefaultLook(3, 0);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(equip->GetWeapon(), hand);
  EntItem* sword = equip->NewItem(0, 1, 2, 1, 0, 1);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(equip->GetWeapon(), sword);
  EXPECT_EQ(ch.ani.GetBoneChoice(), 3);
  std::unique_ptr<EntItem> taken = equip->TakeItemAt(0, CharEquip::WornPosition(1), 0);
  EXPECT_EQ(taken.get(), sword);
  EXPECT_EQ(equip->GetWeapon(), hand);
  EXPECT_EQ(ch.ani.GetBoneChoice(), 0);
  // A weapon that is a look of its own becomes the fallback while worn; once
  // it leaves the bag (and may be deleted) the bare hand shows again.
  EntItem* imp = equip->NewItem(0, 1, 3, 2, 0, 1);
  ASSERT_NE(imp, nullptr);
  EntItem* sword2 = equip->NewItem(0, 1, 2, 3, 0, 1);  // replaces (and frees) the fallback in its position
  ASSERT_NE(sword2, nullptr);
  std::unique_ptr<EntItem> off = equip->TakeItem(0, 1, 2, 3, 0);
  EXPECT_EQ(equip->GetWeapon(), hand);
}

TEST_F(CharEquipTest, SharedPositionsForgetTheReplacedItem) {
  struct Row { u16 first, second; };
  const Row rows[] = {{6, 7}, {7, 6}, {4, 5}, {5, 4}, {3, 13}, {13, 3}};
  for (const Row& row : rows) {
    EntItem* first = equip->NewItem(0, row.first, 1, 1, 0, 1);
    ASSERT_NE(first, nullptr);
    EntItem* second = equip->NewItem(0, row.second, 1, 2, 0, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(equip->GetWorn(row.first), first) << row.first << " after " << row.second;
    EXPECT_EQ(equip->FindItem(0, CharEquip::WornPosition(row.first)), second);
    std::unique_ptr<EntItem> taken = equip->TakeItemAt(0, CharEquip::WornPosition(row.first), 0);
    EXPECT_EQ(taken.get(), second);
  }
}

TEST_F(CharEquipTest, LookItemsAreOwnedOnce) {
  EntItem* skinLook = equip->SetDefaultLook(0, 1);
  ASSERT_NE(skinLook, nullptr);
  EXPECT_EQ(equip->GetLook(4), skinLook);
  EXPECT_EQ(equip->SetDefaultLook(0, 2), skinLook);  // occupied: the id is ignored
  EntItem* eyes = equip->SetDefaultLook(1, 1);
  EXPECT_EQ(equip->GetLook(6), eyes);
  // A texture item worn from bag 0 is the look while the bag owns it.
  EntItem* worn = equip->NewItem(0, 4, 2, 9, 0, 1);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(equip->GetLook(4), worn);
  std::unique_ptr<EntItem> taken = equip->TakeItem(0, 4, 2, 9, 0);
  EXPECT_EQ(taken.get(), worn);
  EXPECT_EQ(equip->GetLook(4), skinLook);
  // Worn again and left in the bag: the destructor frees each item once.
  ASSERT_NE(equip->NewItem(0, 15, 1, 3, 0, 1), nullptr);
  ASSERT_NE(equip->NewItem(0, 3, 1, 4, 0, 1), nullptr);
  equip->ClearDefaultLook(1);
  EXPECT_EQ(equip->GetLook(6), nullptr);
  // Items without a look of their own are no default look.
  EXPECT_EQ(equip->SetDefaultLook(1, 99), nullptr);
}

TEST_F(CharEquipTest, StacksSplitAndMergeWithCountsConserved) {
  ASSERT_NE(equip->CreateBagAt(1, 12, 1), nullptr);
  std::unique_ptr<EntItem> potion = Make(10, 1);
  potion->SetDupNum(5);
  EntItem* stack = equip->AddItem(1, potion);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(potion, nullptr);
  EntItem* rest = nullptr;
  std::unique_ptr<EntItem> two = equip->TakeItem(1, 10, 1, 0, 2, &rest);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->GetDupNum(), 2);
  EXPECT_EQ(rest, stack);
  EXPECT_EQ(stack->GetDupNum(), 3);
  // Asking for more than the stack holds takes the stack, never a copy.
  std::unique_ptr<EntItem> all = equip->TakeItem(1, 10, 1, 0, 9, &rest);
  EXPECT_EQ(all.get(), stack);
  EXPECT_EQ(rest, nullptr);
  EXPECT_EQ(CountOf(equip->GetBag(1), 10), 0u);
  // Merging: the part goes back onto a stack that is not full.
  all->SetDupNum(4);
  ASSERT_EQ(equip->AddItem(1, all), stack);
  std::unique_ptr<EntItem> one = Make(10, 1);
  EXPECT_EQ(equip->AddItem(1, one), stack);
  EXPECT_EQ(one, nullptr);  // merged and freed
  EXPECT_EQ(stack->GetDupNum(), 5);
  std::unique_ptr<EntItem> another = Make(10, 1);
  EntItem* added = equip->AddItem(1, another);  // all stacks full: a new entry
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, stack);
  EXPECT_EQ(CountOf(equip->GetBag(1), 10), 6u);
}

TEST_F(CharEquipTest, FullBagsBadBagsAndOccupiedSlotsKeepTheItem) {
  ASSERT_NE(equip->CreateBagAt(2, 12, 2), nullptr);  // two slots
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<EntItem> item = Make(13, 1);
    ASSERT_NE(equip->AddItem(2, item), nullptr);
  }
  std::unique_ptr<EntItem> extra = Make(13, 1);
  EXPECT_EQ(equip->AddItem(2, extra), nullptr);
  EXPECT_NE(extra, nullptr);
  EXPECT_EQ(equip->InsertItem(2, 0, extra), nullptr);  // slot taken
  EXPECT_NE(extra, nullptr);
  EXPECT_EQ(equip->AddItem(4, extra), nullptr);
  EXPECT_EQ(equip->InsertItem(200, 0, extra), nullptr);
  EXPECT_EQ(equip->CreateBagAt(4, 12, 1), nullptr);
  EXPECT_NE(extra, nullptr);
  EXPECT_EQ(equip->GetBag(4), nullptr);
  EXPECT_EQ(equip->CountUsedBags(), 1u);
  // A missing bag is made on demand.
  EXPECT_NE(equip->AddItem(3, extra), nullptr);
  EXPECT_EQ(equip->CountUsedBags(), 2u);
  EXPECT_EQ(equip->TakeItemAt(3, 40, 0), nullptr);
  EXPECT_EQ(equip->TakeItemByIndex(1, 5, 0), nullptr);
}

TEST_F(CharEquipTest, BagsFillTheFirstEmptySlot) {
  EXPECT_NE(equip->CreateBagAt(0, 12, 1), nullptr);
  EntItem* b1 = equip->CreateBag(12, 1);
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(b1->GetBagNumber(), 1);
  EXPECT_NE(equip->CreateBag(12, 1), nullptr);
  EXPECT_NE(equip->CreateBag(12, 1), nullptr);
  EXPECT_EQ(equip->CreateBag(12, 1), nullptr);
}

}  // namespace
