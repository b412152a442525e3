// Items moved between bags, dropped, picked up from the ground, made rare;
// money dropped.
#include "Cursor.h"
#include "ItemHandlerTestSupport.h"
#include "SvrLand.h"
#include "character/EntChar.h"

using peers::Wire;

namespace {

// Lifts the item at (bag, place) onto the cursor as a click does.
EntItem* Lift(ItemHandlerTest& t, u8 bag, u8 place) {
  // Takes a single piece, so a stack keeps its other pieces at the place. Returns null when the
  // place is empty.
  std::unique_ptr<EntItem> item = t.Me().GetEquip().TakeItemAt(bag, place, 1);
  if (item == nullptr) return nullptr;
  t.Play().GetBagPanel().RemoveItem(item.get());
  // The bag and place are stored on the item itself before the cursor takes ownership. The
  // returned pointer is the item the cursor now owns.
  item->SetBagNumber(bag);
  item->SetSlotIndex(place);
  return t.Carry(std::move(item));
}

}  // namespace

TEST_F(ItemHandlerTest, AMovedItemLandsWhereTheServerSaysAndAskForItsDetails) {
  Give(1, 0, 5, kHelm);
  EntItem* helm = Lift(*this, 1, 0);
  ASSERT_NE(helm, nullptr);
  // Into the equipment: the status is asked for as well.
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0204, Wire().u8(0).u8(1)), Request(0x0106, Wire())}));
  // Result 0 moves the item from (1, 0) to (0, 1). Bag 0 is the equipment, so the status is
  // requested after the detail request for the new place.
  Play().OnProtocolMainInterfaceMoveItemBag(0, 1, 0, 0, 1);
  ASSERT_TRUE(RequestsArrived());
  EXPECT_EQ(Carried(), nullptr);
  EXPECT_EQ(At(0, 1), helm);
  EXPECT_EQ(At(1, 0), nullptr);
  EXPECT_EQ(helm->GetBagNumber(), 0);
  EXPECT_EQ(helm->GetItemIndex(), 1);
}

TEST_F(ItemHandlerTest, ARefusedOrImpossibleMovePutsTheItemBackWhereItWas) {
  const struct {
    const char* name;
    u8 result, bag, place;
  } cases[] = {{"refused", 1, 1, 7}, {"no such bag", 0, 200, 255}, {"no such place", 0, 1, 255},
               {"place taken", 0, 1, 9}};
  // Each round places the helm at 9 and the sword at 3, then clears both, so every case starts
  // from the same bag.
  for (const auto& c : cases) {
    Give(1, 9, 5, kHelm);
    Give(1, 3, 1, kSword);
    EntItem* sword = Lift(*this, 1, 3);
    // All four replies must leave the sword back at (1, 3) and shown in slot 2114: a non-zero
    // result, bag 200, place 255, and place 9, which the helm holds.
    Play().OnProtocolMainInterfaceMoveItemBag(c.result, 1, 3, c.bag, c.place);
    EXPECT_EQ(Carried(), nullptr) << c.name;
    EXPECT_EQ(At(1, 3), sword) << c.name;
    EXPECT_EQ(Slot(2111 + 3), sword) << c.name;
    EXPECT_EQ(At(1, 7), nullptr) << c.name;
    // The items are taken out of the equipment and off the panel before the unique_ptrs free them,
    // so the panel holds no freed pointer.
    std::unique_ptr<EntItem> back = Me().GetEquip().TakeItemAt(1, 3, 0);
    Play().GetBagPanel().RemoveItem(back.get());
    std::unique_ptr<EntItem> helm = Me().GetEquip().TakeItemAt(1, 9, 0);
    Play().GetBagPanel().RemoveItem(helm.get());
  }
}

