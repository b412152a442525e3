// The shop: its items by page and owned by the panel, the tint of what the
// player cannot afford, selection, and the buy and sell requests on the
// wire (the bag sold from is the one shown), one at a time.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "FakeGameServer.h"
#include "ItemPanelTestSupport.h"
#include "corvant/Corvant.h"
#include "panel/ItemSlots.h"
#include "panel/ShopPanel.h"

namespace item_panels {
namespace {

using item_slots::kNormalColour;
using item_slots::kSelectedColour;
using item_slots::kUnaffordableColour;
using peers::Wire;

// The fixture holds a created shop panel and a character with 100 money. Tests that connect to a
// fake server set connected_, so TearDown sends the close first.
class ShopPanelTest : public ItemPanelTest {
 protected:
  void SetUp() override {
    ItemPanelTest::SetUp();
    if (HasFatalFailure()) return;
    _PanelDesc desc;
    desc.pInterface = &ui_;
    ASSERT_TRUE(shop_.Create(&desc));
    me_ = MakeCharacter();
    me_->GetStatus().SetMoney(100);
  }
  void TearDown() override {
    // The order matters: close the connection, close the shop, then drop the character the shop
    // was opened with, and only then run the base teardown.
    if (connected_) SendClose();
    shop_.Close();
    me_.reset();
    ItemPanelTest::TearDown();
  }
  void OpenShop(u32 shopId) {
    _PanelOpen context;
    context.pMyChar = me_.get();
    // The shop id travels through pValue as an integer held in a pointer. Open receives the
    // address of the stack-held context.
    context.pValue = reinterpret_cast<void*>(static_cast<uintptr_t>(shopId));
    shop_.Open(reinterpret_cast<uintptr_t>(&context));
  }
  void Stock(std::initializer_list<u16> prices) {
    // Each price becomes one potion, added to the shop's list in the order given.
    for (u16 price : prices) shop_.AddItem(Make(kPotion, price));
  }
  void Connect(peers::FakeGameServer& server) {
    // The server must be listening before the client connects to its port on the loopback address.
    // InitDll and Connect both report success as 1.
    ASSERT_TRUE(server.Start());
    ASSERT_EQ(InitDll(), 1);
    ASSERT_EQ(::Connect(nullptr, "127.0.0.1", server.port()), 1);
    connected_ = true;
  }

  ShopPanel shop_;
  std::unique_ptr<EntChar> me_;
  bool connected_ = false;
};

TEST_F(ShopPanelTest, OpeningShowsTheCarriedBagsTheMoneyAndTheShopWindow) {
  std::unique_ptr<EntItem> potion = Make(kPotion);
  EntItem* carried = me_->GetEquip().InsertItem(1, 2, potion);
  ASSERT_NE(carried, nullptr);
  ui_.Get_Wnd(ShopPanel::kWindow)->Set_Active(0);
  OpenShop(17);
  EXPECT_TRUE(shop_.IsOpen());
  EXPECT_TRUE(ui_.Get_Wnd(ShopPanel::kWindow)->IsActive());
  EXPECT_EQ(shop_.GetShopId(), 17u);
  EXPECT_EQ(shop_.GetPage(), 0u);
  // The bag tabs show bags 1 and 2 created by MakeCharacter. There is no third bag, so the third
  // tab is empty.
  EXPECT_EQ(Shown(ShopPanel::kFirstBagTab), me_->GetEquip().GetBag(1));
  EXPECT_EQ(Shown(ShopPanel::kFirstBagTab + 1), me_->GetEquip().GetBag(2));
  EXPECT_EQ(Shown(ShopPanel::kFirstBagTab + 2), nullptr);
  // Bag 1, position 2, shows at kFirstBagSlot + 2.
  EXPECT_EQ(Shown(ShopPanel::kFirstBagSlot + 2), carried);
  EXPECT_EQ(Text(ShopPanel::kMoney), "100");
  // The inventory's own elements are not the shop's.
  EXPECT_EQ(Shown(2113), nullptr);
  // A second opening while open changes nothing.
  OpenShop(99);
  EXPECT_EQ(shop_.GetShopId(), 17u);
}

TEST_F(ShopPanelTest, TwentyItemsAPageAndTheRestWaitsInTheList) {
  OpenShop(3);
  // Twenty-five wares priced 10 to 34 are added one at a time.
  for (u16 i = 0; i < 25; ++i) Stock({static_cast<u16>(10 + i)});
  EXPECT_EQ(shop_.GetItemCount(), 25u);
  for (u32 i = 0; i < ShopPanel::kPageItems; ++i) {
    ASSERT_NE(shop_.GetItem(i), nullptr) << i;
    EXPECT_EQ(shop_.GetItem(i)->GetPrice(), 10 + i);
    EXPECT_EQ(Shown(ShopPanel::kFirstShopSlot + i), shop_.GetItem(i));
  }
  // GetItem reads only the page shown, so index 20 is null even though the count is 25.
  EXPECT_EQ(shop_.GetItem(20), nullptr);
  EXPECT_EQ(shop_.GetItem(0xFFFFFFFF), nullptr);
  // A slot's text starts with the price followed by "Gold"; a price of 10 gives "10 Gold".
  EXPECT_EQ(Text(ShopPanel::kFirstShopSlot).substr(0, 7), "10 Gold");
  // Items past the page touch no element after the shop's slots.
  EXPECT_EQ(Shown(ShopPanel::kLastShopSlot + 1), nullptr);
  shop_.Close();
  EXPECT_EQ(shop_.GetItemCount(), 0u);
  EXPECT_EQ(Shown(ShopPanel::kFirstShopSlot), nullptr);
}

TEST_F(ShopPanelTest, WhatThePlayerCannotAffordIsTinted) {
  OpenShop(3);
  // With 100 money, 50 is affordable and a price equal to the money (100) is too. Only 101 and
  // 5000 are tinted.
  Stock({50, 100, 101, 5000});
  const u32 expected[] = {kNormalColour, kNormalColour, kUnaffordableColour, kUnaffordableColour};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Colour(ShopPanel::kFirstShopSlot + i), expected[i]) << i;
  // The tint follows the money held by the shop's bag panel, not by the character's status, which
  // stays at 100 here.
  shop_.GetBag().SetMoney(6000);
  shop_.Recolour();
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Colour(ShopPanel::kFirstShopSlot + i), kNormalColour) << i;
}

