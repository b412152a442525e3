// What the play logic remembers from one call to the next finds the thing
// again or finds it gone: the potion whose use awaits its answer, the magic
// book asked for, and the character the camera follows, each after the
// deletion that used to leave the memory behind (run under AddressSanitizer,
// these deletions were heap-use-after-free reads).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Cursor.h"
#include "EntItem.h"
#include "InputTestSupport.h"
#include "character/EntChar.h"

namespace {

constexpr std::uint16_t kDropRequest = 0x020B;
constexpr u8 kBag = 1;
constexpr u8 kPlace = 2;
constexpr u32 kPlaceElement = 2111 + kPlace;
constexpr u32 kFirstBankSlot = 12121;
constexpr u32 kFirstOffer = 9461;
constexpr u16 kDraughtKind = 13;  // used a piece at a time, awaiting the answer
constexpr u16 kScrollKind = 10;   // stands in for a magic book
constexpr u16 kHealing = 1;
constexpr u16 kScroll = 8;
constexpr u8 kExchangeDone = 0;
constexpr u8 kBolt = 1;

class HeldRefTest : public PlayInputTest {
 public:
  // The ways the item at the test's place leaves the bag and is freed:
  // picked up from its bag element, then given to the ground, the bank or
  // a partner.
  void DropOnTheGround() {
    play_->OnLBItemSlot(kPlaceElement);
    ASSERT_NE(Cursor::GetInst()->GetItem(), nullptr);
    const size_t before = SentOf(kDropRequest).size();
    ClickGround(Beside(90, 30));
    for (int i = 0; i < 100 && SentOf(kDropRequest).size() == before; ++i) Frames(1, 0.1f);
    ASSERT_GT(SentOf(kDropRequest).size(), before);
    play_->OnProtocolMainInterfaceDropDownItemMap(0);
  }
  void StoreInTheBank() {
    play_->OnLBItemSlot(kPlaceElement);
    ASSERT_NE(Cursor::GetInst()->GetItem(), nullptr);
    play_->OnLBItemSlot(kFirstBankSlot);
    play_->OnProtocolBankMoveBagToBank(0, kBag, kPlace, 0);
    ASSERT_EQ(Cursor::GetInst()->GetItem(), nullptr);
    // The bank's list replaces what its first place showed.
    const u8 place[] = {0}, present[] = {1}, count[] = {1};
    const u16 kind[] = {kScrollKind}, number[] = {kScroll};
    const u32 value[] = {0};
    play_->OnProtocolBankList(0, 0, 1, place, present, kind, number, value, count);
  }
  void GiveInAnExchange() {
    AddOtherPlayer(kOtherId, StartPos().x + 3.0f, StartPos().z, "Orvin");
    play_->OnProtocolExchangeRequest(0, kOtherId);
    play_->OnLBItemSlot(kPlaceElement);
    ASSERT_NE(Cursor::GetInst()->GetItem(), nullptr);
    play_->OnLBItemSlot(kFirstOffer);
    ASSERT_EQ(Cursor::GetInst()->GetItem(), nullptr);
    play_->OnProtocolExchangeSuccess(kExchangeDone, kOtherId);
  }

 protected:
  void SetUp() override {
    PlayInputTest::SetUp();
    if (HasFatalFailure()) return;
    LoadItems();
    EnterWorld();
    ASSERT_NE(Own()->GetEquip().CreateBagAt(kBag, 12, 1), nullptr);
  }
  void TearDown() override {
    std::unique_ptr<EntItem> left(Cursor::GetInst()->GetItem());
    Cursor::GetInst()->Clear();
    PlayInputTest::TearDown();
  }

