// The quick item slots: the panel owns the item it is given, counts the
// pieces of its kind and number in the bag and follows pieces coming and
// going; slots outside 811-813 take nothing and keep nothing.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "MagicPanelsTestSupport.h"
#include "panel/QuickSlotPanel.h"

namespace {

using namespace magic_test;

constexpr u16 kPotionKind = 13;
constexpr u16 kHealing = 1;
constexpr u16 kMana = 2;

class QuickItemSlotTest : public MagicPanelTest {
 protected:
  void SetUp() override {
    MagicPanelTest::SetUp();
    if (HasFatalFailure()) return;
    slots_.Create(&ui_);
  }
  void TearDown() override {
    slots_.Destroy();
    for (u32 id = 2111; id <= 2126; ++id) Deco(id)->Clr_Item();
    bag_.clear();
    MagicPanelTest::TearDown();
  }
  // A stack shown in a bag slot (the bag keeps it).
  void PutInBag(u32 slot, u16 kind, u16 number, u16 count) {
    bag_.push_back(MakeItem(kind, number, count));
    Deco(slot)->Set_Item(bag_.back().get());
  }
  const ISlotItem* Shown(u32 id) const { return Deco(id)->Get_Item(); }

  QuickSlotPanel slots_;
  std::vector<std::unique_ptr<EntItem>> bag_;
};

TEST_F(QuickItemSlotTest, AnItemCountsTheBagsStacksOfItsKindAndNumberPlusOne) {
  PutInBag(2111, kPotionKind, kHealing, 3);
  PutInBag(2118, kPotionKind, kHealing, 2);
  PutInBag(2126, kPotionKind, kHealing, 1);  // the last bag slot counts too
  PutInBag(2112, kPotionKind, kMana, 4);     // another number
  PutInBag(2113, 10, kHealing, 5);           // another kind
  std::unique_ptr<EntItem> potion = MakeItem(kPotionKind, kHealing, 0);
  EntItem* given = potion.get();
  slots_.SetItemSlot(812, std::move(potion));
  EXPECT_EQ(slots_.GetItemSlot(812), given);
  EXPECT_EQ(Shown(812), given);
  EXPECT_EQ(slots_.GetItemCount(812), 7u);
  EXPECT_EQ(given->GetDupNum(), 7);
  EXPECT_EQ(slots_.GetItemCount(811), 0u);
}

TEST_F(QuickItemSlotTest, TheLastStackDraggedFromTheBagCountsOne) {
  slots_.SetItemSlot(811, MakeItem(kPotionKind, kMana, 0));
  EXPECT_EQ(slots_.GetItemCount(811), 1u);
  EXPECT_EQ(slots_.GetItemSlot(811)->GetDupNum(), 1);
}

TEST_F(QuickItemSlotTest, PiecesComingAndGoingAreCountedAndTheLastOneEmptiesTheSlot) {
  PutInBag(2111, kPotionKind, kHealing, 1);
  slots_.SetItemSlot(811, MakeItem(kPotionKind, kHealing, 0));
  slots_.SetItemSlot(813, MakeItem(kPotionKind, kHealing, 0));  // the same item twice
  slots_.SetItemSlot(812, MakeItem(kPotionKind, kMana, 0));
  slots_.OnItemAdded(kPotionKind, kHealing);
  slots_.OnItemAdded(10, kHealing);  // another kind: no slot
  EXPECT_EQ(slots_.GetItemCount(811), 3u);
  EXPECT_EQ(slots_.GetItemCount(813), 3u);
  EXPECT_EQ(slots_.GetItemSlot(813)->GetDupNum(), 3);
  EXPECT_EQ(slots_.GetItemCount(812), 1u);
  for (int i = 0; i < 2; ++i) slots_.OnItemRemoved(kPotionKind, kHealing);
  EXPECT_EQ(slots_.GetItemCount(811), 1u);
  EXPECT_EQ(slots_.GetItemSlot(811)->GetDupNum(), 1);
  slots_.OnItemRemoved(kPotionKind, kHealing);
  for (u32 id : {811u, 813u}) {
    EXPECT_EQ(slots_.GetItemSlot(id), nullptr) << id;
    EXPECT_EQ(Shown(id), nullptr) << id;
    EXPECT_EQ(slots_.GetItemCount(id), 0u) << id;
  }
  slots_.OnItemRemoved(kPotionKind, kHealing);  // nothing left to count down
  EXPECT_EQ(slots_.GetItemCount(812), 1u);
  ASSERT_NE(Shown(812), nullptr);
}

TEST_F(QuickItemSlotTest, ThePanelFreesTheItemsItIsGivenExactlyWhenTheyLeave) {
  bool first = false, second = false, refused = false;
  slots_.SetItemSlot(811, std::make_unique<WatchedItem>(&first));
  slots_.SetItemSlot(811, std::make_unique<WatchedItem>(&second));
  EXPECT_TRUE(first) << "the item it replaces is freed";
  EXPECT_FALSE(second);
  // Outside 811-813 the item is freed at once and no slot changes.
  const ISlotItem* before = Shown(811);
  for (u32 element : {0u, 810u, 814u, 911u, 2111u, 0xFFFFFFFFu}) {
    refused = false;
    slots_.SetItemSlot(element, std::make_unique<WatchedItem>(&refused));
    EXPECT_TRUE(refused) << element;
    EXPECT_EQ(slots_.GetItemSlot(element), nullptr) << element;
  }
  EXPECT_EQ(Shown(811), before);
  EXPECT_EQ(Shown(2111), nullptr);
  // A null item empties the slot and frees its item.
  slots_.SetItemSlot(811, nullptr);
  EXPECT_TRUE(second);
  EXPECT_EQ(Shown(811), nullptr);
  EXPECT_EQ(slots_.GetItemCount(811), 0u);
  // Destroy empties the elements and frees what is left.
  bool last = false;
  slots_.SetItemSlot(813, std::make_unique<WatchedItem>(&last));
  slots_.Destroy();
  EXPECT_TRUE(last);
  EXPECT_EQ(Shown(813), nullptr);
  EXPECT_EQ(slots_.GetItemSlot(813), nullptr);
}

TEST_F(QuickItemSlotTest, AnItemPanelWithoutItsElementsStillKeepsAndCountsItsItems) {
  QuickSlotPanel detached;
  detached.Create(nullptr);
  detached.SetItemSlot(812, MakeItem(kPotionKind, kHealing, 0));
  detached.OnItemAdded(kPotionKind, kHealing);
  EXPECT_EQ(detached.GetItemCount(812), 2u);
  detached.Destroy();
  EXPECT_EQ(detached.GetItemSlot(812), nullptr);
}

}  // namespace
