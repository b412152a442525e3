// The village's talk as the player meets it: the notice at entry, a
// greeting answered by the other player, a whisper to someone absent, and a
// party with the other player that reports its hit points until the player
// leaves it. The chat box with the party is saved as
// build/social-snapshots/village_talk.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dwarf_T.h"
#include "PlayEntryFixture.h"
#include "corvant/Corvant.h"

namespace {

class DemoTalkTest : public PlayEntryFixture {
 protected:
  bool ChatHas(const std::string& line) {
    L003_Map* play = Play();
    if (play == nullptr) return false;
    for (const Console::Line& shown : play->GetChatBox().GetConsole().GetLines()) {
      if (shown.text == ">" + line) return true;
    }
    return false;
  }
  void Type(const std::string& line) {
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    Play()->OnCommand(0, text.data());
  }
};

TEST_F(DemoTalkTest, TheVillageAnswersChatWhispersAndAParty) {
  EnterAsMirelle();
  L003_Map* play = Play();
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(RunUntil([this] { return ChatHas("[MSG] Welcome to the village. The market opens at dawn."); }));

  Type("Hello Tobin");
  EXPECT_TRUE(RunUntil([this] { return ChatHas("Mirelle: Hello Tobin") && ChatHas("Tobin: Well met, Mirelle!"); }));
  Type("@Quill are you near?");
  EXPECT_TRUE(RunUntil([this] { return ChatHas("Quill is not online."); }));
  Type("@Tobin where are you?");
  EXPECT_TRUE(RunUntil([this] { return ChatHas("@Tobin: I am by the well. Come over."); }));

  SendPartyInvite("Tobin");
  PartyPanel& party = play->GetPartyPanel();
  ASSERT_TRUE(RunUntil([&party] { return party.GetMemberCount() == 2; }));
  Type("+Shall we?");
  EXPECT_TRUE(RunUntil([this] { return ChatHas("+Mirelle: Shall we?"); }));
  EXPECT_TRUE(RunUntil([&party] {
    const PartyMember* tobin = party.FindMember(2001);
    return tobin != nullptr && tobin->wHP < tobin->wMaxHP;
  }, 8000)) << "the other player's hit points are reported";
  const std::vector<u32> talk = Snapshot("village_talk");
  ASSERT_FALSE(talk.empty());

  SendPartyExit();
  EXPECT_TRUE(RunUntil([&party] { return party.GetMemberCount() == 0; }));
  const Dwarf_T* notice = play->GetInterface().Get_Deco(L003_Map::kMessageText);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(std::string(notice->GetText()), "Mirelle has left the party.");
}

}  // namespace
