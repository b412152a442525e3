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
  // Bright pixels of the 32 by 32 item slot at (x, y): an icon has many,
  // an empty slot's dark picture none.
  static size_t Bright(const std::vector<u32>& frame, u32 x, u32 y) {
    size_t bright = 0;
    for (u32 row = y; row < y + 32; ++row) {
      for (u32 col = x; col < x + 32; ++col) {
        const u32 pixel = frame[static_cast<size_t>(row) * kWidth + col];
        bright += ((pixel >> 16) & 0xFF) > 0x60 || ((pixel >> 8) & 0xFF) > 0x60 || (pixel & 0xFF) > 0x60;
      }
    }
    return bright;
  }
  static void ExpectIconAt(const std::vector<u32>& frame, u32 x, u32 y, bool icon) {
    if (icon) {
      EXPECT_GT(Bright(frame, x, y), 40u) << "an icon at " << x << "," << y;
    } else {
      EXPECT_EQ(Bright(frame, x, y), 0u) << "an empty slot at " << x << "," << y;
    }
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
  // Four places in a row of four filled; the second row empty.
  for (u32 i = 0; i < 4; ++i) ExpectIconAt(frame, 314 + 46 * i, 156, true);
  ExpectIconAt(frame, 314, 196, false);
}

TEST_F(LootSnapshotTest, TheBankShowsItsItemsAndMoney) {
  BankList(0, 4500, {{0, 1, kKindArmour, kArmour, 0, 1}, {1, 1, kKindHelmet, kHelmet, 0, 1},
                     {9, 1, kKindSword, kSword, 0, 1}, {10, 1, kKindPelt, kPelt, 0, 1}});
  const std::vector<u32> frame = Snapshot("bank-window");
  ASSERT_FALSE(frame.empty());
  // Window 12000 at (210, 60), 300 by 320, left of the bag it opens with.
  ExpectWindowDrawn(frame, {210, 60, 510, 380});
  ExpectIconAt(frame, 222, 92, true);
  ExpectIconAt(frame, 292, 92, false);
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
  ExpectIconAt(frame, 264, 128, true);
  ExpectIconAt(frame, 352, 128, false);
}

}  // namespace
