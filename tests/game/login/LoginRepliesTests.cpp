// The login module's answers to the server's replies, called the way the
// network library calls them, on a module that shows the demo account.
#include <gtest/gtest.h>

#include "LoginTestSupport.h"
#include "character/EntChar.h"

namespace {

// A list reply built from a few characters, in the network library's form.
struct ListReply {
  // Turns the characters into the columns OnProtocolCharactorList takes: the ids, seven shape
  // columns (column b holds each character's b-th shape byte), nine zeroed u16 columns and nine
  // zeroed u32 columns, and the names.
  explicit ListReply(const std::vector<peers::DemoCharacter>& characters) {
    for (const peers::DemoCharacter& c : characters) {
      ids.push_back(c.id);
      for (size_t b = 0; b < 7; ++b) shapes[b].push_back(c.shape[b]);
      names.push_back(c.name);
    }
    for (auto& words : parts16) words.assign(characters.size(), 0);
    for (auto& words : parts32) words.assign(characters.size(), 0);
    // The pointers are taken only after every name is stored, because growing names can move the
    // strings and leave earlier c_str pointers dangling.
    for (const std::string& name : names) namePointers.push_back(name.c_str());
  }
  // Success 0 is an accepted list. The total is cast to eight bits, so a list of more than 255
  // characters would wrap. The part columns go in u16/u32 pairs, 0 through 8.
  void SendTo(L001_Login* login, std::uint8_t success = 0) const {
    const auto total = static_cast<std::uint8_t>(ids.size());
    login->OnProtocolCharactorList(
        success, total, ids.data(), shapes[0].data(), shapes[1].data(), shapes[2].data(), shapes[3].data(),
        shapes[4].data(), shapes[5].data(), shapes[6].data(), parts16[0].data(), parts32[0].data(), parts16[1].data(),
        parts32[1].data(), parts16[2].data(), parts32[2].data(), parts16[3].data(), parts32[3].data(),
        parts16[4].data(), parts32[4].data(), parts16[5].data(), parts32[5].data(), parts16[6].data(),
        parts32[6].data(), parts16[7].data(), parts32[7].data(), parts16[8].data(), parts32[8].data(),
        namePointers.data());
  }
  std::vector<std::uint32_t> ids;
  std::vector<std::uint8_t> shapes[7];
  std::vector<std::uint16_t> parts16[9];
  std::vector<std::uint32_t> parts32[9];
  std::vector<std::string> names;
  std::vector<const char*> namePointers;
};

class LoginRepliesTest : public LoginTest {
 protected:
  // Each test starts from the demo account already listed. If the list never comes, the failed
  // ASSERT in SetUp stops the test before login_ is used.
  void SetUp() override {
    LoginTest::SetUp();
    StartDemoServer();
    StartFrame();
    ASSERT_TRUE(WaitForList());
    login_ = Login();
  }
  L001_Login* login_ = nullptr;
};

TEST_F(LoginRepliesTest, SecondListReplacesTheCharactersOfTheFirst) {
  ASSERT_NE(login_->GetSlot(1), nullptr);
  // A one-character list replaces the two-character one: slot 1 is emptied and its name, level and
  // class texts are cleared.
  ListReply({MakeCharacter(9, "Newcomer", 2, 5)}).SendTo(login_);
  EXPECT_EQ(login_->GetSlot(0)->GetId(), 9u);
  EXPECT_EQ(login_->GetSlot(1), nullptr);
  EXPECT_EQ(ElementText(81), "Newcomer");
  EXPECT_EQ(ElementText(83), "");
  EXPECT_EQ(ElementText(84), "");
  EXPECT_EQ(ElementText(57), "");
  EXPECT_EQ(ElementText(56), ElementText(3013));
}

TEST_F(LoginRepliesTest, RefusedListChangesNothing) {
  // Success 1 is a refused list; the two demo characters stay and slot 2 stays empty.
  ListReply({MakeCharacter(9, "Refused", 2, 5)}).SendTo(login_, 1);
  EXPECT_EQ(ElementText(81), "Aldren");
  EXPECT_EQ(ElementText(83), "Mirelle");
  EXPECT_EQ(login_->GetSlot(2), nullptr);
}

// A new list's characters stand with their skin dimmed; their worn items
// keep the colour they were made with. Here slot 0 is selected, so the
// list's frame does not dim the rest either.
TEST_F(LoginRepliesTest, ANewListDimsOnlyTheSkinOfItsCharacters) {
  ClickElement(91);
  ASSERT_EQ(login_->GetSelected(), 0);
  ListReply({MakeCharacter(9, "Newcomer", 2, 5), MakeCharacter(10, "Other", 3, 8)}).SendTo(login_);
  RunFrame();
  for (int i = 0; i < 2; ++i) {
    EntChar* character = login_->GetSlot(i)->GetCharacter();
    ASSERT_NE(character, nullptr) << i;
    // The skin gets the waiting colour, and the equipment keeps 0xFFFFFFFF, every channel at full.
    EXPECT_EQ(character->GetAni().GetColour(), SlotCharacter::kWaitingColour) << i;
    EXPECT_EQ(character->GetEquip().GetColour(), 0xFFFFFFFFu) << i;
  }
}

TEST_F(LoginRepliesTest, ClassWithoutANameShowsNoClassText) {
  ListReply({MakeCharacter(9, "Oddity", 2, 7), MakeCharacter(10, "Plain", 2, 8)}).SendTo(login_);
  EXPECT_EQ(ElementText(56), "");
  EXPECT_EQ(ElementText(57), ElementText(3014));
  EXPECT_NE(ElementText(3014), "");
}

TEST_F(LoginRepliesTest, RefusedSelectionEmptiesTheSlotAndSaysSo) {
  ClickElement(91);
  // Select result 1 after slot 0 was chosen: the slot is emptied and the refusal is shown in the
  // message state.
  login_->OnProtocolCharactorSelect(1);
  EXPECT_FALSE(login_->IsSwitching());
  EXPECT_EQ(login_->GetSlot(0), nullptr);
  EXPECT_EQ(login_->GetState(), L001_Login::kStateMessage);
  EXPECT_EQ(ElementText(L001_Login::kElemMessageText), SysMsg(L001_Login::kMsgSelectRefused));
}

TEST_F(LoginRepliesTest, FailedDeleteStillClearsTheScreenAndAsksForTheList) {
  // A delete reply with result 1 still clears the list and asks for it again. No 0x0104 is sent,
  // because the reply is called directly.
  login_->OnProtocolCharactorDelete(1);
  EXPECT_EQ(ElementText(81), "");
  EXPECT_EQ(login_->GetSlot(0), nullptr);
  EXPECT_TRUE(login_->IsWaiting());
  ASSERT_TRUE(WaitForList());
  EXPECT_EQ(ElementText(81), "Aldren");
  EXPECT_EQ(server_->requests(), (std::vector<std::uint16_t>{0x0101, 0x0101}));
}

TEST_F(LoginRepliesTest, CreateRepliesNameTheirMessages) {
  const struct {
    std::uint8_t result;
    unsigned message;
  } cases[] = {{1, L001_Login::kMsgCreateRefused}, {2, L001_Login::kMsgCreateFailed}};
  for (const auto& c : cases) {
    // Result 1 and result 2 each show their own message; each case leaves the module in the
    // message state.
    login_->OnProtocolCharactorCreate(c.result, 0);
    EXPECT_EQ(ElementText(L001_Login::kElemMessageText), SysMsg(c.message)) << int(c.result);
    EXPECT_EQ(login_->GetState(), L001_Login::kStateMessage);
  }
}

TEST_F(LoginRepliesTest, SharedDataInterfaceAnswersItsSlots) {
  EXPECT_NE(login_->GetPsrCd(0), nullptr);
  EXPECT_NE(login_->GetPsrCd(1), nullptr);
  // Only slots 0 and 1 hold a body (PsrCd) and only slot 0 a texture (PsrTd); higher slots answer
  // null.
  EXPECT_EQ(login_->GetPsrCd(2), nullptr);
  EXPECT_NE(login_->GetPsrTd(0), nullptr);
  EXPECT_EQ(login_->GetPsrTd(1), nullptr);
  EXPECT_NE(login_->GetMotionTable(), nullptr);
  EXPECT_NE(login_->GetMotionTable()->Find("Stand"), nullptr);
  for (void* object : {static_cast<void*>(login_->GetItemDic()), static_cast<void*>(login_->GetEffectDic()),
                       static_cast<void*>(login_->GetMagicDic()), static_cast<void*>(login_->GetDynEffIni()),
                       static_cast<void*>(login_->GetChDesc()), static_cast<void*>(login_->GetMagicDesc())}) {
    EXPECT_NE(object, nullptr);
  }
  EXPECT_EQ(login_->GetLevel(), nullptr);
  EXPECT_EQ(EntChar::kSpecialCharID, 4183u);
}

}  // namespace
