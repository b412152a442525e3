// The own character's magic: the server's list is learned in order and the
// quick slots come back from their file; timed magic shows in the magic
// slots; learning from a book or at the magic shop raises the level, shows
// the learning and closes the shop; the shop's list offers four magics at
// most on the dialogue's answer buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "CombatTestSupport.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"

namespace {

constexpr u32 kLearningEffect = 14;

class MagicLearningTest : public CombatTest {
 protected:
  u32 MagicIn(u32 element) const {
    const Dwarf_T* deco = play_->GetInterface().Get_Deco(element);
    return deco != nullptr ? deco->Get_Magic() : 0xFFFFFFFF;
  }
  // The file in the game's base directory (the test directory; play may
  // have entered another one by now).
  void WriteQuickSlots(u32 id, const std::vector<u32>& values) const {
    std::ofstream file(PathOf(std::to_string(id) + ".dat"), std::ios::binary);
    for (u32 v : values) {
      const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                             static_cast<char>(v >> 24)};
      file.write(bytes, 4);
    }
  }
  // The dialogue's answer buttons, which the demo layout leaves out.
  void AddAnswerButtons() {
    Dwarf_W* dialogue = play_->GetInterface().Get_Wnd(9700);
    ASSERT_NE(dialogue, nullptr);
    for (u32 id = 9706; id <= 9710; ++id) {
      _DwarfTDesc desc;
      desc.pOwner = dialogue;
      desc.nX = 10;
      desc.nY = static_cast<s32>(200 + 20 * (id - 9706));
      desc.nWidth = 200;
      desc.nHeight = 16;
      desc.dwID = id;
      desc.byKind = DecoKind::kText;
      dialogue->Add_Deco(&desc);
    }
  }
  std::string Text(u32 id) const {
    const Dwarf_T* deco = play_->GetInterface().Get_Deco(id);
    return deco != nullptr ? deco->GetText() : "(none)";
  }
  u8 State(u32 id) const { return play_->GetInterface().Get_Deco(id)->GetState(); }
};

TEST_F(MagicLearningTest, TheListIsLearnedInOrderAndTheQuickSlotsComeBackFromTheirFile) {
  EnterWorld();
  // Slots 911-913 saved the bolt, the heal (not known) and the quake.
  WriteQuickSlots(kOwnId, {kBolt * 1010, kHeal * 1010, kQuake * 1010, 0, 0, 0});
  const u8 magics[] = {kQuake, kBolt};
  const u8 levels[] = {4, 2};
  play_->OnProtocolCharacterMagicList(2, magics, levels);
  CharMagicList& known = Own()->GetMagic();
  EXPECT_EQ(known.Count(), 2u);
  EXPECT_EQ(known.FindIndex(kQuake), 0);
  EXPECT_EQ(known.FindIndex(kBolt), 1);
  EXPECT_EQ(known.GetLevel(kQuake), 4);
  EXPECT_EQ(known.GetLevel(kBolt), 2);
  EXPECT_EQ(play_->GetQuickSlotPanel().GetMagicSlot(911), kBolt);
  EXPECT_EQ(play_->GetQuickSlotPanel().GetMagicLevel(911), 2);
  EXPECT_EQ(MagicIn(911), kBolt);
  EXPECT_EQ(MagicIn(912), 0u) << "a magic the character does not know stays out";
  EXPECT_EQ(MagicIn(913), kQuake);

  // A later list only raises levels; an empty one changes nothing.
  const u8 raised[] = {kBolt};
  const u8 three[] = {3};
  play_->OnProtocolCharacterMagicList(1, raised, three);
  play_->OnProtocolCharacterMagicList(0, nullptr, nullptr);
  EXPECT_EQ(known.Count(), 2u);
  EXPECT_EQ(known.GetLevel(kBolt), 3);
}

TEST_F(MagicLearningTest, TimedMagicComesAndGoesInTheMagicSlots) {
  EnterWorld();
  play_->OnProtocolMainInterfaceSetMagic(kHeal);
  play_->OnProtocolMainInterfaceSetMagic(kBolt);
  play_->OnProtocolMainInterfaceSetMagic(kHeal);
  EXPECT_EQ(MagicIn(771), kHeal);
  EXPECT_EQ(MagicIn(772), kBolt);
  EXPECT_EQ(MagicIn(773), 0u);
  play_->OnProtocolMainInterfaceExpireMagic(kHeal);
  EXPECT_EQ(MagicIn(771), 0u);
  EXPECT_EQ(MagicIn(772), kBolt);
}

TEST_F(MagicLearningTest, ABookTeachesTheOwnCharacterEvenWithoutTheBookItAskedFor) {
  EnterWorld();
  play_->OnProtocolActionUseMagicBook(0, kOwnId, 1, 0, kBolt, 1);
  EXPECT_EQ(Own()->GetMagic().GetLevel(kBolt), 1);
  EXPECT_TRUE(Own()->HasEffect(kLearningEffect));
  EXPECT_EQ(Notice(), "") << "no book, so no notice and the shop stays as it is";
  const std::vector<std::string> log = LogTexts(PathOf("Varnoth.log"));
  EXPECT_NE(std::find(log.begin(), log.end(), "Cannot find requested MagicBook"), log.end());

  // Another player learning shows on that player; a failure teaches nothing.
  play_->OnProtocolActionUseMagicBook(0, kOtherId, 1, 0, kHeal, 1);
  EXPECT_TRUE(Player(kOtherId)->HasEffect(kLearningEffect));
  EXPECT_FALSE(Own()->GetMagic().Has(kHeal));
  play_->OnProtocolActionUseMagicBook(1, kOwnId, 1, 0, kHeal, 1);
  EXPECT_FALSE(Own()->GetMagic().Has(kHeal));
}

