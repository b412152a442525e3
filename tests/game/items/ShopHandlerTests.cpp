// The shop's list, details, purchases and sales.
#include "ItemHandlerTestSupport.h"
#include "character/EntChar.h"

using peers::Wire;

namespace {

constexpr u32 kShopId = 1;

// The shop id 1 travels in the context's value as a pointer-sized integer. The panel gets the
// context's address as a uintptr_t.
void OpenShop(ItemHandlerTest& t) {
  _PanelOpen context;
  context.pMyChar = t.play_->GetMyChar();
  context.pValue = reinterpret_cast<void*>(static_cast<uintptr_t>(kShopId));
  t.Play().GetShopPanel().Open(reinterpret_cast<uintptr_t>(&context));
}

struct Offer {
  u16 kind, number;
  u32 price;
};

// Every offer is sent with value 0 and count 1, so only kind, number and price vary.
void SendShopList(ItemHandlerTest& t, u8 result, const std::vector<Offer>& offers) {
  std::vector<std::uint16_t> kinds, numbers;
  std::vector<std::uint32_t> values, prices;
  std::vector<std::uint8_t> counts;
  for (const Offer& o : offers) {
    kinds.push_back(o.kind);
    numbers.push_back(o.number);
    values.push_back(0);
    counts.push_back(1);
    prices.push_back(o.price);
  }
  t.Play().OnProtocolTradeShopItemList(result, static_cast<u8>(offers.size()), kinds.data(), numbers.data(),
                                       values.data(), counts.data(), prices.data());
}

}  // namespace

TEST_F(ItemHandlerTest, ShopListDetailsBuyAndSellKeepTheBagAndTheServersMoney) {
  Me().GetStatus().SetMoney(1000);
  Give(1, 0, 13, kPotion, 2);
  OpenShop(*this);
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0706, Wire().u16(kShopId).u8(0)),
                                          Request(0x0706, Wire().u16(kShopId).u8(1)),
                                          Request(0x0704, Wire().u16(kShopId).u8(0)),
                                          Request(0x0204, Wire().u8(1).u8(3)),
                                          Request(0x0705, Wire().u8(1).u8(3))}));
  // The list stops at the first item the catalogue does not know.
  SendShopList(*this, 0, {{5, kHelm, 300}, {13, kPotion, 70000}, {13, 77, 5}, {1, kSword, 40}});
  ShopPanel& shop = Play().GetShopPanel();
  // Only two of the four offers arrive: number 77 ends the list, so the sword after it is never
  // added.
  ASSERT_EQ(shop.GetItemCount(), 2u);
  EXPECT_EQ(shop.GetItem(0)->GetPrice(), 300);
  EXPECT_EQ(shop.GetItem(1)->GetPrice(), 0xFFFF) << "a price past 16 bits shows the most it can";
  EXPECT_EQ(Slot(9111), shop.GetItem(0));

  Play().OnProtocolTradeShopItemDetail(kShopId, 0, 1, 33, 2, 6, 1, 0, 3, 4, 5, 0);
  // Index 255 has no offer. The second item keeps defense 0, while the first takes 33.
  Play().OnProtocolTradeShopItemDetail(kShopId, 255, 1, 99, 2, 6, 1, 0, 3, 4, 5, 0);
  EXPECT_EQ(shop.GetItem(0)->GetDefense(), 33);
  EXPECT_EQ(shop.GetItem(1)->GetDefense(), 0);

  // A right click on slot 9111 starts a purchase and makes the shop not ready until the reply
  // comes.
  Play().OnRBItemSlot(9111);
  EXPECT_FALSE(shop.IsReady());
  // The reply puts the helm at (1, 3) and sets all three money displays to the server's 700. It
  // shows the item in both bag slot 2114 and shop-bag slot 9214.
  Play().OnProtocolTradeBuyShopItem(0, 1, 3, 0, 5, kHelm, 0, 1, 700);
  EXPECT_TRUE(shop.IsReady());
  ASSERT_NE(At(1, 3), nullptr);
  EXPECT_EQ(At(1, 3)->GetItemType(), 5);
  EXPECT_EQ(Me().GetStatus().GetMoney(), 700u);
  EXPECT_EQ(Play().GetBagPanel().GetMoney(), 700u);
  EXPECT_EQ(shop.GetBag().GetMoney(), 700u);
  EXPECT_EQ(Slot(2111 + 3), At(1, 3));
  EXPECT_EQ(Slot(9211 + 3), At(1, 3));

  shop.Select(9211 + 3);
  shop.Sell();
  // Selling the item at (1, 3) empties the place and both slots, and money becomes the server's
  // 850.
  Play().OnProtocolTradeSellShopItem(0, 1, 3, 0, 850);
  ASSERT_TRUE(RequestsArrived());
  EXPECT_TRUE(shop.IsReady());
  EXPECT_EQ(At(1, 3), nullptr);
  EXPECT_EQ(Slot(2111 + 3), nullptr);
  EXPECT_EQ(Slot(9211 + 3), nullptr);
  EXPECT_EQ(Me().GetStatus().GetMoney(), 850u);
  EXPECT_EQ(shop.GetBag().GetMoney(), 850u);
  // Selling one potion of a stack keeps the stack shown.
  Play().OnProtocolTradeSellShopItem(0, 1, 0, 0, 860);
  // Two potions sat at place 0, so one remains and slot 2111 keeps showing it.
  ASSERT_NE(At(1, 0), nullptr);
  EXPECT_EQ(At(1, 0)->GetDupNum(), 1);
  EXPECT_EQ(Slot(2111), At(1, 0));
}

TEST_F(ItemHandlerTest, AFailedPurchaseOrSaleStillMakesTheShopReady) {
  Me().GetStatus().SetMoney(1000);
  OpenShop(*this);
  ShopPanel& shop = Play().GetShopPanel();
  const struct {
    const char* name;
    void (*reply)(L003_Map&);
  } cases[] = {{"purchase", [](L003_Map& p) { p.OnProtocolTradeBuyShopItem(1, 1, 3, 0, 5, kHelm, 0, 1, 0); }},
               {"sale", [](L003_Map& p) { p.OnProtocolTradeSellShopItem(1, 1, 3, 0, 0); }},
               {"purchase into no bag", [](L003_Map& p) { p.OnProtocolTradeBuyShopItem(0, 200, 255, 0, 5, kHelm, 0, 1, 900); }}};
  // Each reply runs with ready cleared and must set it again. None of the three leaves anything at
  // (1, 3).
  for (const auto& c : cases) {
    shop.SetReady(false);
    c.reply(Play());
    EXPECT_TRUE(shop.IsReady()) << c.name;
    EXPECT_EQ(At(1, 3), nullptr) << c.name;
  }
  // The failed replies leave the money alone; the 900 comes from the third reply, whose result is
  // 0.
  EXPECT_EQ(Me().GetStatus().GetMoney(), 900u) << "the server's sum, even when the item had no place";
  // The item the bag could not take is not lost: it waits on the cursor.
  ASSERT_NE(Carried(), nullptr);
  EXPECT_EQ(Carried()->GetItemType(), 5);
  // A failed list adds nothing.
  SendShopList(*this, 1, {{5, kHelm, 300}});
  // Result 1 adds no item, although the list holds one offer.
  EXPECT_EQ(shop.GetItemCount(), 0u);
}
