// Button presses: the message box, chat modes and chat scrolling, money
// entry with its limits and the money given back when the server refuses,
// dialogue answers with the requests they send, learning magic, Rocs and the
// magic quick slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CallbackTestSupport.h"
#include "Cursor.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "character/EntChar.h"
#include "platform/sys/clock.h"

namespace {

using peers::Wire;
using T = CallbackTest;

// Simulates a left-button press on element `id` through the play logic's own handler, passing 0
// for the other two arguments.
void Press(CallbackTest& t, u32 id) { t.Play().OnLBDn(0, id, 0); }

// Reads a window that the layout lacks as closed rather than dereferencing null.
bool WindowActive(CallbackTest& t, u32 id) {
  const Dwarf_W* window = t.Play().GetInterface().Get_Wnd(id);
  return window != nullptr && window->IsActive();
}

// `Shown()` reports text only while the message box is active, so pressing 116, the layout's OK
// text button, makes it "".
TEST_F(CallbackTest, TheOkButtonClosesTheMessageBox) {
  Play().ShowSysMsg(57);
  EXPECT_EQ(Shown(), SysMsg(57));
  Press(*this, 116);
  EXPECT_EQ(Shown(), "");
}

// The rows run in order, and each press acts on the state the last one left. The first 612 turns
// whisper on and the second turns it off. 614 turns shout on and whisper off, so the two are never
// on together. 611 and 613 leave both off.
TEST_F(CallbackTest, ChatModeButtonsToggleWhisperAndShoutApart) {
  const struct {
    u32 button;
    bool whisper, shout;
  } steps[] = {{612, true, false}, {612, false, false}, {614, false, true}, {612, true, false},
               {614, false, true}, {611, false, false}, {612, true, false}, {613, false, false}};
  for (const auto& step : steps) {
    Press(*this, step.button);
    EXPECT_EQ(Play().GetChatPanel().IsWhisper(), step.whisper) << step.button;
    EXPECT_EQ(Play().GetChatPanel().IsShout(), step.shout) << step.button;
  }
}

// The worked positions are start+1 after 632, start+1+3 after 631, back to start+1 after 634 and
// start after 633.
TEST_F(CallbackTest, ChatScrollButtonsMoveByALineOrAWindowfulOfLines) {
  Console& console = Play().GetChatBox().GetConsole();
  for (int i = 0; i < 60; ++i) console.AddMsg(("line " + std::to_string(i)).c_str(), 0xFFFFFFFF);
  const u32 page = Play().ChatRowCount();
  ASSERT_EQ(page, 3u);
  // The console keeps enough lines to scroll a page past the first line.
  ASSERT_GE(std::min<u32>(60, console.GetCapacity()), 2 * page + 1);
  // The position is read rather than assumed, because where the console stands after 60 lines
  // depends on its capacity.
  const u32 start = console.GetPos();
  Press(*this, 632);
  EXPECT_EQ(console.GetPos(), start + 1);
  Press(*this, 631);
  EXPECT_EQ(console.GetPos(), start + 1 + page);
  Press(*this, 634);
  EXPECT_EQ(console.GetPos(), start + 1);
  Press(*this, 633);
  EXPECT_EQ(console.GetPos(), start);
}

// Types an amount into the money window and confirms it.
void EnterAmount(CallbackTest& t, u32 button, const char* typed) {
  Press(t, button);
  // The text goes straight into the preview element, so the confirm reads whatever string is
  // there, including empty or non-digit text.
  t.SetText(L003_Map::kMoneyPreview, typed);
  Press(t, 2511);
}

// A message of 0 means accepted. 56 comes above 60000, including the value too large for u32. 58
// comes for zero, empty or non-numeric text. 57 comes when the purse holds less, as with 501
// against 500.
TEST_F(CallbackTest, MoneyTakenOutOfThePurseIsCheckedAgainstTheLimits) {
  const struct {
    const char* typed;
    u32 money;
    u32 message;  // 0: taken out
  } rows[] = {{"60000", kStartMoney, 0}, {"60001", kStartMoney, 56}, {"0", kStartMoney, 58},
              {"", kStartMoney, 58},     {"12x", kStartMoney, 58},   {"99999999999", kStartMoney, 56},
              {"501", 500, 57},          {"500", 500, 0}};
  for (const auto& row : rows) {
    // The purse is reset on every row, so each row's limit is checked against its own money
    // column.
    Me().GetStatus().SetMoney(row.money);
    EnterAmount(*this, 2324, row.typed);
    // Whatever the outcome, the money mode returns to 0 and window 2500 closes.
    EXPECT_EQ(Play().GetMoneyMode(), 0u) << row.typed;
    EXPECT_FALSE(WindowActive(*this, 2500)) << row.typed;
    if (row.message != 0) {
      EXPECT_EQ(Shown(), SysMsg(row.message)) << row.typed;
      EXPECT_EQ(Carried(), nullptr) << row.typed;
      EXPECT_EQ(Me().GetStatus().GetMoney(), row.money) << row.typed;
      CloseMessage();
      continue;
    }
    // `stoul` only sees accepted rows, and those are plain digits within range.
    const u32 amount = static_cast<u32>(std::stoul(row.typed));
    EXPECT_EQ(Shown(), "") << row.typed;
    ASSERT_NE(Carried(), nullptr) << row.typed;
    // The coins on the cursor are an item of kind 14, the catalogue's money row, whose item id
    // holds the amount.
    EXPECT_EQ(Carried()->GetItemType(), 14);
    EXPECT_EQ(Carried()->GetItemID(), amount);
    EXPECT_EQ(Me().GetStatus().GetMoney(), row.money - amount);
    // A refused drop gives the money back and takes the coins off the cursor.
    EXPECT_TRUE(Play().GetPendingChanges().Restore(PendingChanges::kMoneyOut)) << row.typed;
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_EQ(Me().GetStatus().GetMoney(), row.money);
  }
}

TEST_F(CallbackTest, MoneyEntryNeedsAnEmptyHandAndCancelEndsIt) {
  EntItem* held = Carry(NewItem(5, kHelm));
  Press(*this, 2324);
  EXPECT_EQ(Play().GetMoneyMode(), 0u);
  // The helm goes back into a `unique_ptr` before the cursor is cleared, so it is freed once here
  // and `TearDown` finds the cursor empty.
  std::unique_ptr<EntItem> back(held);
  Cursor::GetInst()->Clear();
  // 12191 opens the money entry in mode 2 with the preview reset to a single space.
  Press(*this, 12191);
  EXPECT_EQ(Play().GetMoneyMode(), 2u);
  EXPECT_STREQ(Play().GetInterface().Get_Deco(L003_Map::kMoneyPreview)->GetText(), " ");
  Press(*this, 2512);
  EXPECT_EQ(Play().GetMoneyMode(), 0u);
}

TEST_F(CallbackTest, BankAndExchangeAmountsAreSentWhenTheMoneyIsThere) {
  // The server expects exactly these two frames, in this order: 70000 while window 12000 is
  // active, then 1234 once window 9400 is active. 70001 is more than the 70000 purse, so it is
  // refused with message 57 and sends nothing.
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0A06, Wire().u32(70000)), Request(0x0904, Wire().u32(1234))}));
  Play().GetInterface().Get_Wnd(12000)->Set_Active(1);
  EnterAmount(*this, 2324, "70001");
  EXPECT_EQ(Shown(), SysMsg(57));
  CloseMessage();
  EnterAmount(*this, 2324, "70000");
  EXPECT_EQ(Me().GetStatus().GetMoney(), kStartMoney) << "the bank's answer moves the money";
  // The bank's own money (none yet) limits a withdrawal.
  EnterAmount(*this, 12191, "1");
  EXPECT_EQ(Shown(), SysMsg(57));
  CloseMessage();
  Play().GetInterface().Get_Wnd(9400)->Set_Active(1);
  EnterAmount(*this, 2324, "1234");
  EXPECT_TRUE(RequestsArrived());
}

