// The demo character's belongings as Quorl's frame sees them against the
// demo game server: at entry the status brings the money and the inventory
// fills the bag and the worn sword; the shop's list arrives when it is asked
// for; the status window names its values. The bag and the status window are
// saved under build/inventory-snapshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntItem.h"
#include "Interface.h"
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

// The status window, opened with S after the entry, shows the character's
// values each beside its name, all inside the window's frame, and the damage
// of the worn sword once its details are in. Saved as demo_status.png.
TEST_F(DemoInventoryTest, TheStatusWindowNamesEveryValueInsideItsFrame) {
  EnterAsMirelle();
  L003_Map* play = Play();
  ASSERT_NE(play, nullptr);
  EntChar* own = play->GetMyChar();
  ASSERT_TRUE(RunUntil([&] {
    const EntItem* sword = own->GetEquip().FindItem(0, 8);
    return sword != nullptr && sword->GetTypeDice() != 0;
  }));
  Interface& ui = play->GetInterface();
  Dwarf_W* window = ui.Get_Wnd(1000);
  ASSERT_NE(window, nullptr);
  window->Set_Active(1);
  _PanelOpen context;
  context.pMyChar = own;
  play->GetStatusPanel().Open(reinterpret_cast<uintptr_t>(&context));
  Settle();
  const std::vector<u32> frame = Snapshot("demo_status");
  ASSERT_FALSE(frame.empty());

  EXPECT_EQ(std::string(ui.Get_Deco(1101)->GetText()), own->GetName());
  EXPECT_EQ(std::string(ui.Get_Deco(1102)->GetText()), own->GetClassName(own->GetStatus().byClass));
  EXPECT_NE(std::string(ui.Get_Deco(1102)->GetText()), "");
  unsigned low = 0, high = 0;
  ASSERT_EQ(std::sscanf(ui.Get_Deco(1156)->GetText(), "%u ~ %u", &low, &high), 2) << ui.Get_Deco(1156)->GetText();
  EXPECT_LE(low, high) << "the sword's dice are in";
  u32 dmgLow = 0, dmgHigh = 0;
  ASSERT_NE(own->GetDamageRange(&dmgLow, &dmgHigh), nullptr);
  EXPECT_EQ(low, dmgLow);
  EXPECT_EQ(high, dmgHigh);

  constexpr int kLineHeight = 16;
  for (const auto& element : window->GetDecos()) {
    const u32 id = element->Get_ID();
    EXPECT_GE(element->GetX(), 0) << id;
    EXPECT_LE(element->GetY() + std::max<int>(element->GetHeight(), kLineHeight), window->GetHeight()) << id;
    EXPECT_LE(element->GetX() + element->GetWidth(), window->GetWidth()) << id;
    const bool isValue = id >= 1101 && id <= 1197 && id != 1103 && (id < 1191 || id > 1194);
    if (!isValue) continue;
    bool named = false;
    for (const auto& other : window->GetDecos()) {
      named |= other->GetY() == element->GetY() && other->GetX() < element->GetX() &&
               other->GetText()[0] != '\0' && (other->Get_ID() < 1101 || other->Get_ID() > 1197);
    }
    EXPECT_TRUE(named) << "element " << id << " has a name beside it";
  }
}