  // One item at the test's bag place, shown in the bag window.
  EntItem* GiveOne(u16 kind, u16 number) {
    std::unique_ptr<EntItem> item(items_->NewItem(kind, number, 0, 0));
    if (item == nullptr) return nullptr;
    item->SetDupNum(1);
    item->SetBagNumber(kBag);
    EntItem* placed = Own()->GetEquip().InsertItem(kBag, kPlace, item);
    play_->GetBagPanel().ShowBag(kBag, Own());
    return placed;
  }
};

struct Departure {
  const char* what;
  bool stackable;  // the bank and an exchange take no stackable item
  void (HeldRefTest::*leave)();
};

const Departure kDepartures[] = {
    {"dropped on the ground", true, &HeldRefTest::DropOnTheGround},
    {"stored in the bank", false, &HeldRefTest::StoreInTheBank},
    {"given in an exchange", false, &HeldRefTest::GiveInAnExchange},
};

TEST_F(HeldRefTest, APotionWhoseUseAwaitsItsAnswerIsGoneOnceItLeftTheBag) {
  for (const Departure& d : kDepartures) {
    if (!d.stackable) continue;
    ASSERT_NE(GiveOne(kDraughtKind, kHealing), nullptr) << d.what;
    play_->OnRBItemSlot(kPlaceElement);
    ASSERT_NE(play_->GetBagPanel().GetUsePending().Find(Own()), nullptr) << d.what;
    ASSERT_NO_FATAL_FAILURE((this->*d.leave)()) << d.what;
    EXPECT_EQ(play_->GetBagPanel().GetUsePending().Find(Own()), nullptr) << d.what;
    // The server's yes to the use finds nothing to take.
    play_->OnProtocolMainInterfaceUsePotion(0, kOwnId, kBag, kPlace);
    EXPECT_EQ(Own()->GetEquip().FindItem(kBag, kPlace), nullptr) << d.what;
    // A new item in that place is not the one asked for.
    EntItem* other = GiveOne(kScrollKind, kScroll);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(play_->GetBagPanel().GetUsePending().Find(Own()), nullptr) << d.what;
    std::unique_ptr<EntItem> cleared = Own()->GetEquip().TakeItemAt(kBag, kPlace, 1);
    play_->GetBagPanel().ShowBag(kBag, Own());
  }
}

TEST_F(HeldRefTest, ARefusedBookThatLeftTheBagIsNotTakenByALaterAnswer) {
  for (const Departure& d : kDepartures) {
    EntItem* book = GiveOne(kScrollKind, kScroll);
    ASSERT_NE(book, nullptr) << d.what;
    play_->GetBagPanel().SetBookPending(book);
    // The server refuses the book's use; the request stays remembered.
    play_->OnProtocolActionUseMagicBook(1, kOwnId, kBag, kPlace, kBolt, 1);
    ASSERT_NO_FATAL_FAILURE((this->*d.leave)()) << d.what;
    EXPECT_EQ(Own()->GetEquip().FindItem(kBag, kPlace), nullptr) << d.what;
    // A yes that comes late teaches the magic and takes no item.
    play_->OnProtocolActionUseMagicBook(0, kOwnId, kBag, kPlace, kBolt, 1);
    EXPECT_EQ(Own()->GetMagic().GetLevel(kBolt), 1u) << d.what;
    EXPECT_EQ(Own()->GetEquip().FindItem(kBag, kPlace), nullptr) << d.what;
    Own()->GetMagic().SetMagic(kBolt, 0);
  }
}

// The camera follows another player named by the script; the player is
// then deleted in each of the ways the server can bring about.
TEST_F(HeldRefTest, TheCameraStaysWhereItLookedWhenTheCharacterItFollowsIsDeleted) {
  const struct {
    const char* what;
    std::function<void()> remove;
  } kCases[] = {
      {"the player left the world", [this] { play_->OnProtocolMainInterfaceExit(kOtherId); }},
      {"the player's shape came again",
       [this] { AddOtherPlayer(kOtherId, StartPos().x - 20.0f, StartPos().z, "Orvin"); }},
  };
  for (const auto& c : kCases) {
    const Vec3D at(StartPos().x + 12.0f, StartPos().y, StartPos().z + 6.0f);
    AddOtherPlayer(kOtherId, at.x, at.z, "Orvin");
    EntChar* other = static_cast<EntChar*>(play_->GetPlayers().Find(kOtherId));
    ASSERT_NE(other, nullptr) << c.what;
    play_->OnScrDecode_CamMoveToChar(kOtherId, 0);
    ASSERT_EQ(play_->GetMoveMarker().GetEntity(), other) << c.what;
    const Vec3D seen = other->GetPos();
    c.remove();
    // The marker finds whoever has that id now, or nobody.
    EXPECT_EQ(play_->GetMoveMarker().GetEntity(), play_->GetPlayers().Find(kOtherId)) << c.what;
    Frames(2, 0.05f);
    if (play_->GetMoveMarker().GetEntity() == nullptr) {
      const Vec3D marker = play_->GetMoveMarker().GetPos();
      EXPECT_FLOAT_EQ(marker.x, seen.x) << c.what;
      EXPECT_FLOAT_EQ(marker.z, seen.z) << c.what;
    }
    play_->GetPlayers().Remove(kOtherId);
    play_->GetMoveMarker().SetEntity(Own());
    Frames(1, 0.05f);
  }
}

}  // namespace