TEST_F(ItemHandlerTest, AMovedPieceJoinsTheStackAtItsNewPlace) {
  Give(1, 2, 13, kPotion, 3);
  EntItem* stack = Give(1, 6, 13, kPotion, 2);
  Lift(*this, 1, 2);
  // Lift took one of the three pieces at place 2, leaving 2 there. The moved piece joins the 2 at
  // place 6, making 3.
  Play().OnProtocolMainInterfaceMoveItemBag(0, 1, 2, 1, 6);
  EXPECT_EQ(Carried(), nullptr);
  EXPECT_EQ(At(1, 6), stack);
  EXPECT_EQ(stack->GetDupNum(), 3);
  ASSERT_NE(At(1, 2), nullptr);
  EXPECT_EQ(At(1, 2)->GetDupNum(), 2);
}

TEST_F(ItemHandlerTest, MoneyDropRefusedGivesTheMoneyBackConfirmedTakesTheServersSum) {
  Me().GetStatus().SetMoney(900);
  // These clicks, with 300 typed in the preview field, take 300 from the 900 at once and put it on
  // the cursor.
  Play().OnLBDn(0, 2324, 0);
  SetText(L003_Map::kMoneyPreview, "300");
  Play().OnLBDn(0, 2511, 0);
  ASSERT_NE(Carried(), nullptr);
  ASSERT_EQ(Me().GetStatus().GetMoney(), 600u);
  // A non-zero result gives the 300 back, making 900, and empties the cursor.
  Play().OnProtocolMainInterfaceDropDownMoney(1, 0);
  EXPECT_EQ(Me().GetStatus().GetMoney(), 900u);
  EXPECT_EQ(Play().GetBagPanel().GetMoney(), 900u);
  EXPECT_EQ(Carried(), nullptr);

  Play().OnLBDn(0, 2324, 0);
  SetText(L003_Map::kMoneyPreview, "300");
  Play().OnLBDn(0, 2511, 0);
  // The test owns the coins and clears the cursor, so the confirmed reply has nothing left to
  // return.
  std::unique_ptr<EntItem> coins(Carried());
  Cursor::GetInst()->Clear();
  // On success the status takes the server's 601 rather than the local 600, and the pending
  // money-out change ends.
  Play().OnProtocolMainInterfaceDropDownMoney(0, 601);
  EXPECT_EQ(Me().GetStatus().GetMoney(), 601u);
  EXPECT_EQ(Play().GetBagPanel().GetMoney(), 601u);
  EXPECT_FALSE(Play().GetPendingChanges().IsPending(PendingChanges::kMoneyOut));
}

TEST_F(ItemHandlerTest, AnItemDropIsForgottenOnTheServersYesAndPutBackOnItsNo) {
  const struct {
    const char* name;
    u8 result;
    bool back;
  } cases[] = {{"dropped", 0, false}, {"refused", 1, true}};
  for (const auto& c : cases) {
    Give(1, 6, 5, kHelm);
    EntItem* helm = Lift(*this, 1, 6);
    helm->SetItemIndex(6);
    // A click on the world drops what the cursor carries.
    Play().OnLButtonDown(0, plat::win::Point{400, 420});
    ASSERT_EQ(Play().DroppedItemCount(), 1u) << c.name << ": the click reached the ground";
    ASSERT_EQ(Carried(), nullptr);
    // Result 0 forgets the dropped helm. Any other result puts it back at (1, 6) and in slot 2117.
    // Either way the dropped count returns to 0.
    Play().OnProtocolMainInterfaceDropDownItemMap(c.result);
    EXPECT_EQ(Play().DroppedItemCount(), 0u) << c.name;
    EXPECT_EQ(At(1, 6) != nullptr, c.back) << c.name;
    if (c.back) {
      EXPECT_EQ(Slot(2111 + 6), At(1, 6)) << c.name;
      std::unique_ptr<EntItem> done = Me().GetEquip().TakeItemAt(1, 6, 0);
      Play().GetBagPanel().RemoveItem(done.get());
    }
  }
  // With nothing dropped the reply only clears the colours.
  Play().OnProtocolMainInterfaceDropDownItemMap(1);
  EXPECT_EQ(Play().DroppedItemCount(), 0u);
}

