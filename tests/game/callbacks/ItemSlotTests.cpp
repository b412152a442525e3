// Clicks on item slots: what each click sends to the server, which refusal
// it shows, and what the cursor carries afterwards; right clicks that put a
// carried item back or use an item; using items by kind, magic books
// included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CallbackTestSupport.h"
#include "Cursor.h"
#include "Dwarf_T.h"
#include "character/EntChar.h"
#include "platform/sys/clock.h"

namespace {

using peers::Wire;

// An item taken out of its bag place, as the cursor carries it.
std::unique_ptr<EntItem> Lifted(std::unique_ptr<EntItem> item, u8 bag, u8 place) {
  // Sets the bag and place the item came from; the move requests name them, as bag 1 place 7 in
  // the stack rows shows.
  item->SetBagNumber(bag);
  item->SetSlotIndex(place);
  return item;
}

std::unique_ptr<EntItem> FromBank(std::unique_ptr<EntItem> item, u8 slot) {
  // Marks the item as banked at a bank slot; such items get the bank requests 0x0A04 and 0x0A05
  // and the bank refusals in the table.
  item->SetBanked(true);
  item->SetBankSlotIndex(slot);
  return item;
}

// Any class may wear it: the item's class mask admits every class.
std::unique_ptr<EntItem> Wearable(std::unique_ptr<EntItem> item) {
  // All other detail fields are zero and no name pointer is passed.
  item->OnProtocolMainInterfaceItemDetail(0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  return item;
}

// One row of the parameterised click test: a set-up, the slot id clicked, the expected system
// message, the exact requests the server must receive, and whether the cursor still carries an
// item afterwards.
struct SlotClick {
  const char* what;
  std::function<void(CallbackTest&)> arrange;
  u32 id;
  u32 message;  // 0: none
  std::vector<peers::Bytes> requests;
  bool carriedAfter;
};

// gtest prints a parameter through a PrintTo overload it finds by argument type, so a failing row
// is named by its text instead of its raw bytes.
void PrintTo(const SlotClick& c, std::ostream* out) { *out << c.what; }

using T = CallbackTest;

// Slot ids trace to places: bag 1 place p is 2111 + p (the stack given at (1, 2) is clicked at
// 2113), equipment place p is 2011 + p (the helm at (0, 4) is 2015), bank slot s is 12121 + s
// (12123 sends 2), and offer slot s is 9461 + s (9463 sends 2, 9465 sends 4).
const SlotClick kSlotClicks[] = {
    {"a dead character cannot take from an equipment slot",
     [](T& t) {
       // Kill comes after Give, so the helm is already in place and only the death can refuse the
       // take.
       t.Give(0, 4, 5, T::kHelm);
       t.Kill();
     },
     2015, 0, {}, false},
    {"a living character takes from an equipment slot", [](T& t) { t.Give(0, 4, 5, T::kHelm); }, 2015, 0, {}, true},
    {"a stack of four joins the same potion",
     [](T& t) {
       // Three in the stack plus four carried join; the next row's five do not, so the pair of
       // rows pins where joining stops.
       t.Give(1, 2, 13, T::kPotion, 3);
       t.Carry(Lifted(t.NewItem(13, T::kPotion, 4), 1, 7));
     },
     2113, 0, {Request(0x0214, Wire().u8(1).u8(7).u8(1).u8(2))}, true},
    {"a stack of five does not join",
     [](T& t) {
       t.Give(1, 2, 13, T::kPotion, 3);
       t.Carry(Lifted(t.NewItem(13, T::kPotion, 5), 1, 7));
     },
     2113, 0, {}, true},
    {"another potion does not join",
     [](T& t) {
       t.Give(1, 2, 13, T::kPotion, 3);
       t.Carry(Lifted(t.NewItem(13, T::kOtherPotion, 1), 1, 7));
     },
     2113, 0, {}, true},
    {"a scroll identifies the item it matches",
     [](T& t) {
       // NewRareItem's last argument is 0 in the rows for unidentified items and 1 in those for
       // identified items, which decides between the request, message 69 and message 71.
       t.Put(1, 0, t.NewRareItem(5, T::kHelm, T::kMatchingRare, 0));
       t.Carry(Lifted(t.NewItem(10, T::kScroll), 1, 4));
     },
     2111, 0, {Request(0x0213, Wire().u8(1).u8(4).u8(1).u8(0))}, true},
    {"a scroll that does not match",
     [](T& t) {
       t.Put(1, 0, t.NewRareItem(5, T::kHelm, T::kOtherRare, 0));
       t.Carry(Lifted(t.NewItem(10, T::kScroll), 1, 4));
     },
     2111, 70, {}, true},
    {"a scroll on an identified item",
     [](T& t) {
       t.Put(1, 0, t.NewRareItem(5, T::kHelm, T::kMatchingRare, 1));
       t.Carry(Lifted(t.NewItem(10, T::kScroll), 1, 4));
     },
     2111, 69, {}, true},
    {"an identified helm is worn in its place",
     [](T& t) { t.Carry(Lifted(Wearable(t.NewRareItem(5, T::kHelm, T::kMatchingRare, 1)), 1, 3)); }, 2012, 0,
     {Request(0x0214, Wire().u8(1).u8(3).u8(0).u8(1))}, true},
    {"a helm is not worn in another place",
     [](T& t) { t.Carry(Lifted(Wearable(t.NewRareItem(5, T::kHelm, T::kMatchingRare, 1)), 1, 3)); }, 2015, 0, {},
     true},
    {"an unidentified helm is not worn",
     [](T& t) { t.Carry(Lifted(Wearable(t.NewRareItem(5, T::kHelm, T::kMatchingRare, 0)), 1, 3)); }, 2012, 71, {},
     true},
    {"a helm in the bank is not worn",
     [](T& t) { t.Carry(FromBank(Wearable(t.NewRareItem(5, T::kHelm, T::kMatchingRare, 1)), 3)); }, 2012, 77, {},
     true},
    {"money is not put into a bag slot", [](T& t) { t.Carry(Lifted(t.NewItem(14, 500), 1, 0)); }, 2115, 0, {}, true},
    {"an item moves to an empty bag slot", [](T& t) { t.Carry(Lifted(t.NewItem(5, T::kHelm), 1, 9)); }, 2115, 0,
     {Request(0x0214, Wire().u8(1).u8(9).u8(1).u8(4))}, true},
    {"a bank item moves to an empty bag slot", [](T& t) { t.Carry(FromBank(t.NewItem(5, T::kHelm), 41)); }, 2115,
     0, {Request(0x0A04, Wire().u8(41).u8(1).u8(4))}, true},
    {"a stackable item is not banked", [](T& t) { t.Carry(Lifted(t.NewItem(13, T::kPotion, 2), 1, 3)); }, 12121,
     66, {}, true},
    {"a worn item is not banked", [](T& t) { t.Carry(Lifted(t.NewItem(5, T::kHelm), 0, 4)); }, 12121, 68, {}, true},
    {"a bag item is banked", [](T& t) { t.Carry(Lifted(t.NewItem(5, T::kHelm), 1, 3)); }, 12123, 0,
     {Request(0x0A03, Wire().u8(1).u8(3).u8(2))}, true},
    {"a bank item moves within the bank", [](T& t) { t.Carry(FromBank(t.NewItem(5, T::kHelm), 7)); }, 12123, 0,
     {Request(0x0A05, Wire().u8(7).u8(2))}, true},
    {"a bank item is not offered", [](T& t) { t.Carry(FromBank(t.NewItem(5, T::kHelm), 7)); }, 9461, 79, {}, true},
    {"a stackable item is not offered", [](T& t) { t.Carry(Lifted(t.NewItem(13, T::kPotion, 2), 1, 3)); }, 9461,
     66, {}, true},
    {"a worn item is not offered", [](T& t) { t.Carry(Lifted(t.NewItem(5, T::kHelm), 0, 4)); }, 9461, 68, {}, true},
    {"a bag item is offered", [](T& t) { t.Carry(Lifted(t.NewItem(5, T::kHelm), 1, 3)); }, 9463, 0,
     {Request(0x0902, Wire().u8(1).u8(3).u8(2))}, true},
    {"an empty hand takes an offer back", [](T&) {}, 9465, 0, {Request(0x0903, Wire().u8(4))}, false},
};

// Each row runs in its own fixture, so the set-up of one row never carries over into another.
class SlotClickTest : public CallbackTest, public ::testing::WithParamInterface<SlotClick> {};

TEST_P(SlotClickTest, SendsAndShowsWhatTheSlotRulesSay) {
  const SlotClick& c = GetParam();
  c.arrange(*this);
  // The expected requests are registered before the click so the fake server can match them as
  // they arrive; a fatal failure there stops the row.
  ASSERT_NO_FATAL_FAILURE(ExpectRequests(c.requests));
  Play().OnLBItemSlot(c.id);
  // An empty string means the message box must show no text.
  EXPECT_EQ(Shown(), c.message != 0 ? SysMsg(c.message) : "");
  EXPECT_EQ(Carried() != nullptr, c.carriedAfter);
  // With no requests expected, any bytes sent fail the row.
  EXPECT_TRUE(c.requests.empty() ? NothingSent() : RequestsArrived());
}

INSTANTIATE_TEST_SUITE_P(Clicks, SlotClickTest, ::testing::ValuesIn(kSlotClicks));

TEST_F(CallbackTest, TakingFromTheBagLeavesTheStackAndTintsWhereTheItemCannotGo) {
  EntItem* stack = Give(1, 1, 13, kPotion, 3);
  EntItem* helm = Give(1, 5, 5, kHelm);
  // 2112 is bag 1 place 1, the potion stack of three.
  Play().OnLBItemSlot(2112);
  // One piece comes out; the rest stays shown in its slot.
  ASSERT_NE(Carried(), nullptr);
  EXPECT_EQ(Carried()->GetDupNum(), 1);
  EXPECT_EQ(stack->GetDupNum(), 2);
  EXPECT_EQ(Play().GetInterface().Get_Deco(2112)->Get_Item(), stack);
  // While a potion piece is carried, every equipment slot from 2011 to 2020 must be tinted
  // 0x32FF0000.
  for (u32 id = 2011; id <= 2020; ++id) EXPECT_EQ(Play().GetInterface().Get_Deco(id)->GetColor(), 0x32FF0000u) << id;

  // The carried piece goes back onto its stack with a right click anywhere.
  Play().OnRBItemSlot(9999);
  EXPECT_EQ(Carried(), nullptr);
  EXPECT_EQ(stack->GetDupNum(), 3);

  // A whole item leaves its slot empty and comes back to its place.
  Play().OnLBItemSlot(2116);
  EXPECT_EQ(Carried(), helm);
  EXPECT_EQ(Play().GetInterface().Get_Deco(2116)->Get_Item(), nullptr);
  EXPECT_EQ(Me().GetEquip().FindItem(1, 5), nullptr);
  // A right click on another slot, 2111, still puts the helm back at (1, 5), its own place.
  Play().OnRBItemSlot(2111);
  EXPECT_EQ(Carried(), nullptr);
  EXPECT_EQ(Me().GetEquip().FindItem(1, 5), helm);
}

TEST_F(CallbackTest, RightClickKeepsMoneyAndBankItemsOnTheCursor) {
  // The unary + turns each capture-free lambda into a plain function pointer, so both share one
  // type and the braced list can be iterated.
  for (auto make : {+[](T& t) { return Lifted(t.NewItem(14, 300), 1, 0); },
                    +[](T& t) { return FromBank(t.NewItem(5, T::kHelm), 3); }}) {
    EntItem* item = Carry(make(*this));
    Play().OnRBItemSlot(2111);
    EXPECT_EQ(Carried(), item);
    // back takes the item so it is deleted at the end of each pass, after the cursor has been
    // cleared.
    std::unique_ptr<EntItem> back(item);
    Cursor::GetInst()->Clear();
  }
}

// One row of the use test: arrange returns the item to use, message is the expected system message
// number, and text, when set, takes the place of that message with the name and number filled in.
struct Use {
  const char* what;
  std::function<EntItem*(CallbackTest&)> arrange;  // answers the item to use
  u32 message;
  std::vector<peers::Bytes> requests;
  const char* text = nullptr;  // the message with its name and number filled in
};

void PrintTo(const Use& c, std::ostream* out) { *out << c.what; }

// A magic book of that number teaching `level`, in bag 1 at `place`.
EntItem* Book(T& t, u16 number, u16 level, u8 place = 6) {
  EntItem* book = t.Give(1, place, 16, number);
  if (book == nullptr) return nullptr;
  // The taught level goes in as the sixth detail argument; all the others are zero.
  book->OnProtocolMainInterfaceItemDetail(0, 0, 0, 0, 0, level, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  return book;
}

// Every row that sends puts its item at bag 1 place 6, so this one request serves them all.
const peers::Bytes kUseBagOnePlaceSix = Request(0x0208, Wire().u8(1).u8(6));

const Use kUses[] = {
    {"a stackable potion", [](T& t) { return t.Give(1, 6, 13, T::kPotion, 2); }, 0, {kUseBagOnePlaceSix}},
    {"an empty stack", [](T& t) { return t.Give(1, 6, 13, T::kPotion, 0); }, 0, {}},
    {"the town scroll", [](T& t) { return t.Give(1, 6, 10, T::kTownScroll); }, 0, {kUseBagOnePlaceSix}},
    {"the town scroll during a map change",
     [](T& t) {
       t.Play().SetMapChange(true);
       return t.Give(1, 6, 10, T::kTownScroll);
     },
     0, {}},
    {"an identification scroll", [](T& t) { return t.Give(1, 6, 10, T::kScroll); }, 0, {}},
    {"an instant potion", [](T& t) { return t.Give(1, 6, 18, T::kElixir, 2); }, 0, {kUseBagOnePlaceSix}},
    {"a book the class cannot learn", [](T& t) { return Book(t, T::kDuelBook, 1); }, 42, {}},
    {"a book at the class's limit", [](T& t) { return Book(t, T::kBoltBook, 3); }, 46, {},
     "Bolt cannot go past level 3 for your class."},
    {"a book of an unknown magic", [](T& t) { return Book(t, T::kBoltBook, 1); }, 50, {}, "You do not know Bolt."},
    {"a book past the known level",
     [](T& t) {
       // With SetMagic(kBolt, 1) a level-2 book is refused with 49, while the same call with a
       // level-1 book in the last row sends the use.
       t.Me().GetMagic().SetMagic(T::kBolt, 1);
       return Book(t, T::kBoltBook, 2);
     },
     49, {}, "Bolt: learn the levels below 2 first."},
    {"a book the character is not strong enough for",
     [](T& t) {
       // SetMagic(kBolt, 2) with a level-2 book is refused with 44 instead.
       t.Me().GetMagic().SetMagic(T::kBolt, 2);
       return Book(t, T::kBoltBook, 2);
     },
     44, {}},
    {"a book that teaches",
     [](T& t) {
       t.Me().GetMagic().SetMagic(T::kBolt, 1);
       return Book(t, T::kBoltBook, 1);
     },
     0, {kUseBagOnePlaceSix}},
};

class UseItemTest : public CallbackTest, public ::testing::WithParamInterface<Use> {};

TEST_P(UseItemTest, UsesByKind) {
  const Use& c = GetParam();
  EntItem* item = c.arrange(*this);
  ASSERT_NE(item, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectRequests(c.requests));
  Play().UseItem(item);
  // The expected text is the row's filled-in text if set, otherwise its message number, otherwise
  // an empty box.
  EXPECT_EQ(Shown(), c.text != nullptr ? c.text : c.message != 0 ? SysMsg(c.message) : "");
  EXPECT_TRUE(c.requests.empty() ? NothingSent() : RequestsArrived());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UseItemTest, ::testing::ValuesIn(kUses));

TEST_F(CallbackTest, AnItemLiftedFromTheBankStaysOnTheCursorWhenTheServerRefusesItsMove) {
  BankPanel& bank = Play().GetBankPanel();
  std::unique_ptr<EntItem> stored = NewItem(5, kHelm);
  EntItem* helm = stored.get();
  // ASSERT_NE stops the test if the bank did not place the helm at slot 3.
  ASSERT_NE(bank.SetItem(stored, 3), nullptr);
  // 12124 is bank slot 3.
  Play().OnLBItemSlot(12124);
  EXPECT_EQ(Carried(), helm);
  EXPECT_EQ(bank.GetItem(3), nullptr) << "the slot empties at once";
  EXPECT_TRUE(helm->IsBanked());
  // Dropped into the bag: the request names the bank slot.
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0A04, Wire().u8(3).u8(1).u8(0))}));
  // 2111 is bag 1 place 0, the last two bytes of the request.
  Play().OnLBItemSlot(2111);
  EXPECT_TRUE(RequestsArrived());
  // Refused: still carried, for a world click to put back into its slot.
  Play().OnProtocolBankMoveBankToBag(1, 3, 1, 0);
  EXPECT_EQ(Carried(), helm);
  EXPECT_TRUE(helm->IsBanked());
  EXPECT_EQ(helm->GetBankSlotIndex(), 3);
  EXPECT_EQ(bank.GetItem(3), nullptr);
  // After the refusal neither the bank nor slot decoration 12124 holds the helm; only the cursor
  // does.
  EXPECT_EQ(Play().GetInterface().Get_Deco(12124)->Get_Item(), nullptr);
}

