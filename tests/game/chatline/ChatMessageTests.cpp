// Chat, notices and operator replies from the server as the chat box shows
// them: each kind's line and colour for the own character and for others,
// the speaker's balloon, and the texts that are not shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ChatLineTestSupport.h"
#include "Dwarf_T.h"
#include "play/PlayerList.h"
#include "character/EntChar.h"

namespace {

// The colour every kind of line takes when the speaker is the own character.
constexpr std::uint32_t kOwnColour = 0xFFF1E855;
constexpr std::uint32_t kNoticeColour = 0xFFB5D5FA;

enum class Kind { kNormal, kShout, kParty, kWhisper };

// Each test starts with the own character and Tobin in the village.
class ChatMessageTest : public ChatLineTest {
 protected:
  void SetUp() override {
    ChatLineTest::SetUp();
    if (HasFatalFailure()) return;
    EnterVillage();
  }
  // The toggle decoration is set first and ReadToggles then takes it into the sound panel; shouts
  // depend on that setting.
  void SetSoundOption(bool on) {
    Dwarf_T* toggle = play_->GetInterface().Get_Deco(SoundPanel::kSoundToggle);
    ASSERT_NE(toggle, nullptr);
    toggle->Set_Event(on ? DecoState::kOn : DecoState::kNormal);
    play_->GetSoundPanel().ReadToggles();
  }
  // A result of 0 is the server's success; other values take each kind's failure path.
  void Say(Kind kind, const char* name, const char* text, std::uint8_t result = 0) {
    switch (kind) {
      case Kind::kNormal:
        return play_->OnProtocolChatNormal(result, name, text);
      case Kind::kShout:
        return play_->OnProtocolChatShout(result, name, text);
      case Kind::kParty:
        return play_->OnProtocolChatParty(result, name, text);
      case Kind::kWhisper:
        return play_->OnProtocolChatWhisper(result, name, text);
    }
  }
};

TEST_F(ChatMessageTest, EachKindPrintsItsLineInTheSpeakersColour) {
  struct Case {
    Kind kind;
    const char* name;
    const char* line;
    std::uint32_t colour;
    bool balloon;
  };
  const Case cases[] = {
      {Kind::kNormal, "Tobin", "Tobin: well met", 0xFFFFFFFF, true},
      {Kind::kNormal, "Mirelle", "Mirelle: well met", kOwnColour, true},
      {Kind::kShout, "Tobin", "!Tobin: well met", 0xFFE5BBF1, true},
      {Kind::kShout, "Mirelle", "!Mirelle: well met", kOwnColour, true},
      {Kind::kParty, "Tobin", "+Tobin: well met", 0xFFF26522, true},
      {Kind::kParty, "Mirelle", "+Mirelle: well met", kOwnColour, true},
      {Kind::kWhisper, "Tobin", "@Tobin: well met", 0xFFF3B7B3, false},
      {Kind::kWhisper, "Mirelle", "@Mirelle: well met", kOwnColour, false},
      // Someone who is not in the village still speaks in the chat box.
      {Kind::kNormal, "Stranger", "Stranger: well met", 0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    // Speakers are looked up by name; a null speaker such as "Stranger" has only the line checked.
    EntChar* speaker = static_cast<EntChar*>(play_->GetPlayers().Find(std::string(c.name)));
    // The balloon is cleared first so a balloon left by an earlier case cannot pass the check.
    if (speaker != nullptr) speaker->OnProtocolSay("");
    Say(c.kind, c.name, "well met");
    EXPECT_EQ(NewestLine(), c.line);
    EXPECT_EQ(NewestColour(), c.colour) << c.line;
    if (speaker != nullptr) {
      EXPECT_EQ(speaker->GetChatText(), c.balloon ? "well met" : "") << c.line;
    }
  }
}

TEST_F(ChatMessageTest, TextsBeyondOneHundredBytesAndFailedResultsAreNotShown) {
  const std::string hundred(100, 'a');
  const std::string longer(101, 'a');
  // 100 bytes are shown and 101 are not, for every kind.
  for (Kind kind : {Kind::kNormal, Kind::kShout, Kind::kParty, Kind::kWhisper}) {
    const size_t before = ChatLines().size();
    Say(kind, "Tobin", hundred.c_str());
    EXPECT_EQ(ChatLines().size(), before + 1) << static_cast<int>(kind);
    Say(kind, "Tobin", longer.c_str());
    EXPECT_EQ(ChatLines().size(), before + 1) << static_cast<int>(kind);
    // A failed whisper prints its own failure line, checked in the next test, so the count would
    // grow; whispers skip this step.
    if (kind != Kind::kWhisper) {
      Say(kind, "Tobin", "hi", 1);
      EXPECT_EQ(ChatLines().size(), before + 1) << static_cast<int>(kind);
    }
  }
  // A null text or name from a malformed message prints an empty part.
  Say(Kind::kNormal, nullptr, nullptr);
  // The empty name and text leave only the separator, ": ".
  EXPECT_EQ(NewestLine(), ": ");
}

TEST_F(ChatMessageTest, AFailedWhisperNamesTheTargetNotTheSender) {
  Type("@Quill");  // the target only
  ASSERT_EQ(play_->GetChatPanel().GetWhisperTarget(), "Quill");
  // With the text "offline now." both 0 and 2 print the failure line, and result 1 does so with
  // any text; the name shown is the target last typed, not the speaker.
  for (std::uint8_t result : {0, 2}) {
    Say(Kind::kWhisper, "Tobin", "offline now.", result);
    EXPECT_EQ(NewestLine(), "Quill is not online.");
    EXPECT_EQ(NewestColour(), 0xFFFF0000u);
  }
  // A failed whisper answer whose target holds a conversion prints it as text.
  Type("@%s%n");
  Say(Kind::kWhisper, "Tobin", "x", 1);
  EXPECT_EQ(NewestLine(), "%s%n is not online.");
}

TEST_F(ChatMessageTest, ShoutsAreNotShownWithTheSoundOff) {
  const size_t before = ChatLines().size();
  SetSoundOption(false);
  Say(Kind::kShout, "Tobin", "hear me");
  EXPECT_EQ(ChatLines().size(), before);
  SetSoundOption(true);
  // With the sound on again, a null shout text still adds no line.
  Say(Kind::kShout, "Tobin", nullptr);
  EXPECT_EQ(ChatLines().size(), before);
}

TEST_F(ChatMessageTest, ASpeakerCreatedButNotLiveBecomesLiveWithoutBalloon) {
  EntChar* tobin = Tobin();
  ASSERT_NE(tobin, nullptr);
  tobin->OnProtocolSay("");
  // Tobin stays created but is no longer live; normal chat makes him live again without a balloon.
  tobin->ClrFlag(PlayerList::kFlagLive);
  ASSERT_NE(tobin->GetFlag(EntChar::kFlagCreated), 0u);
  Say(Kind::kNormal, "Tobin", "back again");
  EXPECT_NE(tobin->GetFlag(PlayerList::kFlagLive), 0u);
  EXPECT_EQ(tobin->GetChatText(), "");
  EXPECT_EQ(NewestLine(), "Tobin: back again");
}

TEST_F(ChatMessageTest, NoticesAndOperatorRepliesUseTheNoticeColour) {
  struct Case {
    std::function<void()> message;
    std::string line;
  };
  // Notice text such as "%s%n" is printed literally; for operator replies, 0 gives the success
  // line and any other shown value the failure line.
  const Case cases[] = {
      {[this] { play_->OnProtocolChatNotice("The gates close at dusk."); }, "[MSG] The gates close at dusk."},
      {[this] { play_->OnProtocolChatNotice("%s%n"); }, "[MSG] %s%n"},
      {[this] { play_->OnProtocolCharacterNotice(); }, SysMsg(73)},
      {[this] { play_->OnProtocolAdminForceLogout(0); }, "ForceLogout Success"},
      {[this] { play_->OnProtocolAdminForceLogout(1); }, "ForceLogout Failed"},
      {[this] { play_->OnProtocolAdminShutUp(0); }, "ShoutOnOff Success"},
      {[this] { play_->OnProtocolAdminShutUp(4); }, "ShoutOnOff Failed"},
      {[this] { play_->OnProtocolAdminSpawnNPC(0); }, "SpawnNPC Success"},
      {[this] { play_->OnProtocolAdminSpawnNPC(1); }, "SpawnNPC Failed"},
  };
  for (const Case& c : cases) {
    c.message();
    EXPECT_EQ(NewestLine(), c.line);
    EXPECT_EQ(NewestColour(), kNoticeColour) << c.line;
  }
}

}  // namespace
