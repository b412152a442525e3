// Each character of the demo account plays as the character list shows it:
// entered through the login module against the demo game server, the own
// character in the village has the list's name, class, level, gender and
// looks, and the two characters do not look alike.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "PlayEntryFixture.h"
#include "character/EntChar.h"
#include "login/SlotCharacter.h"

namespace {

struct ListedLook {
  std::string name, level, className;
  u8 gender = 0;
  std::array<u16, 5> look{};  // face, hood, skin, trousers, hair: what no worn item changes
};

class DemoCharacterTest : public PlayEntryFixture, public ::testing::WithParamInterface<int> {
 protected:
  static ListedLook LookOf(EntChar& character) {
    ListedLook seen;
    const CharStatus& status = character.GetStatus();
    seen.gender = status.byGender;
    seen.look = {status.wLook[0], status.wLook[2], status.wLook[3], status.wLook[4], status.wLook[13]};
    return seen;
  }
};

TEST_P(DemoCharacterTest, TheCharacterInPlayIsTheOneTheListShows) {
  const int slot = GetParam();
  StartDemoServer();
  std::string error;
  ASSERT_TRUE(server_->AddTable(ReadFileText(PLAY_DEMO_TABLE), &error)) << error;
  StartFrame();
  ASSERT_TRUE(WaitForList());
  const u32 i = static_cast<u32>(slot);
  const SlotCharacter* listed = Login()->GetSlot(slot);
  ASSERT_NE(listed, nullptr);
  ASSERT_NE(listed->GetCharacter(), nullptr);
  ListedLook list = LookOf(*listed->GetCharacter());
  list.name = ElementText(L001_Login::kElemFirstName + 2 * i);
  list.level = ElementText(L001_Login::kElemFirstName + 2 * i + 1);
  list.className = ElementText(L001_Login::kElemFirstClass + i);
  ASSERT_FALSE(list.className.empty());
  Snapshot("demo_character_list_" + std::to_string(slot));

  ClickElement(L001_Login::kElemFirstSlot + i);
  Login()->OnLBUp(0, L001_Login::kElemEnter, 0);
  ASSERT_TRUE(RunUntil([this] { return InTheVillage(); }, 30000));
  EntChar* own = Play()->GetMyChar();
  ASSERT_TRUE(RunUntil([own] { return own->GetStatus().wLevel != 0; }));
  const ListedLook played = LookOf(*own);
  EXPECT_EQ(own->GetName(), list.name);
  EXPECT_EQ("Lv   " + std::to_string(own->GetStatus().wLevel), list.level);
  EXPECT_EQ(own->GetClassName(own->GetClass()), list.className);
  EXPECT_EQ(played.gender, list.gender);
  EXPECT_EQ(played.look, list.look);
  Settle();
  Snapshot("demo_character_in_play_" + std::to_string(slot));
}

INSTANTIATE_TEST_SUITE_P(EachSlot, DemoCharacterTest, ::testing::Values(0, 1));

// Two characters of one account are told apart by their looks.
TEST(DemoAccountLooks, TheDemoCharactersLookDifferent) {
  const std::vector<peers::DemoCharacter> account = DemoAccount();
  ASSERT_EQ(account.size(), 2u);
  const auto looks = [](const peers::DemoCharacter& c) {
    return std::array<unsigned, 5>{c.shape[3], c.shape[4], c.shape[5], c.shape[6], c.look[0]};
  };
  EXPECT_NE(looks(account[0]), looks(account[1]));
  for (const peers::DemoCharacter& c : account) {
    for (int b = 3; b < 7; ++b) EXPECT_NE(c.shape[b], 0) << c.name << " look byte " << b;
  }
}

}  // namespace
