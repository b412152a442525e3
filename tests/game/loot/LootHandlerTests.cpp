// The loot of a dead NPC: the list and its details, picking up items and
// money, other looters, and lists that name more places than the window has.
#include <gtest/gtest.h>

#include "LootTestSupport.h"
#include "Wire.h"

namespace {

using peers::Wire;

// Loot place i is element 711 + i. The window has twelve places, so elements 711 to 722 belong to
// it.
constexpr u32 kLootWindow = 700;
constexpr u32 kFirstLootSlot = 711;

// The detail request carries the NPC key and the place.
peers::Bytes LootDetailRequest(u32 npc, u8 place) { return Request(0x060D, Wire().key(npc).u8(place)); }

class LootHandlerTest : public LootTest {};

// Rows are places. Place 0 is armour, which is shown and asked for. Place 1 is money of 250: it is
// shown though not marked present, and no detail is asked for it. Place 2 is money of 0 and place
// 3 a pelt not present; both are left empty. Place 4 is a pelt at element 715 with slot index 4,
// so only places 0 and 4 are asked about.
TEST_F(LootHandlerTest, AListShowsTheListedItemsAndAsksForTheDetailsOfAllButMoney) {
  ExpectRequests({LootDetailRequest(kWolf, 0), LootDetailRequest(kWolf, 4)});
  // Money of amount 0 and other kinds not marked present are no items.
  LootList(0, {{1, kKindArmour, kArmour, 0, 1},
               {0, kKindMoney, 250, 0, 0},
               {1, kKindMoney, 0, 0, 0},
               {0, kKindPelt, kPelt, 0, 1},
               {1, kKindPelt, kPelt, 0, 1}});
  ASSERT_TRUE(RequestsArrived());
  EXPECT_TRUE(IsActive(kLootWindow));
  EXPECT_EQ(Play().GetLootPanel().GetNpcKey(), kWolf);
  ASSERT_NE(Slot(711), nullptr);
  EXPECT_EQ(Slot(711)->GetItemType(), kKindArmour);
  ASSERT_NE(Slot(712), nullptr);
  EXPECT_EQ(Slot(712)->GetItemID(), 250);
  EXPECT_EQ(Slot(713), nullptr);
  EXPECT_EQ(Slot(714), nullptr);
  ASSERT_NE(Slot(715), nullptr);
  EXPECT_EQ(Slot(715)->GetSlotIndex(), 4u);
}

// Result 1 prints one system message and opens no window, even though the list has a row.
TEST_F(LootHandlerTest, AFailedListPrintsThatThereIsNothingToLoot) {
  LootList(1, {{1, kKindArmour, kArmour, 0, 1}});
  EXPECT_EQ(ChatSince(kNoticeColour), std::vector<std::string>{SysMsg(35)});
  EXPECT_FALSE(IsActive(kLootWindow));
  EXPECT_EQ(Slot(711), nullptr);
}

// The first argument is the place. Place 200 is beyond the window and place 3 is empty, and after
// the window closes a detail is ignored. The panel still holds the item with its earlier defence
// of 37.
TEST_F(LootHandlerTest, ADetailReachesTheItemAtItsPlaceOnlyWhileTheWindowIsOpen) {
  LootList(0, {{1, kKindArmour, kArmour, 0, 1}});
  Play().OnProtocolNPCLootItemDetail(0, 0, 37, 1, 6, 2, 0, 0, 0, 0, 0);
  EXPECT_EQ(Slot(711)->GetDefense(), 37);
  EXPECT_EQ(Slot(711)->GetTypeDice(), 6u);
  // A place beyond the window and an empty place change nothing.
  Play().OnProtocolNPCLootItemDetail(200, 0, 99, 1, 6, 2, 0, 0, 0, 0, 0);
  Play().OnProtocolNPCLootItemDetail(3, 0, 99, 1, 6, 2, 0, 0, 0, 0, 0);
  Play().GetInterface().Get_Wnd(kLootWindow)->Set_Active(0);
  Play().OnProtocolNPCLootItemDetail(0, 0, 99, 1, 6, 2, 0, 0, 0, 0, 0);
  EXPECT_EQ(Play().GetLootPanel().FindItemAt(0)->GetDefense(), 37);
}

// The click on loot place 0 sends the pickup request for place 0. The reply names bag 1 place 3,
// shown as element 2114 (2111 + 3), and a request carrying bag 1 and place 3 follows.
TEST_F(LootHandlerTest, APickedUpItemGoesIntoTheBagPlaceTheServerNamed) {
  ExpectRequests({LootDetailRequest(kWolf, 0), Request(0x060B, Wire().key(kWolf).u8(0)),
                  Request(0x0204, Wire().u8(1).u8(3))});
  LootList(0, {{1, kKindArmour, kArmour, 0, 1}});
  Play().OnLBItemSlot(kFirstLootSlot);
  Play().OnProtocolNPCGetLootItem(0, kMyId, kWolf, 0, 1, 3, 0, kKindArmour, kArmour, 0, 1);
  ASSERT_TRUE(RequestsArrived());
  ASSERT_NE(InBag(1, 3), nullptr);
  EXPECT_EQ(InBag(1, 3)->GetItemType(), kKindArmour);
  EXPECT_EQ(Slot(2114), InBag(1, 3));
  EXPECT_EQ(Slot(711), nullptr);
  EXPECT_EQ(Play().GetLootPanel().FindItemAt(0), nullptr);
  EXPECT_EQ(ChatSince(kNoticeColour), std::vector<std::string>{"Me picks up Chain Armour."});
}

// No list was sent, so the item is built from the reply's kind and number. Kind 7 is not in the
// tests' catalogue, so nothing is made.
TEST_F(LootHandlerTest, AnItemTheLootWindowNoLongerShowsIsMadeFromTheReply) {
  Play().OnProtocolNPCGetLootItem(0, kMyId, kWolf, 0, 1, 6, 0, kKindSword, kSword, 0, 1);
  ASSERT_NE(InBag(1, 6), nullptr);
  EXPECT_EQ(InBag(1, 6)->GetItemType(), kKindSword);
  // Kinds the catalogue does not hold come to nothing.
  Play().OnProtocolNPCGetLootItem(0, kMyId, kWolf, 0, 1, 7, 0, 7, 77, 0, 1);
  EXPECT_EQ(InBag(1, 7), nullptr);
}

// Bag 9 does not exist, so the armour stays on the cursor. For the pelt the place does not exist
// and the cursor is taken, so it goes to a free place of bag 1.
TEST_F(LootHandlerTest, AnItemForAPlaceTheBagDoesNotHaveIsKeptOnTheCursorOrInABag) {
  LootList(0, {{1, kKindArmour, kArmour, 0, 1}, {1, kKindPelt, kPelt, 0, 1}});
  // Bag 9 does not exist: the armour waits on the cursor.
  Play().OnProtocolNPCGetLootItem(0, kMyId, kWolf, 0, 9, 1, 0, kKindArmour, kArmour, 0, 1);
  ASSERT_NE(Carried(), nullptr);
  EXPECT_EQ(Carried()->GetItemType(), kKindArmour);
  // Place 200 of bag 1 does not exist either, and the cursor is taken: the
  // pelt goes to a free place of a carried bag.
  Play().OnProtocolNPCGetLootItem(0, kMyId, kWolf, 1, 1, 200, 0, kKindPelt, kPelt, 0, 1);
  EXPECT_EQ(Play().GetLootPanel().FindItemAt(1), nullptr);
  bool kept = false;
  for (u8 place = 0; place < 16; ++place) kept = kept || (InBag(1, place) != nullptr && InBag(1, place)->GetItemType() == kKindPelt);
  EXPECT_TRUE(kept);
}

// Money comes from the reply only when the listed loot had money or the party panel has members.
// Each round resets the party and the loot panel and sets a new mark, so only that round's notice
// is counted.
TEST_F(LootHandlerTest, MoneyGoesIntoThePurseOnlyWhenTheLootOrThePartyHadIt) {
  struct Case {
    const char* name;
    bool listed;
    u32 partyMembers;
    u32 gained;
  };
  const Case cases[] = {{"loot money", true, 0, 250}, {"no loot money, no party", false, 0, 0},
                        {"no loot money, a party shares it", false, 2, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play().GetPartyPanel().Reset();
    for (u32 i = 0; i < c.partyMembers; ++i) {
      Play().GetPartyPanel().AddMember(0, i == 0 ? kMyId : kPartner, 1, 1, 0, 0, 0, 1, 1, 1, 1,
                                       i == 0 ? "Me" : "Tobin", "");
    }
    Play().GetLootPanel().Reset();
    if (c.listed) LootList(0, {{0, kKindMoney, 250, 0, 0}});
    MarkChat();
    const u32 before = Money();
    Play().OnProtocolNPCGetLootItem(0, kMyId, kWolf, 0, 0, 0, 0, kKindMoney, 250, 0, 0);
    EXPECT_EQ(Money(), before + c.gained);
    if (c.gained != 0) {
      EXPECT_EQ(Text(2221), std::to_string(Money()));
    }
    EXPECT_EQ(Play().GetLootPanel().FindItem(kKindMoney, 0), nullptr);
    EXPECT_EQ(ChatSince(kNoticeColour).size(), c.gained != 0 ? 1u : 0u);
  }
  // Only the last round's line is left after its mark, and that round gained 250.
  EXPECT_EQ(ChatSince(kNoticeColour), std::vector<std::string>{"Me picks up 250 gold."});
}

// With two party members, the partner's pickup removes place 0's pelt. A sword never listed is
// still announced. The partner's money leaves the own purse and the money slot at 712 unchanged.
TEST_F(LootHandlerTest, AnotherLooterTakesTheItemOutOfTheOpenLootWindow) {
  Play().GetPartyPanel().AddMember(0, kMyId, 1, 1, 0, 0, 0, 1, 1, 1, 1, "Me", "");
  Play().GetPartyPanel().AddMember(0, kPartner, 1, 1, 0, 0, 0, 1, 1, 1, 1, "Tobin", "");
  LootList(0, {{1, kKindPelt, kPelt, 0, 1}, {0, kKindMoney, 90, 0, 0}});
  Play().OnProtocolNPCGetLootItem(0, kPartner, kWolf, 0, 2, 0, 0, kKindPelt, kPelt, 0, 1);
  EXPECT_EQ(Slot(711), nullptr);
  // Without the item in the window the party still hears of it; another
  // looter's money changes nothing here.
  Play().OnProtocolNPCGetLootItem(0, kPartner, kWolf, 0, 2, 1, 0, kKindSword, kSword, 0, 1);
  const u32 before = Money();
  Play().OnProtocolNPCGetLootItem(0, kPartner, kWolf, 1, 2, 2, 0, kKindMoney, 90, 0, 0);
  EXPECT_EQ(Money(), before);
  EXPECT_NE(Slot(712), nullptr);
  EXPECT_EQ(ChatSince(kNoticeColour),
            (std::vector<std::string>{"Tobin picks up Wolf Pelt.", "Tobin picks up Short Sword."}));
}

// 40 rows are sent, but only places 0 to 11 become items and are asked for their details.
TEST_F(LootHandlerTest, ListPlacesBeyondTheTwelveOfTheWindowAreRefusedAndAskNothing) {
  std::vector<peers::Bytes> details;
  for (u8 i = 0; i < 12; ++i) details.push_back(LootDetailRequest(kWolf, i));
  ExpectRequests(details);
  std::vector<LootRow> rows(40, LootRow{1, kKindPelt, kPelt, 0, 1});
  LootList(0, rows);
  ASSERT_TRUE(RequestsArrived());
  for (u32 i = 0; i < 12; ++i) EXPECT_NE(Slot(kFirstLootSlot + i), nullptr) << i;
  // The element after the window's last is not the loot's.
  EXPECT_EQ(Slot(723), nullptr);
  EXPECT_EQ(Play().GetLootPanel().FindItemAt(12), nullptr);
}

// The second list belongs to whatever the loot target is when it arrives. It replaces the whole
// loot, so its single row leaves place 1 empty.
TEST_F(LootHandlerTest, ANewListReplacesTheWholeLootAndNamesItsNpc) {
  LootList(0, {{1, kKindPelt, kPelt, 0, 1}, {1, kKindArmour, kArmour, 0, 1}});
  Me().SetLootTarget(kOtherWolf);
  LootList(0, {{1, kKindSword, kSword, 0, 1}});
  EXPECT_EQ(Play().GetLootPanel().GetNpcKey(), kOtherWolf);
  ASSERT_NE(Slot(711), nullptr);
  EXPECT_EQ(Slot(711)->GetItemType(), kKindSword);
  EXPECT_EQ(Slot(712), nullptr);
}

}  // namespace
