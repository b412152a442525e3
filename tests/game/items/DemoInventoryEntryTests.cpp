// The demo character's belongings as Quorl's frame sees them against the
// demo game server: at entry the status brings the money and the inventory
// fills the bag and the worn sword; the shop's list arrives when it is asked
// for. The bag is saved as build/inventory-snapshots/demo_bag.png.
#include <gtest/gtest.h>

#include "Dwarf_W.h"
#include "PlayEntryFixture.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"

class DemoInventoryTest : public PlayEntryFixture {};

TEST_F(DemoInventoryTest, EntryBringsTheMoneyTheBagAndTheShop) {
  EnterAsMirelle();
  L003_Map* play = Play();
  ASSERT_NE(play, nullptr);
  EntChar* own = play->GetMyChar();
  ASSERT_TRUE(RunUntil([&] { return own->GetEquip().FindItem(1, 4) != nullptr && own->GetStatus().GetMoney() == 1000; }));
  CharEquip& equip = own->GetEquip();
  ASSERT_NE(equip.FindItem(0, 8), nullptr) << "the sword is worn";
  EXPECT_EQ(equip.FindItem(0, 8)->GetItemType(), 1);
  ASSERT_NE(equip.FindItem(1, 0), nullptr);
  EXPECT_EQ(equip.FindItem(1, 0)->GetDupNum(), 5) << "healing draughts";
  EXPECT_EQ(play->GetBagPanel().GetMoney(), 1000u);
  // The details arrive for each item.
  EXPECT_TRUE(RunUntil([&] { return equip.FindItem(0, 8)->GetDefense() == 8; }));

  play->GetInterface().Get_Wnd(2000)->Set_Active(1);
  Settle();
  const std::vector<u32> bag = Snapshot("demo_bag");
  ASSERT_FALSE(bag.empty());

  // Shop 1: the list and a purchase with the server's money.
  _PanelOpen context;
  context.pMyChar = own;
  context.pValue = reinterpret_cast<void*>(static_cast<uintptr_t>(1));
  play->GetShopPanel().Open(reinterpret_cast<uintptr_t>(&context));
  SendTradeShopItemList(1);
  ASSERT_TRUE(RunUntil([&] { return play->GetShopPanel().GetItemCount() == 7; }));
  SendTradeBuyShopItem(1, 0);
  ASSERT_TRUE(RunUntil([&] { return own->GetStatus().GetMoney() == 980; }));
  EXPECT_EQ(equip.FindItem(1, 0)->GetDupNum(), 6) << "the bought draught joins the stack";
}
