// The bank: its list, details on two pages, moves bag to bank, bank to bag
// and bank to bank with the server agreeing or refusing, and its money. A
// refused move out of the bank leaves the item on the cursor (the next
// world click puts it back, tests/game/input).
#include <gtest/gtest.h>

#include <memory>

#include "Cursor.h"
#include "LootTestSupport.h"
#include "Wire.h"

namespace {

using peers::Wire;

constexpr u32 kBankWindow = 12000;
constexpr u32 kFirstBankElement = 12121;
constexpr u32 kBankMoney = 12194;
constexpr u32 kFirstBagElement = 2111;

class BankHandlerTest : public LootTest {
 protected:
  BankPanel& Bank() { return Play().GetBankPanel(); }
  // The bank with armour in place 0 and a helmet in place 45.
  void FillBank() {
    BankList(0, 900, {{0, 1, kKindArmour, kArmour, 0, 1}, {45, 1, kKindHelmet, kHelmet, 0, 1}});
    ASSERT_NE(Bank().GetItem(0), nullptr);
  }
};

TEST_F(BankHandlerTest, AListFillsThePlacesShowsTheMoneyAndOpensTheBank) {
  ExpectRequests({Request(0x0A02, Wire().u8(0)), Request(0x0A02, Wire().u8(45))});
  // Money of amount 0 and items not marked present are no items.
  BankList(0, 900, {{0, 1, kKindArmour, kArmour, 0, 1},
                    {3, 1, kKindMoney, 0, 0, 0},
                    {4, 0, kKindPelt, kPelt, 0, 1},
                    {45, 1, kKindHelmet, kHelmet, 0, 1}});
  ASSERT_TRUE(RequestsArrived());
  EXPECT_TRUE(IsActive(kBankWindow));
  EXPECT_EQ(Text(kBankMoney), "900");
  EXPECT_EQ(Slot(kFirstBankElement), Bank().GetItem(0));
  EXPECT_EQ(Bank().GetItem(3), nullptr);
  EXPECT_EQ(Bank().GetItem(4), nullptr);
  ASSERT_NE(Bank().GetItem(45), nullptr);
  EXPECT_TRUE(Bank().GetItem(45)->IsBanked());
  EXPECT_EQ(Bank().GetItem(45)->GetBankSlotIndex(), 45);
  // Page 0 is shown: place 45 has no element there.
  EXPECT_EQ(Slot(kFirstBankElement + 5), nullptr);
}

TEST_F(BankHandlerTest, AFailedListLetsTheNextOpeningAskAgain) {
  struct Case {
    u8 result;
    bool notice;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    CloseMessage();
    Bank().SetListRequested(true);
    BankList(c.result, 900, {{0, 1, kKindArmour, kArmour, 0, 1}});
    EXPECT_FALSE(Bank().IsListRequested());
    EXPECT_EQ(Bank().GetItem(0), nullptr);
    EXPECT_FALSE(IsActive(kBankWindow));
    EXPECT_EQ(Shown(), c.notice ? SysMsg(78) : "");
  }
}

TEST_F(BankHandlerTest, ADetailShowsOnlyOnThePageOfItsPlace) {
  FillBank();
  Play().OnProtocolBankItemDetail(45, 0, 41, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Bank().GetItem(45)->GetDefense(), 41);
  EXPECT_EQ(Slot(kFirstBankElement + 5), nullptr);
  Bank().ShowPage(1);
  EXPECT_EQ(Slot(kFirstBankElement + 5), Bank().GetItem(45));
  // Places beyond the bank read as empty.
  Play().OnProtocolBankItemDetail(200, 0, 41, 0, 0, 0, 0, 0, 0, 0, 0);
}

TEST_F(BankHandlerTest, AnItemTakenOutOfTheBankLandsInTheBagOrStaysOnTheCursorWhenRefused) {
  for (const u8 result : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(result));
    Bank().ClearItem(0).reset();
    FillBank();
    EntItem* armour = Bank().GetItem(0);
    Play().OnLBItemSlot(kFirstBankElement);
    ASSERT_EQ(Carried(), armour);
    Play().OnProtocolBankMoveBankToBag(result, 0, 1, 2);
    EXPECT_EQ(Bank().GetItem(0), nullptr);
    if (result == 0) {
      EXPECT_EQ(Carried(), nullptr);
      EXPECT_EQ(InBag(1, 2), armour);
      EXPECT_FALSE(armour->IsBanked());
      EXPECT_EQ(armour->GetBankSlotIndex(), 200);
      EXPECT_EQ(Slot(kFirstBagElement + 2), armour);
      Me().GetEquip().TakeItemAt(1, 2, 1).reset();
    } else {
      // Still the bank's, and it knows the slot it came from.
      EXPECT_EQ(Carried(), armour);
      EXPECT_TRUE(armour->IsBanked());
      EXPECT_EQ(armour->GetBankSlotIndex(), 0);
      EXPECT_EQ(Slot(kFirstBankElement), nullptr);
      EXPECT_EQ(InBag(1, 2), nullptr);
    }
  }
}

TEST_F(BankHandlerTest, TheBankToBagRequestAndItsDetailRequestAreSent) {
  FillBank();
  ExpectRequests({Request(0x0A04, Wire().u8(0).u8(1).u8(2)), Request(0x0204, Wire().u8(1).u8(2))});
  Play().OnLBItemSlot(kFirstBankElement);
  Play().OnLBItemSlot(kFirstBagElement + 2);
  Play().OnProtocolBankMoveBankToBag(0, 0, 1, 2);
  EXPECT_TRUE(RequestsArrived());
}

