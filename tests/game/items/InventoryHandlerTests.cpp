// The status record and the inventory with its details.
#include "Dwarf_T.h"
#include "ItemHandlerTestSupport.h"
#include "character/EntChar.h"

using peers::Wire;

TEST_F(ItemHandlerTest, InventoryFillsTheBagsSkipsKinds4And6AndAsksForEachItemsDetails) {
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0204, Wire().u8(0).u8(8)), Request(0x0204, Wire().u8(1).u8(2)),
                                          Request(0x0204, Wire().u8(1).u8(5))}));
  SendInventory({{4, 1, 0, 1},
                 {6, 1, 1, 1},
                 {1, kSword, 8, 0},
                 {13, kPotion, 2, 1, 3},
                 {13, 77, 3, 1},  // unknown to the catalogue: skipped
                 {10, kTownScroll, 5, 1}});
  ASSERT_TRUE(RequestsArrived());
  EXPECT_EQ(At(1, 0), nullptr) << "kind 4 skipped";
  EXPECT_EQ(At(1, 1), nullptr) << "kind 6 skipped";
  EXPECT_EQ(At(1, 3), nullptr);
  ASSERT_NE(At(0, 8), nullptr);
  EXPECT_EQ(At(0, 8)->GetItemType(), 1);
  ASSERT_NE(At(1, 2), nullptr);
  EXPECT_EQ(At(1, 2)->GetDupNum(), 3);
  // Shown: the worn sword, and bag 1 on the bag slots.
  EXPECT_EQ(Slot(2011 + 8), At(0, 8));
  EXPECT_EQ(Slot(2111 + 2), At(1, 2));
  EXPECT_EQ(Slot(2111 + 5), At(1, 5));
  EXPECT_EQ(Play().GetBagPanel().GetCurBag(), 1u);
}

TEST_F(ItemHandlerTest, ADetailReachesTheItemAtThatBagAndIndexOnly) {
  SendInventory({{13, kPotion, 2, 1}, {5, kHelm, 4, 2}});
  SendInventoryDetail(1, 2, 42);
  ASSERT_NE(At(1, 2), nullptr);
  EXPECT_EQ(At(1, 2)->GetDefense(), 42);
  EXPECT_EQ(At(1, 2)->GetSpeed(), 3u);
  EXPECT_EQ(At(1, 2)->GetTypeDice(), 6u);
  EXPECT_EQ(At(1, 2)->GetAddDice(), 1u);
  // A detail for bag 2 while bag 1 is shown does not show bag 2's item in bag 1's slots.
  SendInventoryDetail(2, 4, 7);
  ASSERT_NE(At(2, 4), nullptr);
  EXPECT_EQ(At(2, 4)->GetDefense(), 7);
  EXPECT_EQ(Slot(2111 + 4), nullptr);
  // Places no bag has change nothing.
  SendInventoryDetail(200, 255, 9);
  SendInventoryDetail(1, 255, 9);
  EXPECT_EQ(At(1, 2)->GetDefense(), 42);
}

TEST_F(ItemHandlerTest, HostileBagNumbersAndPlacesInTheInventoryAreFreedNotPlaced) {
  SendInventory({{13, kPotion, 255, 1}, {13, kPotion, 0, 200}, {5, kHelm, 255, 0}, {13, kOtherPotion, 15, 1}});
  EXPECT_NE(At(1, 15), nullptr) << "the good item of the list still arrives";
  for (u32 id = 2111; id < 2111 + 15; ++id) EXPECT_EQ(Slot(id), nullptr) << id;
  EXPECT_EQ(Slot(2111 + 15), At(1, 15));
  // A second list over occupied places keeps what is there.
  EntItem* before = At(1, 15);
  SendInventory({{13, kPotion, 15, 1}});
  EXPECT_EQ(At(1, 15), before);
}

TEST_F(ItemHandlerTest, StatusRecordMakesTheFirstBagsAndShowsLevelPoolsAndMoney) {
  Play().OnProtocolCharacterStatusData(9, 100, 80, 60, 50, 30, 20, 10, 90, 70, 11, 12, 13, 1500, 7, 2000, 1, 2, 3, 4,
                                       3, 1000);
  CharStatus& status = Me().GetStatus();
  EXPECT_EQ(status.wLevel, 9);
  EXPECT_EQ(status.dwValue[0], 1500u) << "experience";
  EXPECT_EQ(status.GetMoney(), 1000u);
  EXPECT_EQ(status.wLastVillage, 3);
  EXPECT_EQ(Play().GetBagPanel().GetMoney(), 1000u);
  EXPECT_NE(Me().GetEquip().GetBag(1), nullptr);
  EXPECT_EQ(Me().GetEquip().GetBag(1)->GetItemID(), 1) << "bag slot 1 holds bag number 1";
}
