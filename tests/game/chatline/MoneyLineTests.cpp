// Amounts of money typed into the chat box: dropped from the purse, offered
// in an exchange, paid into or out of the bank, and the refusals.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChatLineTestSupport.h"
#include "Cursor.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntItem.h"
#include "character/EntChar.h"

namespace {

using peers::Wire;

constexpr std::uint32_t kExchange = 9400;
constexpr std::uint32_t kBank = 12000;
constexpr std::uint32_t kNoWindow = 0;

class MoneyLineTest : public ChatLineTest {
 protected:
  void SetUp() override {
    ChatLineTest::SetUp();
    if (HasFatalFailure()) return;
    LoadItems();
    EnterVillage();
  }
  void TearDown() override {
    std::unique_ptr<EntItem> left(Cursor::GetInst()->GetItem());
    Cursor::GetInst()->Clear();
    ChatLineTest::TearDown();
  }
  // The amount window's text as typed, then Enter in the chat box.
  void EnterAmount(std::uint32_t mode, const char* typed) {
    play_->SetMoneyMode(mode);
    if (Dwarf_T* amount = play_->GetInterface().Get_Deco(L003_Map::kMoneyPreview)) amount->Set_Text(typed);
    Type(typed);
  }
  void OpenOnly(std::uint32_t window) {
    for (std::uint32_t id : {kExchange, kBank}) {
      if (Dwarf_W* w = play_->GetInterface().Get_Wnd(id)) w->Set_Active(id == window ? 1 : 0);
    }
  }
  std::uint32_t Purse() { return Own()->GetStatus().GetMoney(); }
};

TEST_F(MoneyLineTest, DroppedMoneyComesBackWhenTheServerRefuses) {
  Own()->GetStatus().SetMoney(1000);
  EnterAmount(1, "600");
  EXPECT_EQ(play_->GetMoneyMode(), 0u);
  EntItem* coins = Cursor::GetInst()->GetItem();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->GetItemType(), 14);
  EXPECT_EQ(Purse(), 400u);
  EXPECT_EQ(play_->GetBagPanel().GetMoney(), 400u);
  ASSERT_TRUE(play_->GetPendingChanges().IsPending(PendingChanges::kMoneyOut));

  // The server refuses the drop: the purse is whole again and nothing is carried.
  EXPECT_TRUE(play_->GetPendingChanges().Restore(PendingChanges::kMoneyOut));
  EXPECT_EQ(Purse(), 1000u);
  EXPECT_EQ(play_->GetBagPanel().GetMoney(), 1000u);
  EXPECT_EQ(Cursor::GetInst()->GetItem(), nullptr);
}

// A drop waiting for the walk to end is replaced by the next one before it
// was asked for: its coins go back into the purse, so the purse shows what
// the server holds, and the money-out stays with the newer coins.
TEST_F(MoneyLineTest, AReplacedMoneyDropGivesItsCoinsBackToThePurse) {
  const struct {
    const char* what;
    const char* second;  // the second amount; null: a bag item is dropped instead
    std::uint32_t purse;
    bool moneyOutPending;
  } cases[] = {
      {"by more coins", "100", 900, true},
      {"by an item", nullptr, 1000, false},
  };
  for (const auto& c : cases) {
    Own()->GetStatus().SetMoney(1000);
    EnterAmount(1, "600");
    ASSERT_NE(Cursor::GetInst()->GetItem(), nullptr) << c.what;
    ClickGround(Beside(90, 30));
    ASSERT_EQ(Cursor::GetInst()->GetItem(), nullptr) << c.what;
    if (c.second != nullptr) {
      EnterAmount(1, c.second);
    } else {
      ASSERT_TRUE(Cursor::GetInst()->SetItem(play_->GetItemDic()->NewItem(10, 8, 0, 1))) << c.what;
    }
    ClickGround(Beside(-120, 40));
    EXPECT_EQ(Purse(), c.purse) << c.what;
    EXPECT_EQ(play_->GetBagPanel().GetMoney(), c.purse) << c.what;
    EXPECT_EQ(play_->DroppedItemCount(), 1u) << c.what;
    EXPECT_EQ(play_->GetPendingChanges().IsPending(PendingChanges::kMoneyOut), c.moneyOutPending) << c.what;
    // A refusal of the drop that is asked for gives back only its own coins.
    if (c.moneyOutPending) {
      play_->OnProtocolMainInterfaceDropDownMoney(1, 0);
      EXPECT_EQ(Purse(), 1000u) << c.what;
    }
    play_->TakeDroppedItem();
    const Vec3D at = Own()->GetPos();
    Own()->OnProtocolMoveTo(at.x, at.y, at.z, 2);
    Frames(2, 0.0f);
  }
}

