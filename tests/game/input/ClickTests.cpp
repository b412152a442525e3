// Clicks on the world: the ground move and its request, the clicks that are
// ignored, the player menu of Ctrl + right click (opened at the click, and
// dragged back whole onto the screen), a refused attack on a party member, a
// carried item dropped on the ground and a bank item whose move was refused
// put back by a world click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Camera.h"
#include "Console.h"
#include "Cursor.h"
#include "DemoLevels.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntItem.h"
#include "InputTestSupport.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "character/EntChar.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"

namespace {

namespace vk = plat::win::vk;
constexpr std::uint16_t kMoveRequest = 0x0501;

float Distance(const Vec3D& a, const Vec3D& b) { return (a - b).Mag(); }

constexpr std::uint32_t kRefusalColour = 0xFFA8F6D1;

class ClickTest : public PlayInputTest {
 protected:
  // Back at the entry, standing.
  void StandAtStart() {
    const Vec3D at = StartPos();
    Own()->OnProtocolMoveTo(at.x, at.y, at.z, 2);
    Frames(2, 0.0f);
  }
  void ClickElement(u32 id) {
    const Dwarf_T* e = play_->GetInterface().Get_Deco(id);
    ASSERT_NE(e, nullptr) << id;
    ASSERT_TRUE(e->GetOwner()->IsActive()) << id;
    Click({e->GetOwner()->GetLeft() + e->GetX() + 6, e->GetOwner()->GetTop() + e->GetY() + 6}, vk::kLButton);
    Frames(1, 0.02f);
  }
  bool Shown(u32 window) {
    const Dwarf_W* w = play_->GetInterface().Get_Wnd(window);
    return w != nullptr && w->IsActive();
  }
  // The left button pressed at `from`, the pointer moved to `to` while a
  // few frames pass, and let go there.
  void Drag(plat::win::Point from, plat::win::Point to) {
    plat::win::InjectMouseMove(frame_.Handle(), from);
    plat::win::InjectMouseButton(frame_.Handle(), from, vk::kLButton, true);
    Frames(1, 0.02f);
    plat::win::InjectMouseMove(frame_.Handle(), to);
    Frames(2, 0.02f);
    plat::win::InjectMouseButton(frame_.Handle(), to, vk::kLButton, false);
    Frames(1, 0.02f);
  }
};

TEST_F(ClickTest, AClickOnTheLandSendsTheMoveTowardsItAndWalksThere) {
  EnterWorld();
  // The demo character runs 24 a second: the server hears of a point half
  // that far along, a tenth in battle.
  const struct {
    bool ctrl;
    u8 run;
    bool battle;
    float reported;
  } cases[] = {{false, 1, false, 12.0f}, {true, 0, false, 12.0f}, {false, 1, true, 2.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ctrl ? "ctrl" : "plain") + (c.battle ? " in battle" : ""));
    StandAtStart();
    if (c.battle) {
      ASSERT_TRUE(Own()->ChangeMotion("Battle", "BattleStand", 0));
    }
    const Vec3D from = Own()->GetPos();
    const plat::win::Point pixel = Beside(140, -60);
    Vec3D ground;
    ASSERT_TRUE(GroundUnder(pixel, &ground));
    const Vec3D reported = Own()->ClampTarget(ground);
    const size_t before = SentOf(kMoveRequest).size();
    ClickGround(pixel, c.ctrl);
    ASSERT_TRUE(WaitForRequest(kMoveRequest, before));
    // The character heads for the ground point drawn at the clicked pixel.
    const Vec3D target = Own()->GetMove().GetTarget();
    const plat::win::Point drawn = PixelOf(target);
    EXPECT_NEAR(drawn.x, pixel.x, 1);
    EXPECT_NEAR(drawn.y, pixel.y, 1);
    EXPECT_GT(Distance(target, from), 20.0f);
    EXPECT_EQ(Own()->GetMove().GetMode(), c.run);
    EXPECT_NEAR(Distance(reported, from), c.reported, 0.01f);
    const peers::Bytes expected =
        peers::Wire().f32(reported.x).f32(reported.y).f32(reported.z).u8(c.run).Frame(kMoveRequest);
    EXPECT_EQ(peers::Hex(SentOf(kMoveRequest).back().bytes), peers::Hex(expected));
    EXPECT_EQ(SentOf(kMoveRequest).size(), before + 1);
    EXPECT_FLOAT_EQ(play_->GetReportTime(), 0.0f);
  }
}