// One dialogue answer: its button type, the two values handed to `SetButton`, the exact frames the
// press must send, and a check run after the press.
struct Answer {
  const char* what;
  u32 type, mainNext, subNext;
  std::vector<peers::Bytes> requests;
  std::function<void(CallbackTest&)> check;
};

// Lets gtest name a failing parameter by its `what` text instead of dumping its bytes.
void PrintTo(const Answer& c, std::ostream* out) { *out << c.what; }

constexpr u32 kNpc = 42;

// Types 1 and 7 send the same request. Type 3 only moves the help panel to the page given by its
// two values. Type 11 sends nothing.
const Answer kAnswers[] = {
    {"shop", 1, 0, 0, {Request(0x0703, Wire().u16(kNpc))}, [](T&) {}},
    {"shop again", 7, 0, 0, {Request(0x0703, Wire().u16(kNpc))}, [](T&) {}},
    {"close", 2, 0, 0, {}, [](T&) {}},
    {"next page", 3, 5, 6, {},
     [](T& t) {
       EXPECT_EQ(t.Play().GetHelpPanel().GetA(), 5u);
       EXPECT_EQ(t.Play().GetHelpPanel().GetB(), 6u);
     }},
    // The village names no portal 42: the move is asked for and goes nowhere.
    {"travel to a portal the land lacks", 4, 0, 0, {}, [](T& t) { EXPECT_FALSE(t.Play().IsMapChange()); }},
    {"last village", 5, 9, 0, {Request(0x0205, Wire().u16(9))}, [](T&) {}},
    {"Roc (the message box closes too)", 6, 0, 0, {}, [](T& t) { EXPECT_FALSE(WindowActive(t, 998)); }},
    {"magic shop", 8, 3, 4, {Request(0x0701, Wire().u16(kNpc))},
     [](T& t) { EXPECT_EQ(t.Play().GetHelpPanel().GetB(), 4u); }},
    {"learn a magic", 9, T::kBolt, 100, {Request(0x0702, Wire().u16(kNpc).u8(0))},
     [](T& t) { EXPECT_EQ(t.Shown(), ""); }},
    {"bank", 10, 0, 0, {Request(0x0A01, Wire())}, [](T& t) { EXPECT_TRUE(WindowActive(t, 2000)); }},
    {"unknown", 11, 0, 0, {}, [](T&) {}},
};