TEST_F(MoneyLineTest, AmountsAreCheckedAgainstTheOpenWindow) {
  struct Case {
    const char* what;
    std::uint32_t mode, window;
    const char* typed;
    std::uint32_t purse, bank;
    std::uint32_t notice;  // 0: none
    std::optional<peers::Bytes> request;
    bool carried;
  };
  const Case cases[] = {
      {"no amount", 1, kNoWindow, "0", 500, 0, 58, std::nullopt, false},
      {"not a number", 1, kNoWindow, "12ab", 500, 0, 58, std::nullopt, false},
      {"above what is dropped at once", 1, kNoWindow, "60001", 70000, 0, 56, std::nullopt, false},
      {"all that may be dropped", 1, kNoWindow, "60000", 70000, 0, 0, std::nullopt, true},
      {"more than the purse", 1, kNoWindow, "800", 500, 0, 57, std::nullopt, false},
      {"exchange beyond the purse", 1, kExchange, "800", 500, 0, 57, std::nullopt, false},
      {"exchange offer", 1, kExchange, "300", 500, 0, 0, RequestFrame(0x0904, Wire().u32(300)), false},
      {"into the bank", 1, kBank, "300", 500, 0, 0, RequestFrame(0x0A06, Wire().u32(300)), false},
      {"into the bank beyond the purse", 1, kBank, "900", 500, 0, 57, std::nullopt, false},
      {"out of the bank beyond its money", 2, kBank, "300", 500, 200, 57, std::nullopt, false},
      {"out of the bank", 2, kBank, "150", 500, 200, 0, RequestFrame(0x0A07, Wire().u32(150)), false},
      {"bank amount with the bank closed", 2, kNoWindow, "150", 500, 200, 0, std::nullopt, false},
  };
  std::vector<std::pair<const char*, peers::Bytes>> expected;
  for (const Case& c : cases) {
    Own()->GetStatus().SetMoney(c.purse);
    play_->GetBankPanel().SetMoney(c.bank);
    OpenOnly(c.window);
    CloseNotice();
    EnterAmount(c.mode, c.typed);
    EXPECT_EQ(play_->GetMoneyMode(), 0u) << c.what;
    EXPECT_EQ(Notice(), c.notice != 0 ? SysMsg(c.notice) : "") << c.what;
    EXPECT_EQ(Cursor::GetInst()->GetItem() != nullptr, c.carried) << c.what;
    if (c.carried) play_->GetPendingChanges().Restore(PendingChanges::kMoneyOut);
    if (c.request) expected.emplace_back(c.what, *c.request);
  }
  const std::vector<SentFrame> sent = SentSinceEntry(expected.size());
  ASSERT_EQ(sent.size(), expected.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(peers::Hex(sent[i].bytes), peers::Hex(expected[i].second)) << expected[i].first;
  }
}

TEST_F(MoneyLineTest, NothingHappensWhileAnItemIsCarried) {
  Own()->GetStatus().SetMoney(1000);
  Cursor::GetInst()->SetItem(play_->GetItemDic()->NewItem(14, 5, 0, 1));
  EntItem* carried = Cursor::GetInst()->GetItem();
  EnterAmount(1, "600");
  EXPECT_EQ(Cursor::GetInst()->GetItem(), carried);
  EXPECT_EQ(Purse(), 1000u);
  EXPECT_EQ(play_->GetMoneyMode(), 0u);
}

}  // namespace