TEST_F(ClickTest, ClicksAreIgnoredWhileSomethingStandsInTheWay) {
  EnterWorld();
  Camera* camera = Camera::GetInst();
  const struct {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
  } cases[] = {
      {"message window", [this] { play_->GetInterface().Get_Wnd(998)->Set_Active(1); },
       [this] { play_->GetInterface().Get_Wnd(998)->Set_Active(0); }},
      {"map change", [this] { play_->SetMapChange(true); }, [this] { play_->SetMapChange(false); }},
      {"dead", [this] { ASSERT_TRUE(Own()->ChangeMotion("Dead", "Die", 0)); },
       [this] {
         const Vec3D at = Own()->GetPos();
         Own()->OnProtocolRevive(at.x, at.y, at.z);
       }},
      {"pointer over a map object that stops characters", [this] { Own()->SetOverStopObject(true); },
       [this] { Own()->SetOverStopObject(false); }},
      {"camera move", [camera] { camera->SetMoveTo(camera->GetPos() + Vec3D(0.0f, 5.0f, 0.0f), 60000); },
       [camera] {
         camera->SetMoveTo(camera->GetPos(), 0);
         camera->Update(0.05f, nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandAtStart();
    const plat::win::Point pixel = Beside(-120, 40);
    Vec3D ground;
    ASSERT_TRUE(GroundUnder(pixel, &ground));
    // The map objects under the pointer are the frame's business: whatever
    // the last frame found there, only the case's own obstacle stands.
    Own()->SetOverStopObject(false);
    const size_t before = SentOf(kMoveRequest).size();
    c.block();
    Click(pixel, vk::kLButton);
    EXPECT_EQ(SentOf(kMoveRequest).size(), before);
    EXPECT_GT(Distance(Own()->GetMove().GetTarget(), ground), 5.0f);
    c.unblock();
    Click(pixel, vk::kLButton);
    EXPECT_TRUE(WaitForRequest(kMoveRequest, before)) << "the same click moves once nothing stands in the way";
  }
}

TEST_F(ClickTest, CtrlRightClickOpensThePlayerMenuForAPlayerAndNothingForAnNpc) {
  EnterWorld();
  AddOtherPlayer(kOtherId, StartPos().x + 25.0f, StartPos().z + 5.0f, "Orvin");
  AddNpc(kNpcId, StartPos().x - 25.0f, StartPos().z + 5.0f);
  Frames(3, 0.05f);
  auto* other = static_cast<EntChar*>(play_->GetPlayers().Find(kOtherId));
  auto* npc = static_cast<EntChar*>(play_->GetNpcs().Find(kNpcId));
  ASSERT_NE(other, nullptr);
  ASSERT_NE(npc, nullptr);
  Dwarf_W* menu = play_->GetInterface().Get_Wnd(9600);
  ASSERT_NE(menu, nullptr);

  plat::win::Point onNpc{};
  ASSERT_TRUE(PixelOnCharacter(play_->GetNpcs(), npc, &onNpc));
  Click(onNpc, vk::kRButton, true);
  EXPECT_FALSE(menu->IsActive());

  plat::win::Point onPlayer{};
  ASSERT_TRUE(PixelOnCharacter(play_->GetPlayers(), other, &onPlayer));
  Click(onPlayer, vk::kRButton, true);
  EXPECT_TRUE(menu->IsActive());
  EXPECT_EQ(menu->GetLeft(), onPlayer.x);
  EXPECT_EQ(menu->GetTop(), onPlayer.y);
  EXPECT_STREQ(play_->GetInterface().Get_Deco(9621)->GetText(), "Orvin");
  EXPECT_EQ(std::string(play_->GetInterface().Get_Deco(9622)->GetText()), other->GetClassName(other->GetClass()));
  for (std::uint16_t id : {0x0504, 0x0505, 0x0506}) EXPECT_TRUE(SentOf(id).empty()) << "no magic with Ctrl held";
}

TEST_F(ClickTest, ThePlayerMenuOpensAtTheClickNearTheScreensEdgeAndADragBringsItBackWhole) {
  EnterWorld();
  Dwarf_W* menu = play_->GetInterface().Get_Wnd(9600);
  ASSERT_NE(menu, nullptr);
  // Where the other player stands, from the own character.
  const struct {
    const char* where;
    float dx, dz;
  } places[] = {{"right edge", 60.0f, 5.0f}, {"bottom right", 40.0f, -55.0f}};
  // Both are clicked where the menu does not fit.
  std::uint32_t id = kOtherId;
  for (const auto& place : places) {
    SCOPED_TRACE(place.where);
    // The last case's menu would take the click if it stood over the player.
    menu->Set_Active(0);
    AddOtherPlayer(++id, StartPos().x + place.dx, StartPos().z + place.dz, "Orvin");
    Frames(3, 0.05f);
    auto* other = static_cast<EntChar*>(play_->GetPlayers().Find(id));
    ASSERT_NE(other, nullptr);
    plat::win::Point onPlayer{};
    ASSERT_TRUE(PixelOnCharacter(play_->GetPlayers(), other, &onPlayer));
    Click(onPlayer, vk::kRButton, true);
    ASSERT_TRUE(menu->IsActive());
    // Its corner at the click, part of it beyond the screen.
    EXPECT_EQ(menu->GetLeft(), onPlayer.x);
    EXPECT_EQ(menu->GetTop(), onPlayer.y);
    const int right = menu->GetLeft() + menu->GetWidth(), bottom = menu->GetTop() + menu->GetHeight();
    EXPECT_TRUE(right > 800 || bottom > 600) << "the case clicked where the menu fits";
    EXPECT_STREQ(play_->GetInterface().Get_Deco(9621)->GetText(), "Orvin");

    // Taken by its top and pulled in: whole on the screen where it was let go.
    const plat::win::Point grip{onPlayer.x + 4, onPlayer.y + 4};
    const int in_x = std::max(0, right - 760), in_y = std::max(0, bottom - 560);
    Drag(grip, {grip.x - in_x, grip.y - in_y});
    EXPECT_TRUE(menu->IsActive());
    EXPECT_EQ(menu->GetLeft(), onPlayer.x - in_x);
    EXPECT_EQ(menu->GetTop(), onPlayer.y - in_y);
    EXPECT_LE(menu->GetLeft() + menu->GetWidth(), 800);
    EXPECT_LE(menu->GetTop() + menu->GetHeight(), 600);
  }
}

TEST_F(ClickTest, TheChosenMagicStaysChosenAcrossEachEntryAndARightClickCastsIt) {
  constexpr std::uint16_t kMagicNpcRequest = 0x0505;
  constexpr std::uint32_t kFireBolt = 1;
  LoadMagic();
  EnterWorld();
  ASSERT_NE(Own()->GetMagic().Select(kFireBolt), nullptr);
  // Every entry and portal trip brings a new own character before the
  // server tells it what it learned.
  for (int entry = 0; entry < 2; ++entry) {
    const Vec3D at = StartPos();
    play_->OnProtocolCharacterShapeData(kOwnId, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        demo_levels::kVillageMap, at.x, at.y, at.z, "Mirelle");
    play_->OnProtocolMainInterfaceEnter(kOwnId, at.x, at.y, at.z);
    Frames(3, 0.05f);
    ASSERT_NE(Own(), nullptr);
    EXPECT_EQ(Own()->GetMagic().GetSelectedId(), kFireBolt) << "entry " << entry;
  }
  AddNpc(kNpcId, StartPos().x - 25.0f, StartPos().z + 5.0f);
  Frames(3, 0.05f);
  auto* npc = static_cast<EntChar*>(play_->GetNpcs().Find(kNpcId));
  ASSERT_NE(npc, nullptr);
  plat::win::Point onNpc{};
  ASSERT_TRUE(PixelOnCharacter(play_->GetNpcs(), npc, &onNpc));
  const size_t before = SentOf(kMagicNpcRequest).size();
  Click(onNpc, vk::kRButton);
  ASSERT_TRUE(WaitForRequest(kMagicNpcRequest, before)) << "the right click casts the magic chosen before";
  // Magic index 0 at the NPC key, written as the network library writes NPC keys.
  const peers::Bytes expected = peers::Wire()
                                    .u8(0)
                                    .u16(kNpcId >> 16)
                                    .u8((kNpcId >> 8) & 0xFF)
                                    .u8(kNpcId & 0xFF)
                                    .Frame(kMagicNpcRequest);
  EXPECT_EQ(peers::Hex(SentOf(kMagicNpcRequest).back().bytes), peers::Hex(expected));
}

TEST_F(ClickTest, AttackingAPartyMemberIsRefusedWithAMessageAndSendsNothing) {
  // The special character may attack players anywhere, so only the party
  // rule stands in the way.
  EnterWorld(EntChar::kSpecialCharID);
  AddOtherPlayer(kOtherId, StartPos().x + 25.0f, StartPos().z + 5.0f, "Orvin");
  Frames(3, 0.05f);
  auto* other = static_cast<EntChar*>(play_->GetPlayers().Find(kOtherId));
  ASSERT_NE(other, nullptr);
  const std::string refusal = SvrEnv::GetInst()->GetSysMsg(62);
  plat::win::Point onPlayer{};
  ASSERT_TRUE(PixelOnCharacter(play_->GetPlayers(), other, &onPlayer));

  Click(onPlayer, vk::kLButton);
  EXPECT_FALSE(ConsoleShows(*play_, refusal, kRefusalColour)) << "not a member yet";

  play_->GetPartyPanel().AddMember(0, kOtherId, 10, 1, 0, 0.0f, 0.0f, 100, 100, 50, 50, "Orvin", "");
  const size_t before = Sent().size();
  Click(onPlayer, vk::kLButton);
  EXPECT_TRUE(ConsoleShows(*play_, refusal, kRefusalColour));
  const std::vector<SentFrame> sent = Sent();
  EXPECT_EQ(sent.size(), before) << "neither attack nor move";
}

// A carried item taken out of bag 1, place `position`.
EntItem* CarriedItem(u16 id, u16 position) {
  auto* item = new EntItem();
  item->OnProtocolMainInterfaceInventoryData(1, 3, id, position, 0, 1);
  return item;
}

TEST_F(ClickTest, ADroppedItemIsKeptUntilTheServerAnswersAndGoesBackWhenRefused) {
  LoadItems();
  EnterWorld();
  CharEquip& equip = Own()->GetEquip();
  ASSERT_NE(equip.CreateBagAt(1, 12, 1), nullptr);
  Cursor* cursor = Cursor::GetInst();
  EntItem* item = CarriedItem(7, 4);
  ASSERT_TRUE(cursor->SetItem(item));
  ClickGround(Beside(90, 30));
  EXPECT_EQ(cursor->GetItem(), nullptr);
  EXPECT_EQ(play_->DroppedItemCount(), 1u);
  EXPECT_EQ(Own()->GetMove().GetPendingKind(), CharMove::kPendingDrop);
  // On arrival the drop is asked for, from the item's bag and place.
  for (int i = 0; i < 100 && SentOf(0x020B).empty(); ++i) Frames(1, 0.1f);
  ASSERT_FALSE(SentOf(0x020B).empty());
  const Vec3D at = Own()->GetPos();
  EXPECT_EQ(peers::Hex(SentOf(0x020B).back().bytes),
            peers::Hex(peers::Wire().u8(1).u8(4).f32(at.x).f32(at.z).Frame(0x020B)));
  // The server refuses: the answer's handler gets the very item back and it
  // returns to its place.
  std::unique_ptr<EntItem> answered = play_->TakeDroppedItem();
  ASSERT_EQ(answered.get(), item);
  EXPECT_TRUE(play_->PutBackItem(answered));
  EXPECT_EQ(answered, nullptr);
  EXPECT_EQ(equip.FindItem(1, 4), item);
  EXPECT_EQ(play_->TakeDroppedItem(), nullptr);

  // A second drop before the first was asked for: the first goes back.
  EntItem* first = CarriedItem(8, 5);
  ASSERT_TRUE(cursor->SetItem(first));
  ClickGround(Beside(-150, 40));
  EntItem* second = CarriedItem(9, 6);
  ASSERT_TRUE(cursor->SetItem(second));
  ClickGround(Beside(-130, 60));
  EXPECT_EQ(equip.FindItem(1, 5), first);
  ASSERT_EQ(play_->DroppedItemCount(), 1u);
  EXPECT_EQ(play_->TakeDroppedItem().get(), second);
}

// An item lifted out of the bank whose move the server refused stays on the
// cursor; the next click on the world walks there and puts it back into the
// slot it left, with message 80.
TEST_F(ClickTest, ARefusedBankItemStaysOnTheCursorUntilAWorldClickPutsItBack) {
  constexpr u32 kFirstBankSlot = 12121, kFirstBagSlot = 2111;
  constexpr std::uint16_t kBankToBag = 0x0A04;
  LoadItems();
  EnterWorld();
  ASSERT_NE(Own()->GetEquip().CreateBagAt(1, 12, 1), nullptr);
  play_->GetBagPanel().ShowBag(1, Own());
  // The bank lists a sword in its third slot and opens; the bag beside it.
  const u8 place[] = {2}, present[] = {1}, count[] = {1};
  const u16 kind[] = {1}, number[] = {1};
  const u32 value[] = {0};
  play_->OnProtocolBankList(0, 0, 1, place, present, kind, number, value, count);
  Key('I');
  Frames(1, 0.02f);
  ASSERT_TRUE(Shown(BankPanel::kWindow));
  EntItem* sword = play_->GetBankPanel().GetItem(2);
  ASSERT_NE(sword, nullptr);

  Cursor* cursor = Cursor::GetInst();
  ClickElement(kFirstBankSlot + 2);
  ASSERT_EQ(cursor->GetItem(), sword);
  const size_t asked = SentOf(kBankToBag).size();
  ClickElement(kFirstBagSlot + 5);
  ASSERT_TRUE(WaitForRequest(kBankToBag, asked));
  play_->OnProtocolBankMoveBankToBag(1, 2, 1, 5);
  EXPECT_EQ(cursor->GetItem(), sword);
  EXPECT_EQ(play_->GetBankPanel().GetItem(2), nullptr);

  // Left of the bank window, above the chat.
  const size_t moves = SentOf(kMoveRequest).size();
  ClickGround(Beside(-250, -20));
  EXPECT_TRUE(WaitForRequest(kMoveRequest, moves)) << "the click walks too";
  EXPECT_EQ(cursor->GetItem(), nullptr);
  EXPECT_EQ(play_->GetBankPanel().GetItem(2), sword);
  EXPECT_TRUE(Shown(998));
  EXPECT_EQ(std::string(play_->GetInterface().Get_Deco(113)->GetText()), SvrEnv::GetInst()->GetSysMsg(80));
  EXPECT_EQ(Own()->GetEquip().FindItem(1, 5), nullptr);
}

}  // namespace

namespace {

// The purse's and the bank's gold, clicked as a player does: each asks for an
// amount in the amount window; its OK takes the typed amount out of the purse
// onto the cursor, its Cancel closes it.
class MoneyClickTest : public ClickTest {};

TEST_F(MoneyClickTest, TheGoldTakesATypedAmountOutOfThePurseOrIsCancelled) {
  LoadItems();
  EnterWorld();
  Own()->GetStatus().SetMoney(500);
  play_->GetBagPanel().SetMoney(500);
  Key('I');
  Frames(1, 0.02f);
  // Cancelled: the window and the chat line close, nothing else happens.
  ClickElement(2324);
  EXPECT_EQ(play_->GetMoneyMode(), 1u);
  ASSERT_TRUE(Shown(2500));
  ClickElement(2512);
  EXPECT_FALSE(Shown(2500));
  EXPECT_FALSE(Shown(6));
  EXPECT_EQ(play_->GetMoneyMode(), 0u);
  // Confirmed: the typed amount leaves the purse on the cursor.
  ClickElement(2324);
  EXPECT_EQ(play_->GetMoneyMode(), 1u);
  EXPECT_TRUE(Shown(2500));
  EXPECT_TRUE(play_->GetChatBox().IsActivate());
  plat::win::InjectText("120");
  Frames(2, 0.02f);
  EXPECT_STREQ(play_->GetInterface().Get_Deco(2506)->GetText(), "120");
  ClickElement(2511);
  EXPECT_FALSE(Shown(2500));
  EXPECT_EQ(play_->GetMoneyMode(), 0u);
  EntItem* coins = Cursor::GetInst()->GetItem();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->GetItemID(), 120);
  EXPECT_EQ(Own()->GetStatus().GetMoney(), 380u);
  EXPECT_STREQ(play_->GetInterface().Get_Deco(2221)->GetText(), "380");
  // A click on the land walks there and drops the coins on arrival.
  ClickGround(Beside(90, 30));
  EXPECT_EQ(Cursor::GetInst()->GetItem(), nullptr);
  for (int i = 0; i < 100 && SentOf(0x0212).empty(); ++i) Frames(1, 0.1f);
  ASSERT_FALSE(SentOf(0x0212).empty()) << "the coins were never dropped";
  const Vec3D at = Own()->GetPos();
  EXPECT_EQ(peers::Hex(SentOf(0x0212).back().bytes),
            peers::Hex(peers::Wire().u16(120).f32(at.x).f32(at.z).Frame(0x0212)));
}

TEST_F(MoneyClickTest, TheBanksGoldAsksForAnAmountFromTheBank) {
  EnterWorld();
  play_->GetInterface().Get_Wnd(12000)->Set_Active(1);
  Frames(1, 0.02f);
  ClickElement(12191);
  EXPECT_EQ(play_->GetMoneyMode(), 2u);
  EXPECT_TRUE(Shown(2500));
}

}  // namespace