class DialogueTest : public CallbackTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(DialogueTest, AnswerButtonsActByType) {
  const Answer& c = GetParam();
  HelpPanel& help = Play().GetHelpPanel();
  // The NPC number 42 given here is the one the shop, magic shop and learning requests carry.
  help.Show(1, kNpc);
  // The answer sits on the second button.
  help.SetButton(1, c.type, c.mainNext, c.subNext, "answer");
  // The message box has to be open before the press, or the check that window 998 is closed would
  // prove nothing.
  if (c.type == 6) {
    Play().ShowSysMsg(55);  // the Roc answer closes it
  }
  ASSERT_NO_FATAL_FAILURE(ExpectRequests(c.requests));
  Press(*this, 9707);
  c.check(*this);
  // Answers without frames must send nothing at all; the others must see their frames arrive.
  EXPECT_TRUE(c.requests.empty() ? NothingSent() : RequestsArrived());
}

INSTANTIATE_TEST_SUITE_P(Types, DialogueTest, ::testing::ValuesIn(kAnswers));

// Unlike NPC 42 in the table, NPC 1's portal exists, so the map change is pending to level 2.
TEST_F(CallbackTest, ATravelAnswerMovesThroughThePortalItNames) {
  HelpPanel& help = Play().GetHelpPanel();
  help.Show(1, 1);  // the village's portal 1 leads to the snowfield
  help.SetButton(1, 4, 0, 0, "answer");
  Press(*this, 9707);
  EXPECT_TRUE(Play().IsMapChange());
  EXPECT_EQ(Play().GetPendingLevel(), 2);
}