// A bank piece put on a bag place that holds a stack of it goes through the
// bank (never as a bag move) and joins that stack when the server agrees.
TEST_F(BankHandlerTest, ABankPieceDroppedOnAStackOfItJoinsThatStack) {
  BankList(0, 900, {{7, 1, kKindPotion, kPotion, 0, 1}});
  EntItem* stack = Give(1, 2, kKindPotion, kPotion, 3);
  ASSERT_NE(stack, nullptr);
  Play().GetBagPanel().ShowBag(1, &Me());
  ExpectRequests({Request(0x0A04, Wire().u8(7).u8(1).u8(2)), Request(0x0204, Wire().u8(1).u8(2))});
  Play().OnLBItemSlot(kFirstBankElement + 7);
  ASSERT_NE(Carried(), nullptr);
  Play().OnLBItemSlot(kFirstBagElement + 2);
  Play().OnProtocolBankMoveBankToBag(0, 7, 1, 2);
  EXPECT_TRUE(RequestsArrived());
  EXPECT_EQ(Carried(), nullptr);
  EXPECT_EQ(InBag(1, 2), stack);
  EXPECT_EQ(stack->GetDupNum(), 4);
  EXPECT_EQ(Bank().GetItem(7), nullptr);
}

// A reply naming a place the bank cannot hold would lose the item: it goes
// back where it came from.
TEST_F(BankHandlerTest, AnItemMovedWithinTheBankTakesItsNewPlaceGoesBackOrStaysOnTheCursor) {
  constexpr u8 kOnTheCursor = 0xFF;
  struct Case {
    const char* name;
    u8 result, target;
    u8 expectedPlace;  // kOnTheCursor: in no place
  };
  const Case cases[] = {{"agreed", 0, 4, 4},
                        {"refused", 1, 4, kOnTheCursor},
                        {"place beyond the bank", 0, 80, 0},
                        {"place taken", 0, 45, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 place : {0u, 4u}) Bank().ClearItem(place).reset();
    FillBank();
    EntItem* armour = Bank().GetItem(0);
    Play().OnLBItemSlot(kFirstBankElement);
    ASSERT_EQ(Carried(), armour);
    Play().OnProtocolBankMoveBankToBank(c.result, 0, c.target);
    EXPECT_TRUE(armour->IsBanked());
    EXPECT_EQ(Bank().GetItem(45)->GetItemType(), kKindHelmet);
    if (c.expectedPlace == kOnTheCursor) {
      EXPECT_EQ(Carried(), armour);
      EXPECT_EQ(Bank().GetItem(0), nullptr);
      EXPECT_EQ(Bank().GetItem(4), nullptr);
      EXPECT_EQ(armour->GetBankSlotIndex(), 0);
      std::unique_ptr<EntItem> back(armour);
      Cursor::GetInst()->Clear();
      continue;
    }
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_EQ(Bank().GetItem(c.expectedPlace), armour);
    EXPECT_EQ(armour->GetBankSlotIndex(), c.expectedPlace);
  }
}

TEST_F(BankHandlerTest, AnItemFromTheBagIsBankedOrStaysOnTheCursor) {
  struct Case {
    const char* name;
    u8 result, place;
    bool banked;
  };
  const Case cases[] = {{"agreed", 0, 2, true}, {"refused", 1, 2, false}, {"place beyond the bank", 0, 80, false},
                        {"place taken", 0, 45, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bank().ClearItem(2).reset();
    FillBank();
    Give(1, 4, kKindSword, kSword);
    Play().OnLBItemSlot(kFirstBagElement + 4);
    EntItem* sword = Carried();
    ASSERT_NE(sword, nullptr);
    Play().OnProtocolBankMoveBagToBank(c.result, 1, 4, c.place);
    if (c.banked) {
      EXPECT_EQ(Carried(), nullptr);
      EXPECT_EQ(Bank().GetItem(2), sword);
      EXPECT_TRUE(sword->IsBanked());
      EXPECT_EQ(sword->GetBankSlotIndex(), 2);
    } else {
      // Nothing is lost: the player puts it back.
      ASSERT_EQ(Carried(), sword);
      Play().OnRBItemSlot(kFirstBagElement);
      EXPECT_EQ(InBag(1, 4), sword);
      Me().GetEquip().TakeItemAt(1, 4, 1).reset();
    }
    EXPECT_EQ(Bank().GetItem(45)->GetItemType(), kKindHelmet);
  }
}

TEST_F(BankHandlerTest, MoneyInAndOutTakesTheServersAmounts) {
  FillBank();
  for (const u8 result : {1, 0}) {
    Play().OnProtocolBankReceiptMoney(result, 500, 1500);
    Play().OnProtocolBankPaymentMoney(result, 800, 1200);
  }
  EXPECT_EQ(Money(), 800u);
  EXPECT_EQ(Text(2221), "800");
  EXPECT_EQ(Bank().GetMoney(), 1200u);
  EXPECT_EQ(Text(kBankMoney), "1200");
}

TEST_F(BankHandlerTest, TheMoneyRequestsNameTheTypedAmount) {
  FillBank();
  ExpectRequests({Request(0x0A06, Wire().u32(300)), Request(0x0A07, Wire().u32(200))});
  for (const u32 button : {2324u, 12191u}) {
    Play().OnLBDn(0, button, 0);
    SetText(2506, button == 2324 ? "300" : "200");
    Play().OnLBDn(0, 2511, 0);
  }
  EXPECT_TRUE(RequestsArrived());
}

}  // namespace
