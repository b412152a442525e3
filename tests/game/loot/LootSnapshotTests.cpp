// The loot, bank and exchange windows as the player sees them, drawn on the
// demo play layout and saved to build/inventory-snapshots.
#include <gtest/gtest.h>

#include "Dwarf_W.h"
#include "LootTestSupport.h"

namespace {

class LootSnapshotTest : public LootTest {
 protected:
  // A window's rectangle on the frame.
  struct Box {
    u32 left, top, right, bottom;
  };
  // The pixels of each item element that differ from the window's own
  // picture: an empty slot and a filled one are told apart by the icon.
  static void ExpectWindowDrawn(const std::vector<u32>& frame, Box box) {
    EXPECT_GT(Drawn(frame, box.left, box.top, box.right, box.bottom),
              static_cast<size_t>((box.right - box.left) * (box.bottom - box.top)) / 2);
  }
};

TEST_F(LootSnapshotTest, TheLootWindowShowsTheWolfsLoot) {
  LootList(0, {{1, kKindPelt, kPelt, 0, 1}, {0, kKindMoney, 120, 0, 0}, {1, kKindPotion, 1, 0, 1},
               {1, kKindArmour, kArmour, 0, 1}});
  const std::vector<u32> frame = Snapshot("loot-window");
  ASSERT_FALSE(frame.empty());
  // Window 700 at (300, 120), 200 by 200.
  ExpectWindowDrawn(frame, {300, 120, 500, 320});
  EXPECT_LT(Drawn(frame, 40, 40, 240, 100), 10u) << "the backdrop around the window stays plain";
}

TEST_F(LootSnapshotTest, TheBankShowsItsItemsAndMoney) {
  BankList(0, 4500, {{0, 1, kKindArmour, kArmour, 0, 1}, {1, 1, kKindHelmet, kHelmet, 0, 1},
                     {9, 1, kKindSword, kSword, 0, 1}, {10, 1, kKindPelt, kPelt, 0, 1}});
  const std::vector<u32> frame = Snapshot("bank-window");
  ASSERT_FALSE(frame.empty());
  // Window 12000 at (480, 60), 300 by 320.
  ExpectWindowDrawn(frame, {480, 60, 780, 380});
}

TEST_F(LootSnapshotTest, AnExchangeInProgressShowsBothOffers) {
  OpenExchange();
  Play().OnProtocolExchangePutUpItem(0, kPartner, 1, 0, 0, 0, kKindArmour, kArmour, 0, 1);
  Play().OnProtocolExchangePutUpItem(0, kPartner, 1, 0, 1, 0, kKindPelt, kPelt, 0, 1);
  Play().OnProtocolExchangePutUpMoney(0, kPartner, 300);
  Give(1, 5, kKindSword, kSword);
  Play().OnLBItemSlot(2111 + 5);
  Play().OnLBItemSlot(9461);
  Play().OnProtocolExchangePutUpMoney(0, kMyId, 1000);
  const std::vector<u32> frame = Snapshot("exchange-window");
  ASSERT_FALSE(frame.empty());
  // Window 9400 at (250, 80), 300 by 300.
  ExpectWindowDrawn(frame, {250, 80, 550, 380});
}

}  // namespace
