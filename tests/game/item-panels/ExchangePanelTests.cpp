// The exchange: both sides' offers owned by the panel while it is open,
// indices from the wire checked, offers refused while closed handed back,
// the own offers taken back when an exchange is cancelled, and the amounts.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "ItemPanelTestSupport.h"
#include "panel/ExchangePanel.h"
#include "panel/ItemSlots.h"

namespace item_panels {
namespace {

// Each test gets an exchange panel created on the shared play layout. SetUp returns early when the
// base fixture has already failed fatally, so Create is not attempted on an interface that was
// never built.
class ExchangePanelTest : public ItemPanelTest {
 protected:
  void SetUp() override {
    ItemPanelTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(exchange_.Create(&ui_));
  }

  ExchangePanel exchange_;
};

// Both sides behave alike; only the elements and the way an offer leaves differ.
struct Side {
  // Streamed into failure messages so that a failing check names the side it came from.
  const char* name;
  // Id of the element that shows offer 0 of this side; offer i is shown by firstElement + i, as
  // the tests check.
  u32 firstElement;
  // Member-function pointers let one loop drive both sides. set takes the item by reference and
  // returns the placed item, or null when it refuses, in which case the caller still holds the
  // item.
  EntItem* (ExchangePanel::*set)(u32, std::unique_ptr<EntItem>&);
  EntItem* (ExchangePanel::*get)(u32) const;
};
const Side kSides[] = {{"theirs", ExchangePanel::kFirstTheirElement, &ExchangePanel::SetTheirItem,
                        &ExchangePanel::GetTheirItem},
                       {"mine", ExchangePanel::kFirstMyElement, &ExchangePanel::SetMyItem, &ExchangePanel::GetMyItem}};

// After Open activates the window, every index below kOffers is filled on both sides. Each fill
// must move ownership into the panel (the caller's pointer becomes null) and show the item in its
// own element.
TEST_F(ExchangePanelTest, OffersAreShownOnBothSidesWhileOpen) {
  exchange_.Open(0);
  EXPECT_TRUE(ui_.Get_Wnd(ExchangePanel::kWindow)->IsActive());
  for (const Side& side : kSides) {
    for (u32 i = 0; i < ExchangePanel::kOffers; ++i) {
      std::unique_ptr<EntItem> item = Make(kPotion);
      EntItem* raw = item.get();
      ASSERT_EQ((exchange_.*side.set)(i, item), raw) << side.name << i;
      EXPECT_EQ(item, nullptr);
      EXPECT_EQ((exchange_.*side.get)(i), raw);
      EXPECT_EQ(Shown(side.firstElement + i), raw) << side.name << i;
    }
  }
  // Their offer is only dropped. The own offer is handed back by RemoveMyItem, so the player gets
  // the very object that was offered.
  exchange_.RemoveTheirItem(4);
  EXPECT_EQ(exchange_.GetTheirItem(4), nullptr);
  EXPECT_EQ(Shown(ExchangePanel::kFirstTheirElement + 4), nullptr);
  EntItem* mine = exchange_.GetMyItem(6);
  std::unique_ptr<EntItem> back = exchange_.RemoveMyItem(6);
  EXPECT_EQ(back.get(), mine) << "the own offer goes back to the player";
  EXPECT_EQ(Shown(ExchangePanel::kFirstMyElement + 6), nullptr);
  // Closing empties every offer and every offer element on both sides, as the loop below checks
  // index by index.
  exchange_.Close();
  for (const Side& side : kSides) {
    for (u32 i = 0; i < ExchangePanel::kOffers; ++i) {
      EXPECT_EQ((exchange_.*side.get)(i), nullptr) << side.name << i;
      EXPECT_EQ(Shown(side.firstElement + i), nullptr) << side.name << i;
    }
  }
}

TEST_F(ExchangePanelTest, HostileIndicesTakenOffersAndAClosedExchangeHandTheItemBack) {
  // These record what the elements just past each side's range show, so the test can confirm at
  // the end that refused indices did not spill into them.
  const EntItem* afterTheirs = Shown(ExchangePanel::kFirstTheirElement + ExchangePanel::kOffers);
  const EntItem* afterMine = Shown(ExchangePanel::kFirstMyElement + ExchangePanel::kOffers);
  for (const Side& side : kSides) {
    // Closed: nothing is taken.
    std::unique_ptr<EntItem> early = Make(kSword);
    // Before Open, the panel refuses the offer and the caller keeps the item.
    EXPECT_EQ((exchange_.*side.set)(0, early), nullptr) << side.name;
    EXPECT_NE(early, nullptr) << side.name;
    EXPECT_EQ((exchange_.*side.get)(0), nullptr);
    exchange_.Open(0);
    // These indices are meant to lie at or past kOffers, up to the u32 maximum. Each one is
    // refused, leaves the item with the caller and reads back as null.
    for (u32 index : {10u, 11u, 40u, 255u, 0xFFFFFFFFu}) {
      std::unique_ptr<EntItem> item = Make(kPotion);
      EXPECT_EQ((exchange_.*side.set)(index, item), nullptr) << side.name << index;
      EXPECT_NE(item, nullptr);
      EXPECT_EQ((exchange_.*side.get)(index), nullptr);
    }
    std::unique_ptr<EntItem> first = Make(kSword), second = Make(kShield);
    // An occupied index refuses a second offer and keeps the first one in place.
    EntItem* kept = (exchange_.*side.set)(2, first);
    EXPECT_EQ((exchange_.*side.set)(2, second), nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ((exchange_.*side.get)(2), kept);
    exchange_.Close();
  }
  EXPECT_EQ(Shown(ExchangePanel::kFirstTheirElement + ExchangePanel::kOffers), afterTheirs);
  EXPECT_EQ(Shown(ExchangePanel::kFirstMyElement + ExchangePanel::kOffers), afterMine);
  // These out-of-range removals come after Close. RemoveTheirItem returns nothing, so only the
  // call itself is exercised; the other two must return null.
  exchange_.RemoveTheirItem(10);
  EXPECT_EQ(exchange_.RemoveMyItem(10), nullptr);
  EXPECT_EQ(exchange_.TakeMyItem(0xFFFFFFFF), nullptr);
}

TEST_F(ExchangePanelTest, ACancelledExchangeGivesTheOwnOffersBackBeforeItCloses) {
  exchange_.Open(0);
  // MakeAt stamps each item with a bag and a position: the sword at bag 1, position 3, and the
  // potion at bag 2, position 9. IsOffered is checked with those positions (3 and 9), not with the
  // exchange indices 0 and 5.
  std::unique_ptr<EntItem> sword = MakeAt(kSword, 1, 3), potion = MakeAt(kPotion, 2, 9);
  EntItem* swordAt = exchange_.SetMyItem(0, sword);
  EntItem* potionAt = exchange_.SetMyItem(5, potion);
  EXPECT_TRUE(exchange_.IsOffered(3));
  EXPECT_TRUE(exchange_.IsOffered(9));
  EXPECT_FALSE(exchange_.IsOffered(4));
  std::vector<std::unique_ptr<EntItem>> returned;
  // This is the cancel path: the own offers are taken back in index order before Close. That is
  // why returned holds the sword (index 0) first and the potion (index 5) second.
  for (u32 i = 0; i < ExchangePanel::kOffers; ++i) {
    if (std::unique_ptr<EntItem> item = exchange_.TakeMyItem(i)) returned.push_back(std::move(item));
  }
  exchange_.Close();
  ASSERT_EQ(returned.size(), 2u);
  EXPECT_EQ(returned[0].get(), swordAt);
  EXPECT_EQ(returned[1].get(), potionAt);
  // The item still carries bag 2, position 9, so the caller can put it back where it came from.
  EXPECT_EQ(returned[1]->GetBagNumber(), 2);
  EXPECT_EQ(returned[1]->GetSlotIndex(), 9u);
  EXPECT_FALSE(exchange_.IsOffered(3));
}

TEST_F(ExchangePanelTest, PartnerAmountsStatusAndButtons) {
  exchange_.SetPartner(77, "Mira");  // named also while closed
  EXPECT_EQ(exchange_.GetPartnerId(), 77u);
  EXPECT_EQ(Text(ExchangePanel::kPartnerName), "Mira");
  exchange_.SetTheirMoney(300);  // closed: ignored
  EXPECT_EQ(exchange_.GetTheirMoney(), 0u);
  // Both buttons are given non-zero event states before opening; Open must reset each of them to
  // state 0.
  ui_.Get_Deco(ExchangePanel::kAgreeButton)->Set_Event(3);
  ui_.Get_Deco(ExchangePanel::kCancelButton)->Set_Event(1);
  exchange_.Open(0);
  EXPECT_EQ(ui_.Get_Deco(ExchangePanel::kAgreeButton)->GetState(), 0);
  EXPECT_EQ(ui_.Get_Deco(ExchangePanel::kCancelButton)->GetState(), 0);
  exchange_.SetTheirMoney(300);
  exchange_.SetMyMoney(45);
  exchange_.SetStatusText("Tarn");
  EXPECT_EQ(exchange_.GetTheirMoney(), 300u);
  EXPECT_EQ(exchange_.GetMyMoney(), 45u);
  EXPECT_EQ(Text(ExchangePanel::kTheirMoney), "300");
  EXPECT_EQ(Text(ExchangePanel::kMyMoney), "45");
  EXPECT_EQ(Text(ExchangePanel::kStatusText), "Tarn");
  exchange_.SetPickedId(12);
  EXPECT_EQ(exchange_.GetPickedId(), 12u);
  // Close zeroes their money and its text element, as well as marking the panel closed.
  exchange_.Close();
  EXPECT_EQ(exchange_.GetTheirMoney(), 0u);
  EXPECT_EQ(Text(ExchangePanel::kTheirMoney), "0");
  EXPECT_FALSE(exchange_.IsOpen());
}

}  // namespace
}  // namespace item_panels
