// The loot window: twelve places owned by the panel, indices from the wire
// checked, lookups by kind and number (money by kind alone), and pick-ups
// that hand the item over.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "ItemPanelTestSupport.h"
#include "panel/ItemSlots.h"
#include "panel/LootPanel.h"

namespace item_panels {
namespace {

class LootPanelTest : public ItemPanelTest {
 protected:
  void SetUp() override {
    ItemPanelTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(loot_.Create(&ui_));
  }

  LootPanel loot_;
};

TEST_F(LootPanelTest, EachPlaceShowsItsItemAndTheItemLearnsItsPlace) {
  for (u32 i = 0; i < LootPanel::kSlots; ++i) {
    std::unique_ptr<EntItem> item = Make(i % 2 == 0 ? kPotion : kScroll);
    EntItem* raw = item.get();
    ASSERT_EQ(loot_.SetItem(i, item), raw) << i;
    EXPECT_EQ(raw->GetSlotIndex(), i);
    EXPECT_EQ(Shown(LootPanel::kFirstElement + i), raw);
    EXPECT_EQ(loot_.FindItemAt(i), raw);
  }
  loot_.Reset();
  for (u32 i = 0; i < LootPanel::kSlots; ++i) {
    EXPECT_EQ(Shown(LootPanel::kFirstElement + i), nullptr) << i;
    EXPECT_EQ(loot_.FindItemAt(i), nullptr) << i;
  }
}

TEST_F(LootPanelTest, IndicesPastTheTwelvePlacesAndTakenPlacesHandTheItemBack) {
  // Elements past the loot window's belong to other windows.
  const u32 firstForeign = LootPanel::kFirstElement + LootPanel::kSlots;
  const EntItem* foreignBefore = Shown(firstForeign);
  for (u32 index : {12u, 13u, 100u, 254u, 255u}) {
    std::unique_ptr<EntItem> item = Make(kPotion);
    EntItem* raw = item.get();
    EXPECT_EQ(loot_.SetItem(index, item), nullptr) << index;
    EXPECT_EQ(item.get(), raw) << index;
    EXPECT_EQ(loot_.FindItemAt(index), nullptr);
  }
  EXPECT_EQ(Shown(firstForeign), foreignBefore);
  std::unique_ptr<EntItem> first = Make(kSword), second = Make(kShield);
  ASSERT_NE(loot_.SetItem(3, first), nullptr);
  EXPECT_EQ(loot_.SetItem(3, second), nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(loot_.FindItemAt(3)->GetItemType(), kSword.type);
}

TEST_F(LootPanelTest, LookupsMatchKindAndNumberAndMoneyByKindAlone) {
  std::unique_ptr<EntItem> gold = Make(kGold), potion = Make(kPotion), sword = Make(kSword);
  gold->SetItemID(250);  // the amount
  EntItem* goldAt = loot_.SetItem(2, gold);
  EntItem* potionAt = loot_.SetItem(5, potion);
  EntItem* swordAt = loot_.SetItem(7, sword);
  const struct {
    ItemId asked;
    EntItem* found;
    u32 element;
  } kLookups[] = {{{14, 999}, goldAt, 0},     {{14, 250}, goldAt, 713}, {kPotion, potionAt, 716},
                  {kSword, swordAt, 718},      {{1, 2}, nullptr, 0},     {{10, 250}, nullptr, 0}};
  for (const auto& c : kLookups) {
    EXPECT_EQ(loot_.FindItem(c.asked.type, c.asked.id), c.found) << c.asked.type << "/" << c.asked.id;
    const Dwarf_T* element = loot_.FindElement(c.asked.type, c.asked.id);
    EXPECT_EQ(element != nullptr ? element->Get_ID() : 0u, c.element) << c.asked.type << "/" << c.asked.id;
  }
}

TEST_F(LootPanelTest, APickedUpItemIsHandedOverAndTheRestStays) {
  std::unique_ptr<EntItem> potion = Make(kPotion), sword = Make(kSword);
  EntItem* potionAt = loot_.SetItem(0, potion);
  EntItem* swordAt = loot_.SetItem(1, sword);
  // The reply names the item by kind and number: any item of that kind and number will do.
  std::unique_ptr<EntItem> named = Make(kSword);
  std::unique_ptr<EntItem> picked = loot_.RemoveItem(named.get());
  EXPECT_EQ(picked.get(), swordAt);
  EXPECT_EQ(Shown(712), nullptr);
  EXPECT_EQ(loot_.FindItemAt(1), nullptr);
  EXPECT_EQ(loot_.FindItemAt(0), potionAt);
  EXPECT_EQ(loot_.RemoveItem(named.get()), nullptr);
  EXPECT_EQ(loot_.RemoveItem(nullptr), nullptr);

  ui_.Get_Deco(711)->Set_Color(item_slots::kSelectedColour);
  loot_.ClearColours();
  EXPECT_EQ(Colour(711), item_slots::kNormalColour);

  loot_.SetNpcKey(0x00120304);
  EXPECT_EQ(loot_.GetNpcKey(), 0x00120304u);
  // A new play starts with no loot; what was left goes.
  ASSERT_TRUE(loot_.Create(&ui_));
  EXPECT_EQ(loot_.FindItemAt(0), nullptr);
  EXPECT_EQ(loot_.GetNpcKey(), 0u);
}

}  // namespace
}  // namespace item_panels