// Each row breaks one condition. The price is above the purse (45), Duel is not for class 1 (42),
// the attribute is "9" (43), or Bolt is already known (48).
TEST_F(CallbackTest, LearningAMagicFromADialogueIsRefusedForEachReason) {
  const struct {
    const char* what;
    u32 magic, price;
    const char* attribute;
    bool known;
    u32 message;
  } rows[] = {{"too dear", kBolt, kStartMoney + 1, "20", false, 45},
              {"not for the class", kDuel, 10, "20", false, 42},
              {"too weak", kBolt, 10, "9", false, 43},
              {"known already", kBolt, 10, "20", true, 48}};
  // No frames are expected, so the single `NothingSent` at the end covers all four refusals.
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({}));
  for (const auto& row : rows) {
    // The magic list is cleared on every row, so the known Bolt of the last row reaches no other
    // row.
    Me().GetMagic().Clear();
    if (row.known) Me().GetMagic().SetMagic(row.magic, 1);
    // Only the element's text changes while the status value stays 20. The "9" row is still
    // refused, so the check reads the shown text.
    SetText(1122, row.attribute);
    Play().GetHelpPanel().Show(1, kNpc);
    Play().GetHelpPanel().SetButton(2, 9, row.magic, row.price, "learn");
    Press(*this, 9708);
    EXPECT_EQ(Shown(), SysMsg(row.message)) << row.what;
    CloseMessage();
  }
  EXPECT_TRUE(NothingSent());
}

TEST_F(CallbackTest, ARocIsUsedOnlyWithAValueAndTheMoneyForIt) {
  RocPanel& roc = Play().GetRocPanel();
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0207, Wire().u16(12).u16(9))}));
  roc.AddEntry(3, 9, "Harbor");
  roc.SelectTab(11011);
  roc.SelectEntry(11031);
  // The chosen Roc is the current one: no value.
  Press(*this, 11045);
  EXPECT_EQ(Shown(), SysMsg(40));
  CloseMessage();
  roc.AddEntry(3, 12, "Cove");
  // 99 is refused with 38 and 100 is accepted, so this Roc costs 100 here.
  Me().GetStatus().SetMoney(99);
  Press(*this, 11045);
  EXPECT_EQ(Shown(), SysMsg(38));
  CloseMessage();
  Me().GetStatus().SetMoney(100);
  Press(*this, 11045);
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(RequestsArrived());
}

TEST_F(CallbackTest, PartyButtonsSendThePickedNameAndTheAnswer) {
  // The frames must come in order, so the presses below must run in this order.
  ASSERT_NO_FATAL_FAILURE(ExpectRequests(
      {Request(0x0801, Wire().text("Rival")), Request(0x0802, Wire().u8(1).u32(0)), Request(0x0803, Wire())}));
  Press(*this, 5103);  // no name picked: nothing
  Play().GetPartyPanel().SetPickedName("Rival");
  Press(*this, 5103);
  Press(*this, 5302);
  Press(*this, 5868);
  EXPECT_TRUE(RequestsArrived());
  Press(*this, 5865);
  EXPECT_EQ(Play().GetPartyPanel().GetPickedName(), "");
}

TEST_F(CallbackTest, ThePlayerMenuHandsThePickedNameToThePartyInvitation) {
  Play().GetInterface().Get_Wnd(9600)->Set_Active(1);
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0801, Wire().text("Rival"))}));
  // 9633 closes the menu, opens window 5901 and copies the menu's "Rival" text (element 9621) into
  // element 5116.
  Press(*this, 9633);
  EXPECT_FALSE(WindowActive(*this, 9600));
  EXPECT_TRUE(WindowActive(*this, 5901));
  EXPECT_STREQ(Play().GetInterface().Get_Deco(5116)->GetText(), "Rival");
  // Invite then asks for the player the menu named.
  Press(*this, 5103);
  EXPECT_TRUE(RequestsArrived());
}