TEST_F(CallbackTest, AStackIsTakenIntoAQuickSlotAndUsedFromThere) {
  Give(1, 2, 13, kPotion, 3);
  // 2113 lifts one piece from the stack at (1, 2).
  Play().OnLBItemSlot(2113);
  ASSERT_NE(Carried(), nullptr);
  // Dropping on quick slot 811 records the potion kind there and returns the piece to its stack.
  Play().OnLBItemSlot(811);
  EXPECT_EQ(Carried(), nullptr) << "the piece went back to its stack";
  EXPECT_EQ(Me().GetEquip().FindItem(1, 2)->GetDupNum(), 3);
  const EntItem* quick = Play().GetQuickSlotPanel().GetItemSlot(811);
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->GetItemType(), 13);
  EXPECT_EQ(quick->GetItemID(), kPotion);

  // A right click uses the first bag stack of that potion, once until the reply.
  const peers::Bytes use = Request(0x0208, Wire().u8(1).u8(2));
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({use}));
  // The first right click sends the use and records the stack as pending for the own character;
  // the second right click and the direct UseItem then come while that use is still pending.
  Play().OnRBItemSlot(811);
  EXPECT_EQ(Play().GetBagPanel().GetUsePending().Find(&Me()), Me().GetEquip().FindItem(1, 2));
  Play().OnRBItemSlot(811);
  Play().UseItem(Me().GetEquip().FindItem(1, 2));
  EXPECT_TRUE(RequestsArrived());
  // Waits so any further request would have reached the server before its byte count is read.
  plat::sys::Sleep(100);
  EXPECT_EQ(server_->bytes_received(), use.size()) << "one use until the reply";
}