TEST_F(ShopPanelTest, AClickSelectsOneSlotAndASecondClickOnlyDeselects) {
  OpenShop(3);
  Stock({10, 20, 5000});
  std::unique_ptr<EntItem> potion = Make(kPotion);
  me_->GetEquip().InsertItem(1, 0, potion);
  shop_.GetBag().ShowBag(1, me_.get());
  const u32 a = ShopPanel::kFirstShopSlot, b = a + 1, dear = a + 2, mine = ShopPanel::kFirstBagSlot;
  // Selection is single: selecting another slot clears the previous one, and selecting the
  // selected slot again only deselects it.
  shop_.Select(a);
  EXPECT_EQ(Colour(a), kSelectedColour);
  shop_.Select(mine);
  EXPECT_EQ(Colour(a), kNormalColour);
  EXPECT_EQ(Colour(mine), kSelectedColour);
  shop_.Select(mine);
  EXPECT_EQ(Colour(mine), kNormalColour);
  // Empty slots, tinted items and elements of other windows are not selected.
  for (u32 id : {a + 10, dear, mine + 1, 2111u, 711u}) {
    shop_.Select(id);
    EXPECT_NE(Colour(id), kSelectedColour) << id;
  }
  shop_.Select(b);
  shop_.ClearColours();
  EXPECT_EQ(Colour(b), kNormalColour);
}

TEST_F(ShopPanelTest, BuyAndSellSendTheSelectedSlotAndWaitForTheReply) {
  peers::FakeGameServer server;
  // The server expects these frames in this order: a buy carrying shop 42 and ware index 1, then a
  // sell carrying bag 2 and position 5, then the chat line. An extra request anywhere breaks the
  // order, which is how the repeated Buy and Sell are shown to send nothing.
  server.Expect(Wire().u16(42).u8(1).Frame(0x0704), "buy the second item");
  server.Expect(Wire().u8(2).u8(5).Frame(0x0705), "sell from the bag shown");
  server.Expect(Wire().text("end").Frame(0x0301), "nothing between the sale and the end");
  ASSERT_NO_FATAL_FAILURE(Connect(server));
  OpenShop(42);
  Stock({10, 20});
  std::unique_ptr<EntItem> potion = Make(kPotion);
  me_->GetEquip().InsertItem(2, 5, potion);
  shop_.GetBag().ShowBag(2, me_.get());

  shop_.Buy();  // nothing selected: nothing sent
  EXPECT_TRUE(shop_.IsReady());
  shop_.Select(ShopPanel::kFirstShopSlot + 1);
  shop_.Buy();
  EXPECT_FALSE(shop_.IsReady());
  shop_.Buy();  // waits for the reply
  // Marks the reply as received, so that the next request may be sent.
  shop_.SetReady(true);
  shop_.Select(ShopPanel::kFirstBagSlot + 5);
  shop_.Sell();
  EXPECT_FALSE(shop_.IsReady());
  // The panel is waiting again after the first Sell, so this one sends nothing.
  shop_.Sell();
  // The chat line closes the expected sequence, so WaitUntilDone can finish.
  SendChatNormal("end");
  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
}

TEST_F(ShopPanelTest, ASelectedSlotThatNoLongerShowsAnItemSendsNothing) {
  peers::FakeGameServer server;
  server.Expect(Wire().u16(7).u8(0).Frame(0x0704), "the only request");
  server.Expect(Wire().text("end").Frame(0x0301), "nothing after it");
  ASSERT_NO_FATAL_FAILURE(Connect(server));
  OpenShop(7);
  std::unique_ptr<EntItem> potion = Make(kPotion);
  me_->GetEquip().InsertItem(1, 0, potion);
  shop_.GetBag().ShowBag(1, me_.get());
  shop_.Select(ShopPanel::kFirstBagSlot);
  ui_.Get_Deco(ShopPanel::kFirstBagSlot)->Clr_Item();  // the item left the bag meanwhile
  // The selected bag slot no longer shows an item, so Sell sends nothing and the panel stays
  // ready. The Buy below (shop 7, index 0) is therefore the only request.
  shop_.Sell();
  EXPECT_TRUE(shop_.IsReady());
  Stock({1});
  shop_.Select(ShopPanel::kFirstShopSlot);
  shop_.Buy();
  SendChatNormal("end");
  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
}

}  // namespace
}  // namespace item_panels