TEST_F(CallbackTest, AnExchangeIsRequestedWithThePickedCharacterOnly) {
  ExchangePanel& exchange = Play().GetExchangePanel();
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0901, Wire().u32(55))}));
  exchange.SetPickedId(55);
  Play().GetInterface().Get_Wnd(9600)->Set_Active(1);
  Press(*this, 9632);
  EXPECT_FALSE(WindowActive(*this, 9600));
  EXPECT_EQ(exchange.GetPartnerId(), 55u);
  EXPECT_TRUE(RequestsArrived());

  // While the exchange is open: the same partner again does nothing,
  // another character gets the refusal.
  exchange.Open(0);
  Press(*this, 9632);
  EXPECT_EQ(Shown(), "");
  exchange.SetPickedId(56);
  Press(*this, 9632);
  EXPECT_EQ(Shown(), SysMsg(81));
  EXPECT_EQ(exchange.GetPartnerId(), 55u);
  // The script is already satisfied, so only the byte count after a pause shows that the later
  // presses sent nothing.
  plat::sys::Sleep(100);
  EXPECT_EQ(server_->bytes_received(), Request(0x0901, Wire().u32(55)).size());
}

TEST_F(CallbackTest, TheBankIsAskedForItsListOnTheFirstOpeningOnly) {
  const peers::Bytes list = Request(0x0A01, Wire());
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({list}));
  Play().GetHelpPanel().Show(1, 42);
  Play().GetHelpPanel().SetButton(0, 10, 0, 0, "bank");
  // The first press only asks for the list and marks it asked. The second opens the bank without a
  // second request, which the byte count below confirms.
  Press(*this, 9706);
  EXPECT_TRUE(RequestsArrived());
  EXPECT_TRUE(Play().GetBankPanel().IsListRequested());
  EXPECT_FALSE(WindowActive(*this, 12000)) << "the list's reply opens it";
  Press(*this, 9706);
  EXPECT_TRUE(WindowActive(*this, 12000));
  plat::sys::Sleep(100);
  EXPECT_EQ(server_->bytes_received(), list.size());
}

TEST_F(CallbackTest, MagicQuickSlotsChooseTheirMagicAndEmptyOnARightClick) {
  Me().GetMagic().SetMagic(kBolt, 1);
  QuickSlotPanel& quick = Play().GetQuickSlotPanel();
  quick.SetMagicSlot(913, kBolt, &data_->magicDesc, 1);
  // After the slot press, decoration 911 must have gone from state 2 back to 0.
  Play().GetInterface().Get_Deco(911)->Set_Event(2);
  Press(*this, 913);
  EXPECT_EQ(Me().GetMagic().GetSelectedId(), kBolt);
  EXPECT_EQ(Play().GetInterface().Get_Deco(911)->GetState(), 0);
  // A right button press on the same slot empties it.
  Play().OnRBDn(0, 913, 0);
  EXPECT_EQ(quick.GetMagicSlot(913), 0u);
}

TEST_F(CallbackTest, TheExchangeRefusalIsSentOnlyWhileItsButtonIsUp) {
  // Three presses follow but only two frames are expected, so one of them must send nothing.
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0905, Wire().u8(1)), Request(0x0905, Wire().u8(0))}));
  Dwarf_T* refuse = Play().GetInterface().Get_Deco(9484);
  refuse->Set_Event(0);
  Press(*this, 9484);
  Press(*this, 9483);
  refuse->Set_Event(1);
  Press(*this, 9484);
  EXPECT_TRUE(RequestsArrived());
}

}  // namespace