// On the magic table the game ships: the notice reads the class limit where
// the shipped table holds it.
class ShippedMagicLearningTest : public MagicLearningTest {
 protected:
  void SetUp() override {
    shippedMagicTable_ = true;
    MagicLearningTest::SetUp();
  }
};

TEST_F(ShippedMagicLearningTest, TheBookAskedForLeavesTheBagAndTheLastLevelIsAnnounced) {
  EnterWorld();
  CharEquip& equip = Own()->GetEquip();
  ASSERT_NE(equip.CreateBagAt(1, 12, 1), nullptr);
  Dwarf_W* shop = play_->GetInterface().Get_Wnd(3000);
  Dwarf_W* box = play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow);
  // A scroll of the demo catalogue stands in for the books, two at bag place 3.
  EntItem* book = equip.NewItem(1, 10, 8, 3, 0, 0);
  ASSERT_NE(book, nullptr);
  book->SetBagNumber(1);  // as the inventory's reply says where an item lies
  book->SetDupNum(2);
  const struct {
    const char* what;
    u8 level;
    u32 left;  // books left at place 3
    bool announced;
  } kCases[] = {
      {"a level below the last", kShippedBoltLastLevel - 2, 1, false},
      {"the last level", kShippedBoltLastLevel - 1, 0, true},
  };
  for (const auto& c : kCases) {
    play_->GetBagPanel().SetBookPending(equip.FindItemByIndex(1, 3));
    shop->Set_Active(1);
    play_->GetInterface().Get_Deco(31)->Set_Event(3);
    box->Set_Active(0);
    play_->OnProtocolActionUseMagicBook(0, kOwnId, 1, 3, kBolt, c.level);
    EXPECT_EQ(Own()->GetMagic().GetLevel(kBolt), c.level) << c.what;
    EntItem* left = equip.FindItemByIndex(1, 3);
    EXPECT_EQ(left != nullptr ? left->GetDupNum() : 0u, c.left) << c.what;
    EXPECT_FALSE(play_->GetBagPanel().GetBookPending().IsSet()) << c.what;
    EXPECT_EQ(Notice(), c.announced ? "You have mastered Fire Bolt." : "") << c.what;
    EXPECT_FALSE(shop->IsActive()) << c.what;
    EXPECT_EQ(State(31), 0) << c.what;
  }
}

TEST_F(MagicLearningTest, TheMagicShopOffersFourMagicsOnTheAnswerButtons) {
  EnterWorld();
  AddAnswerButtons();
  const u8 magics[] = {kBolt, kHeal, kQuake, kRift, 5, 6};
  const u32 prices[] = {100, 200, 300, 400, 500, 600};
  // Only while the second answer waits, disabled, for the list.
  play_->OnProtocolTradeShopMagicList(0, 6, magics, prices);
  EXPECT_EQ(Text(9707), "");
  play_->GetInterface().Get_Deco(9707)->Set_Event(3);
  play_->OnProtocolTradeShopMagicList(1, 6, magics, prices);
  EXPECT_EQ(Text(9707), "") << "a failed list";
  play_->OnProtocolTradeShopMagicList(0, 6, magics, prices);
  EXPECT_EQ(Text(9706), "") << "the first answer stays";
  const char* kOffered[] = {"Fire Bolt list(100Gold)", "Heal list(200Gold)", "Quake list(300Gold)",
                            "Rift list(400Gold)"};
  for (u32 i = 1; i <= 4; ++i) {
    EXPECT_EQ(Text(9706 + i), kOffered[i - 1]) << i;
    EXPECT_EQ(State(9706 + i), 0) << i;
  }
}

TEST_F(MagicLearningTest, LearningAtTheShopSetsTheMoneyAndClosesTheShop) {
  EnterWorld();
  Dwarf_W* shop = play_->GetInterface().Get_Wnd(3000);
  shop->Set_Active(1);
  play_->GetInterface().Get_Deco(31)->Set_Event(3);
  play_->OnProtocolActionLearnMagic(4, kOwnId, kBolt, 10);
  EXPECT_EQ(Notice(), SysMsg(74));
  EXPECT_FALSE(Own()->GetMagic().Has(kBolt));
  EXPECT_TRUE(shop->IsActive());
  play_->OnProtocolActionLearnMagic(0, kOwnId, kBolt, 1234);
  EXPECT_EQ(Own()->GetMagic().GetLevel(kBolt), 1);
  EXPECT_TRUE(Own()->HasEffect(kLearningEffect));
  EXPECT_EQ(Own()->GetStatus().GetMoney(), 1234u);
  EXPECT_FALSE(shop->IsActive());
  EXPECT_EQ(State(31), 0);
  play_->OnProtocolActionLearnMagic(0, kOtherId, kHeal, 5);
  EXPECT_TRUE(Player(kOtherId)->HasEffect(kLearningEffect));
  EXPECT_EQ(Own()->GetStatus().GetMoney(), 1234u);
}

}  // namespace
