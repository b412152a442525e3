// Using items: the town-portal scroll and potions.
#include "Cursor.h"
#include "ItemHandlerTestSupport.h"
#include "SubLogicList.h"
#include "character/EntChar.h"
#include "sublogic/SubAutoCreate.h"

namespace {

struct PortalCase {
  const char* name;
  // Set on the character before the use, to tell the free case from the stopped one.
  bool overStopObject;
  bool portal;  // the message, the flag and the return wait
};

}  // namespace

TEST_F(ItemHandlerTest, TownPortalScrollStartsTheReturnUnlessTheCharacterIsStopped) {
  const PortalCase cases[] = {{"free", false, true}, {"stopped", true, false}};
  for (const PortalCase& c : cases) {
    // Removing the auto-create logic first keeps the Find checks below from seeing one left by the
    // previous round.
    SubLogicList::GetInst()->Remove(SubAutoCreate::kName);
    Give(1, 5, 10, kTownScroll);
    Me().SetOverStopObject(c.overStopObject);
    const size_t lines = ChatCount();
    // In both cases the scroll at (1, 5) is used up, so its place and slot 2116 end empty.
    Play().OnProtocolMainInterfaceUseItem(0, 1, 5);
    EXPECT_EQ(At(1, 5), nullptr) << c.name << ": the scroll is used up";
    EXPECT_EQ(Slot(2111 + 5), nullptr) << c.name;
    // Both rounds end with the flag set: the stopped case started with it set, and the free case
    // has it set by the use.
    EXPECT_TRUE(Me().IsOverStopObject()) << c.name;
    if (c.portal) {
      u32 colour = 0;
      EXPECT_EQ(NewestChat(&colour), SysMsg(83)) << c.name;
      EXPECT_EQ(colour, 0xFFA8F6D1u);
      EXPECT_NE(SubLogicList::GetInst()->Find(SubAutoCreate::kName), nullptr) << c.name;
    } else {
      EXPECT_EQ(ChatCount(), lines) << c.name;
      EXPECT_EQ(SubLogicList::GetInst()->Find(SubAutoCreate::kName), nullptr) << c.name;
    }
  }
  // Removed again so no return logic outlives the test.
  SubLogicList::GetInst()->Remove(SubAutoCreate::kName);
  // A failed use and places no bag has change nothing.
  EntItem* scroll = Give(1, 6, 10, kTownScroll);
  Play().OnProtocolMainInterfaceUseItem(1, 1, 6);
  Play().OnProtocolMainInterfaceUseItem(0, 200, 255);
  // Result 1, and the reply for bag 200 place 255, both leave the scroll at (1, 6).
  EXPECT_EQ(At(1, 6), scroll);
}

TEST_F(ItemHandlerTest, PotionReplyWithNothingRequestedChangesNothing) {
  EntItem* potions = Give(1, 2, 13, kPotion, 4);
  ASSERT_FALSE(Play().GetBagPanel().GetUsePending().IsSet());
  const size_t lines = ChatCount();
  // Without a pending use, even a successful reply touches neither the stack of 4 nor the chat.
  Play().OnProtocolMainInterfaceUsePotion(0, kMyId, 1, 2);
  EXPECT_EQ(At(1, 2), potions);
  EXPECT_EQ(potions->GetDupNum(), 4);
  EXPECT_EQ(ChatCount(), lines);
}

TEST_F(ItemHandlerTest, ARequestedStackPotionLosesOnePieceOnTheServersYes) {
  EntItem* potions = Give(1, 2, 13, kPotion, 4);
  // Marking the stack as the requested use lets the reply take one of the 4 pieces, leaving 3. The
  // reply also clears the mark and prints message 33 with the name and 20.
  Play().GetBagPanel().SetUsePending(potions);
  Play().OnProtocolMainInterfaceUsePotion(0, kMyId, 1, 2);
  EXPECT_EQ(At(1, 2), potions);
  EXPECT_EQ(potions->GetDupNum(), 3);
  EXPECT_FALSE(Play().GetBagPanel().GetUsePending().IsSet());
  u32 colour = 0;
  EXPECT_EQ(NewestChat(&colour), Filled(33, {"Me", 20}));
  EXPECT_EQ(colour, 0xFFB5D5FAu);
  // The last piece empties the place and its element.
  potions->SetDupNum(1);
  Play().GetBagPanel().SetUsePending(potions);
  Play().OnProtocolMainInterfaceUsePotion(0, kMyId, 1, 2);
  // With one piece left, the successful reply removes the item rather than leaving a stack of 0.
  EXPECT_EQ(At(1, 2), nullptr);
  EXPECT_EQ(Slot(2111 + 2), nullptr);
  EXPECT_FALSE(Play().GetBagPanel().GetUsePending().IsSet());
  // A refusal ends the request so the next use can be asked for.
  EntItem* mana = Give(1, 3, 13, kOtherPotion, 2);
  Play().GetBagPanel().SetUsePending(mana);
  // Result 1 leaves both mana potions, but the mark is still cleared.
  Play().OnProtocolMainInterfaceUsePotion(1, kMyId, 1, 3);
  EXPECT_EQ(mana->GetDupNum(), 2);
  EXPECT_FALSE(Play().GetBagPanel().GetUsePending().IsSet());
}

TEST_F(ItemHandlerTest, AnInstantPotionIsConfirmedOrGivenBackWithoutASecondPiece) {
  const struct {
    const char* name;
    u8 result;
    u8 left;
  } cases[] = {{"confirmed", 0, 2}, {"refused", 1, 3}};
  for (const auto& c : cases) {
    EntItem* elixirs = Give(1, 4, 18, kElixir, 3);
    // Using the elixir sets the pending potion use that the reply must clear.
    Play().UseItem(elixirs);
    ASSERT_TRUE(Play().GetPendingChanges().IsPending(PendingChanges::kPotionUse)) << c.name;
    Play().OnProtocolMainInterfaceUsePotion(c.result, kMyId, 1, 4);
    EXPECT_FALSE(Play().GetPendingChanges().IsPending(PendingChanges::kPotionUse)) << c.name;
    ASSERT_NE(At(1, 4), nullptr) << c.name;
    // Confirming leaves 2 of the 3 elixirs, and refusing leaves all 3.
    EXPECT_EQ(At(1, 4)->GetDupNum(), c.left) << c.name;
    // Clearing the place and the panel lets the next case give a fresh stack of 3 at (1, 4).
    std::unique_ptr<EntItem> done = Me().GetEquip().TakeItemAt(1, 4, 0);
    Play().GetBagPanel().RemoveItem(done.get());
  }
}