TEST_F(CallbackTest, ARefusedInstantPotionComesBack) {
  EntItem* stack = Give(1, 2, 18, kElixir, 3);
  // 2113 is the elixir stack at (1, 2); a right click uses one piece at once and records a pending
  // potion use.
  Play().OnRBItemSlot(2113);
  EXPECT_EQ(stack->GetDupNum(), 2) << "one piece is used at once";
  ASSERT_TRUE(Play().GetPendingChanges().IsPending(PendingChanges::kPotionUse));
  // Restore puts the piece back and reports true; a second Restore has nothing left and reports
  // false.
  EXPECT_TRUE(Play().GetPendingChanges().Restore(PendingChanges::kPotionUse));
  EXPECT_EQ(stack->GetDupNum(), 3);
  EXPECT_FALSE(Play().GetPendingChanges().Restore(PendingChanges::kPotionUse)) << "restored once only";

  // The last piece leaves the bag and returns to its place.
  EntItem* single = Give(1, 4, 18, kElixir, 1);
  (void)single;
  // 2115 is the single elixir at (1, 4); using it empties that place, and Restore puts an item of
  // type 18 back there.
  Play().OnRBItemSlot(2115);
  EXPECT_EQ(Me().GetEquip().FindItem(1, 4), nullptr);
  Play().GetPendingChanges().Restore(PendingChanges::kPotionUse);
  ASSERT_NE(Me().GetEquip().FindItem(1, 4), nullptr);
  EXPECT_EQ(Me().GetEquip().FindItem(1, 4)->GetItemType(), 18);

  // An answered use stays used.
  Play().OnRBItemSlot(2113);
  // Confirm drops the pending use, so the later Restore reports false and the stack stays at 2.
  Play().GetPendingChanges().Confirm(PendingChanges::kPotionUse);
  EXPECT_FALSE(Play().GetPendingChanges().Restore(PendingChanges::kPotionUse));
  EXPECT_EQ(stack->GetDupNum(), 2);
}

}  // namespace
