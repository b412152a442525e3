// The bank: 80 places on two pages of 40, places from the wire checked, the
// bank's items owned by the panel until handed out, and its money.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "ItemPanelTestSupport.h"
#include "panel/BankPanel.h"

namespace item_panels {
namespace {

class BankPanelTest : public ItemPanelTest {
 protected:
  void SetUp() override {
    ItemPanelTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(bank_.Create(&ui_));
  }
  // The item put into the place, or null when refused (then `item` keeps it).
  EntItem* Put(std::unique_ptr<EntItem>& item, u32 slot) { return bank_.SetItem(item, slot); }

  BankPanel bank_;
};

TEST_F(BankPanelTest, TheFirstPageTabChosenInTheLayoutStartsOnPageZero) {
  EXPECT_EQ(bank_.GetPage(), 0u);
  BankPanel other;
  ui_.Get_Deco(BankPanel::kFirstPageTab)->Set_Event(0);
  ASSERT_TRUE(other.Create(&ui_));
  EXPECT_EQ(other.GetPage(), 1u);
}

TEST_F(BankPanelTest, PlacesShowOnTheirPageOnly) {
  const struct {
    u32 slot;
    u32 page0Element, page1Element;  // 0: not shown on that page
  } kPlaces[] = {{0, 12121, 0}, {39, 12160, 0}, {40, 0, 12121}, {79, 0, 12160}, {45, 0, 12126}};
  for (const auto& c : kPlaces) {
    std::unique_ptr<EntItem> item = Make(kPotion);
    EntItem* raw = item.get();
    ASSERT_EQ(Put(item, c.slot), raw) << c.slot;
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(bank_.GetItem(c.slot), raw);
    bank_.ShowPage(0);
    if (c.page0Element != 0) {
      EXPECT_EQ(Shown(c.page0Element), raw) << c.slot;
    }
    bank_.ShowPage(1);
    if (c.page1Element != 0) {
      EXPECT_EQ(Shown(c.page1Element), raw) << c.slot;
    }
    std::unique_ptr<EntItem> out = bank_.ClearItem(c.slot);
    EXPECT_EQ(out.get(), raw);
    EXPECT_EQ(bank_.GetItem(c.slot), nullptr);
  }
  // Setting a place on the page shown shows it at once; clearing empties the element.
  bank_.ShowPage(1);
  std::unique_ptr<EntItem> late = Make(kSword);
  EntItem* raw = Put(late, 41);
  EXPECT_EQ(Shown(12122), raw);
  EXPECT_NE(bank_.ClearItem(41), nullptr);
  EXPECT_EQ(Shown(12122), nullptr);
  // A detail for a place of the other page touches no element.
  std::unique_ptr<EntItem> elsewhere = Make(kSword);
  Put(elsewhere, 5);
  EXPECT_EQ(Shown(12126), nullptr);
  // No third page.
  bank_.ShowPage(2);
  EXPECT_EQ(bank_.GetPage(), 1u);
}

TEST_F(BankPanelTest, HostilePlacesAndOccupiedPlacesHandTheItemBack) {
  for (u32 slot : {80u, 81u, 200u, 255u, 0xFFFFFFFFu}) {
    std::unique_ptr<EntItem> item = Make(kPotion);
    EntItem* raw = item.get();
    EXPECT_EQ(Put(item, slot), nullptr) << slot;
    EXPECT_EQ(item.get(), raw) << "the caller keeps what the bank refused";
    EXPECT_EQ(bank_.GetItem(slot), nullptr);
    EXPECT_EQ(bank_.ClearItem(slot), nullptr);
  }
  std::unique_ptr<EntItem> first = Make(kSword), second = Make(kShield);
  EntItem* kept = Put(first, 12);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(Put(second, 12), nullptr);
  ASSERT_NE(second, nullptr) << "an occupied place keeps its item and refuses the new one";
  EXPECT_EQ(bank_.GetItem(12), kept);
  EXPECT_EQ(Shown(12133), kept);
}

TEST_F(BankPanelTest, ResetEmptiesThePageButKeepsThePlacesAndANewPlayEmptiesThem) {
  for (u32 slot : {0u, 7u, 39u, 60u}) {
    std::unique_ptr<EntItem> item = Make(kPotion);
    Put(item, slot);
  }
  bank_.Reset();
  EXPECT_EQ(Shown(12121), nullptr);
  EXPECT_NE(bank_.GetItem(7), nullptr);
  bank_.ShowPage(0);
  EXPECT_EQ(Shown(12128), bank_.GetItem(7));

  bank_.SetListRequested(true);
  bank_.SetMoney(500);
  ASSERT_TRUE(bank_.Create(&ui_));  // the play logic creates its panels for every play
  EXPECT_EQ(bank_.GetItem(7), nullptr);
  EXPECT_FALSE(bank_.IsListRequested());
  EXPECT_EQ(bank_.GetMoney(), 0u);
}

TEST_F(BankPanelTest, OpeningShowsTheWindowAndTheMoney) {
  Dwarf_W* window = ui_.Get_Wnd(BankPanel::kWindow);
  ASSERT_NE(window, nullptr);
  window->Set_Active(0);
  bank_.Open(0);
  EXPECT_TRUE(bank_.IsOpen());
  EXPECT_TRUE(window->IsActive());
  bank_.SetMoney(987654);
  EXPECT_EQ(bank_.GetMoney(), 987654u);
  EXPECT_EQ(Text(BankPanel::kMoney), "987654");
  bank_.Close();
  EXPECT_FALSE(bank_.IsOpen());
}

}  // namespace
}  // namespace item_panels