TEST_F(ItemHandlerTest, PickingUpGoldAddsItAndSaysSo) {
  SvrLand* land = SvrLand::GetInst();
  ASSERT_NE(land, nullptr);
  std::unique_ptr<EntItem> gold(data_->items.NewItem(kGoldKind, 500, 0, 1));
  ASSERT_NE(gold, nullptr);
  gold->SetID(4001);
  // The pick-up needs the gold on the land's object layer. When the test land has none, the test
  // is skipped rather than failed.
  if (!land->AddItem(gold.get())) GTEST_SKIP() << "the test land has no object layer";
  // Ownership passes to the land only after AddItem succeeded.
  gold.release();
  Me().GetStatus().SetMoney(1000);
  Play().OnProtocolActionGetItem(0, 0, 0, 0, 4001);
  EXPECT_EQ(Me().GetStatus().GetMoney(), 1500u);
  EXPECT_EQ(Play().GetBagPanel().GetMoney(), 1500u);
  u32 colour = 0;
  // Message 29 takes the picker's name and the 500 picked up; 1000 + 500 gives the 1500 checked
  // above.
  EXPECT_EQ(NewestChat(&colour), Filled(29, {"Me", 500}));
  EXPECT_EQ(colour, 0xFFB5D5FAu);
  // A null return shows the handler already took id 4001 off the land.
  EXPECT_EQ(land->RemoveItem(4001u), nullptr) << "gone from the ground";
  // Another pick-up of the same id finds nothing.
  Play().OnProtocolActionGetItem(0, 0, 0, 0, 4001);
  EXPECT_EQ(Me().GetStatus().GetMoney(), 1500u);
}

TEST_F(ItemHandlerTest, APickedUpItemGoesToTheBagPlaceTheServerNames) {
  SvrLand* land = SvrLand::GetInst();
  ASSERT_NE(land, nullptr);
  const struct {
    const char* name;
    u8 bag, place;
    u8 heldBag, heldPlace;  // where it ends up
  } cases[] = {{"named place", 1, 4, 1, 4}, {"hostile place", 1, 255, 1, 0}};
  u32 id = 5000;
  for (const auto& c : cases) {
    std::unique_ptr<EntItem> helm(data_->items.NewItem(5, kHelm, 0, 1));
    // Ids start at 5001 and rise each round, so each case adds a new object.
    helm->SetID(++id);
    if (!land->AddItem(helm.get())) GTEST_SKIP() << "the test land has no object layer";
    EntItem* raw = helm.release();
    // Place 255 is not used as given: that case expects the helm at place 0 of bag 1.
    Play().OnProtocolActionGetItem(0, c.bag, c.place, 1, id);
    EXPECT_EQ(At(c.heldBag, c.heldPlace), raw) << c.name;
    std::unique_ptr<EntItem> done = Me().GetEquip().TakeItemAt(c.heldBag, c.heldPlace, 0);
    Play().GetBagPanel().RemoveItem(done.get());
  }
}

TEST_F(ItemHandlerTest, AnIdentifiedItemTakesItsRareAndTheScrollIsUsedUp) {
  EntItem* helm = Give(1, 2, 5, kHelm);
  Carry(NewItem(10, kScroll));
  // Result 0 for the helm at (1, 2) sets its rare identification to 1 and consumes the carried
  // scroll.
  Play().OnProtocolMainInterfaceSetRareItem(0, 1, 2);
  EXPECT_EQ(Carried(), nullptr);
  EXPECT_EQ(helm->GetRareIden(), 1);
  // A refusal keeps the scroll.
  EntItem* scroll = Carry(NewItem(10, kScroll));
  Play().OnProtocolMainInterfaceSetRareItem(1, 1, 2);
  EXPECT_EQ(Carried(), scroll);
  // A successful reply for a place no bag has still clears the carried scroll.
  Play().OnProtocolMainInterfaceSetRareItem(0, 200, 255);
  EXPECT_EQ(Carried(), nullptr);
}
