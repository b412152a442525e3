// The item windows as the player sees them, drawn offscreen on OpenGL and
// saved under build/inventory-snapshots: icons in their slots, the shop's
// tint and selection, both sides of an exchange, and every id the item
// panels use present in the demo layout.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "ItemPanelTestSupport.h"
#include "panel/BagPanel.h"
#include "panel/BankPanel.h"
#include "panel/ExchangePanel.h"
#include "panel/LootPanel.h"
#include "panel/ShopPanel.h"

namespace item_panels {
namespace {

// Frames from DrawWindows are 800 pixels wide, stored row-major with one u32 per pixel. The pixel
// at (x, y) is therefore at y * 800 + x; for example, (108, 62) is at 49708.
class ItemPanelSnapshotTest : public ItemPanelTest {
 protected:
  // The screen rectangle of an element.
  struct Box {
    int left, top, right, bottom;
  };
  // Adds the element's offset to its owning window's screen position and makes a fixed 32 by 32
  // box from it. For example, a window at (100, 50) and an element at (8, 12) give the box 108,62
  // to 140,94. A missing element, or one with no window, gives an empty box, so Changed counts 0
  // for it.
  Box BoxOf(u32 id) const {
    const Dwarf_T* element = ui_.Get_Deco(id);
    const Dwarf_W* window = element != nullptr ? element->GetOwner() : nullptr;
    if (window == nullptr) return Box{0, 0, 0, 0};
    const int left = static_cast<int>(window->GetLeft()) + element->GetX();
    const int top = static_cast<int>(window->GetTop()) + element->GetY();
    return Box{left, top, left + 32, top + 32};
  }
  // Pixels of a slot that changed between two frames.
  int Changed(const std::vector<u32>& before, const std::vector<u32>& after, u32 id) const {
    const Box slot = BoxOf(id);
    int n = 0;
    for (int y = slot.top; y < slot.bottom; ++y) {
      for (int x = slot.left; x < slot.right; ++x) {
        const size_t at = static_cast<size_t>(y) * 800 + x;
        // A tolerance of 8 per channel absorbs small rendering differences; only larger changes
        // count as changed pixels.
        n += NearColour(before[at], after[at], 8) ? 0 : 1;
      }
    }
    return n;
  }
  // The window as it was empty, then with its items: icons where items went, nothing elsewhere.
  void ExpectIcons(const std::vector<u32>& before, const std::vector<u32>& after, std::initializer_list<u32> filled,
                   std::initializer_list<u32> empty) const {
    ASSERT_EQ(before.size(), after.size());
    // A filled slot must change more than 60 of its 1024 pixels, while an empty slot must not
    // change a single pixel.
    for (u32 id : filled) EXPECT_GT(Changed(before, after, id), 60) << "no icon in " << id;
    for (u32 id : empty) EXPECT_EQ(Changed(before, after, id), 0) << "something in " << id;
  }
};

TEST_F(ItemPanelSnapshotTest, TheDemoLayoutHoldsEveryIdTheItemPanelsUse) {
  // Single ids come first; each range then adds count consecutive ids from first. For example,
  // {12121, 40} adds 12121 through 12160, which are the bank's 40 page elements.
  std::vector<u32> ids = {2221, BankPanel::kFirstPageTab, BankPanel::kFirstPageTab + 1, BankPanel::kMoney,
                          ShopPanel::kMoney, 9101, 9104, 9105, ExchangePanel::kAgreeButton,
                          ExchangePanel::kCancelButton, ExchangePanel::kPartnerName, ExchangePanel::kTheirMoney,
                          ExchangePanel::kStatusText, ExchangePanel::kMyMoney};
  const struct {
    u32 first, count;
  } kRanges[] = {{2011, 9}, {2111, 16}, {2201, 4}, {711, 12}, {9111, 20}, {9211, 16}, {9241, 4},
                 {9421, 10}, {9461, 10}, {12121, 40}};
  for (const auto& range : kRanges) {
    for (u32 i = 0; i < range.count; ++i) ids.push_back(range.first + i);
  }
  for (u32 id : ids) EXPECT_NE(ui_.Get_Deco(id), nullptr) << id;
  // The windows must exist as well, since the panels and DrawWindows activate them by id.
  for (u32 id : {700u, 2000u, 9100u, 9400u, 12000u}) EXPECT_NE(ui_.Get_Wnd(id), nullptr) << id;
}

TEST_F(ItemPanelSnapshotTest, TheBagWithWornAndCarriedItems) {
  BagPanel bag;
  _BagPanelDesc desc;
  desc.pInterface = &ui_;
  ASSERT_TRUE(bag.Create(&desc));
  std::unique_ptr<EntChar> me = MakeCharacter();
  CharEquip& equip = me->GetEquip();
  // The empty frame is drawn with window 2000 active. It has no name, so it is not saved.
  const std::vector<u32> before = DrawWindows({2000}, "");
  const struct {
    ItemId what;
    u8 bag, position;
  } kCarried[] = {{kSword, 0, 8}, {kShield, 0, 7}, {kHelmet, 0, 4}, {kArmour, 0, 1}, {kRing, 0, 0},
                  {kPotion, 1, 0}, {kPotion, 1, 1}, {kScroll, 1, 5}, {kGold, 1, 15}};
  for (const auto& c : kCarried) {
    std::unique_ptr<EntItem> item = Make(c.what);
    // InsertItem returns null on refusal, and the test then stops with the item's type in the
    // message.
    ASSERT_NE(equip.InsertItem(c.bag, c.position, item), nullptr) << c.what.type;
  }
  equip.FindItem(1, 0)->SetDupNum(4);
  bag.ShowBag(0, me.get());
  bag.ShowBag(1, me.get());
  bag.PlaceItem(equip.GetBag(1));
  bag.PlaceItem(equip.GetBag(2));
  bag.SetMoney(12345);
  const std::vector<u32> frame = DrawWindows({2000}, "bag");
  // Worn items in bag 0 show at 2019 minus their position (8 gives 2011, 0 gives 2019). Items in
  // bag 1 show at 2111 plus their position (15 gives 2126).
  ExpectIcons(before, frame, {2011, 2012, 2015, 2018, 2019, 2111, 2112, 2116, 2126, 2201, 2202},
              {2013, 2014, 2016, 2017, 2113, 2125, 2203, 2204});
  bag.Reset();
}

TEST_F(ItemPanelSnapshotTest, TheBankWithItsFirstPage) {
  BankPanel bank;
  ASSERT_TRUE(bank.Create(&ui_));
  bank.Open(0);
  // No window ids are passed because Open has already activated the bank window.
  const std::vector<u32> before = DrawWindows({}, "");
  const struct {
    ItemId what;
    u32 slot;
  } kStored[] = {{kSword, 0}, {kShield, 1}, {kArmour, 9}, {kPotion, 17}, {kScroll, 39}, {kHelmet, 45}};
  for (const auto& c : kStored) {
    std::unique_ptr<EntItem> item = Make(c.what);
    ASSERT_NE(bank.SetItem(item, c.slot), nullptr);
  }
  bank.SetMoney(40000);
  const std::vector<u32> frame = DrawWindows({}, "bank");
  // Slot n of page 0 shows at 12121 + n (17 gives 12138, 39 gives 12160). Slot 45 belongs to page
  // 1, so 12126 stays unchanged.
  ExpectIcons(before, frame, {12121, 12122, 12130, 12138, 12160}, {12123, 12125, 12126, 12159});
}

TEST_F(ItemPanelSnapshotTest, AShopWithATintedAndASelectedItem) {
  ShopPanel shop;
  _PanelDesc desc;
  desc.pInterface = &ui_;
  ASSERT_TRUE(shop.Create(&desc));
  std::unique_ptr<EntChar> me = MakeCharacter();
  // With 300 money, the armour at 2500 is the only ware priced above it, hence the tint check at
  // shop slot index 2 below.
  me->GetStatus().SetMoney(300);
  std::unique_ptr<EntItem> carried = Make(kPotion);
  me->GetEquip().InsertItem(1, 0, carried);
  _PanelOpen context;
  context.pMyChar = me.get();
  // The shop id 5 travels in pValue as an integer held in a pointer, and Open receives the
  // context's address as a uintptr_t.
  context.pValue = reinterpret_cast<void*>(uintptr_t{5});
  shop.Open(reinterpret_cast<uintptr_t>(&context));
  const std::vector<u32> before = DrawWindows({}, "");
  const struct {
    ItemId what;
    u16 price;
  } kWares[] = {{kSword, 120}, {kShield, 90}, {kArmour, 2500}, {kHelmet, 80}, {kPotion, 15}, {kScroll, 40}};
  for (const auto& c : kWares) shop.AddItem(Make(c.what, c.price));
  shop.Select(ShopPanel::kFirstShopSlot + 4);
  const std::vector<u32> frame = DrawWindows({}, "shop");
  // The six wares fill 9111 to 9116 in order. Later shop slots and the bag elements 9212 and 9243
  // must stay unchanged.
  ExpectIcons(before, frame, {9111, 9112, 9113, 9114, 9115, 9116}, {9117, 9120, 9130, 9212, 9243});
  // The armour the player cannot afford is tinted red.
  const Box dear = BoxOf(ShopPanel::kFirstShopSlot + 2);
  int reddish = 0;
  for (int y = dear.top; y < dear.bottom; ++y) {
    for (int x = dear.left; x < dear.right; ++x) {
      const u32 p = frame[static_cast<size_t>(y) * 800 + x];
      // Counts a pixel when its red channel (bits 16 to 23) exceeds its green channel (bits 8 to
      // 15) by more than 60. More than 500 of the 1024 pixels must qualify.
      reddish += ((p >> 16) & 0xFF) > ((p >> 8) & 0xFF) + 60 ? 1 : 0;
    }
  }
  EXPECT_GT(reddish, 500);
  shop.Close();
}

TEST_F(ItemPanelSnapshotTest, AnExchangeWithOffersOnBothSides) {
  ExchangePanel exchange;
  ASSERT_TRUE(exchange.Create(&ui_));
  exchange.Open(0);
  const std::vector<u32> before = DrawWindows({}, "");
  exchange.SetPartner(77, "Mira");
  exchange.SetStatusText("Tarn");
  for (const auto& [index, what] : {std::pair{0u, kSword}, std::pair{1u, kShield}, std::pair{6u, kPotion}}) {
    std::unique_ptr<EntItem> item = Make(what);
    exchange.SetTheirItem(index, item);
  }
  for (const auto& [index, what] : {std::pair{0u, kHelmet}, std::pair{2u, kScroll}}) {
    std::unique_ptr<EntItem> item = Make(what);
    exchange.SetMyItem(index, item);
  }
  exchange.SetTheirMoney(250);
  exchange.SetMyMoney(1000);
  const std::vector<u32> frame = DrawWindows({}, "exchange");
  // Their offers at indices 0, 1 and 6 show at 9421 + index; the own offers at 0 and 2 show at
  // 9461 + index.
  ExpectIcons(before, frame, {9421, 9422, 9427, 9461, 9463}, {9423, 9425, 9430, 9462, 9470});
  exchange.Close();
}

TEST_F(ItemPanelSnapshotTest, TheLootOfAWolf) {
  LootPanel loot;
  ASSERT_TRUE(loot.Create(&ui_));
  // Window 700 is activated here because the loot panel is created but never opened.
  const std::vector<u32> before = DrawWindows({700}, "");
  for (const auto& [index, what] : {std::pair{0u, kGold}, std::pair{1u, kPotion}, std::pair{4u, kRing}}) {
    std::unique_ptr<EntItem> item = Make(what);
    loot.SetItem(index, item);
  }
  const std::vector<u32> frame = DrawWindows({700}, "loot");
  // Loot index i shows at 711 + i, so indices 0, 1 and 4 fill 711, 712 and 715.
  ExpectIcons(before, frame, {711, 712, 715}, {713, 714, 718, 722});
}

}  // namespace
}  // namespace item_panels
