// The demo world's talk, without a client: chat relayed back, the other
// player's answers, whispers to someone absent, the entry notice, and the
// party the other player joins, updates and leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoSocial.h"
#include "DemoWorld.h"

namespace {

using peers::Bytes;
using peers::DemoSocial;
using peers::DemoWorld;
using peers::Wire;

// The only id that SetUp makes the own id, and the only id the name lookup turns into "Mirelle";
// relayed lines and the player's party rows carry it.
constexpr std::uint32_t kPlayer = 1002;

class DemoSocialTest : public ::testing::Test {
 protected:
  // The name lookup answers "Mirelle" for kPlayer and an empty string for any other id, so only
  // the own character has a name when social_ builds chat and party frames.
  void SetUp() override {
    social_.AttachTo(world_, [](std::uint32_t id) { return id == kPlayer ? std::string("Mirelle") : std::string(); });
    world_.SetOwnId(kPlayer);
  }
  // Sends one request through the world and returns every reply frame in order as hex text, so
  // each expectation compares whole frames as readable strings.
  std::vector<std::string> Request(std::uint16_t id, const Bytes& fields) {
    DemoWorld::Frames out;
    world_.OnRequest(id, fields, &out);
    return Hexes(out);
  }
  // Of everything a tick sends, keeps only frames whose hex text starts with "F1" and holds "04
  // 08" at characters 9 to 13, so other frames from the same tick do not count in the party
  // assertions.
  std::vector<std::string> Tick(std::uint64_t now_ms) {
    DemoWorld::Frames out;
    world_.Tick(now_ms, &out);
    std::vector<std::string> social;
    for (const std::string& frame : Hexes(out)) {
      if (frame.find("F1") == 0 && frame.substr(9, 5) == "04 08") social.push_back(frame);
    }
    return social;
  }
  static std::vector<std::string> Hexes(const DemoWorld::Frames& frames) {
    std::vector<std::string> hexes;
    for (const Bytes& f : frames) hexes.push_back(peers::Hex(f));
    return hexes;
  }
  // The expected relay frame: a zero byte, then the speaker's name, then the text, framed with the
  // given kind. The cases use 0x0301 for normal chat, 0x0302 for whispers, 0x0303 for shouts and
  // 0x0305 for party chat.
  static std::string Chat(std::uint16_t kind, const std::string& name, const std::string& text) {
    return peers::Hex(Wire().u8(0).text(name).text(text).Frame(kind));
  }
  // The expected two-row list. Each row holds id, level, class, map, x, y, max HP, HP, max MP, MP,
  // a leader byte and a name. Only Tobin's current HP varies: his row has 90 of 90 when he joins
  // and a lower value after an update.
  static std::string PartyList(std::uint16_t otherHp) {
    Wire list;
    list.u8(2);
    // Classes counted from 1: the own shape's class 3 and Tobin's 1.
    const std::uint16_t map = DemoWorld::kHomeMap;
    list.u32(kPlayer).u8(1).u8(4).u16(map).f32(360.0f).f32(215.0f).u16(120).u16(120).u16(40).u16(40).u8(1).text("Mirelle");
    list.u32(2001).u8(9).u8(2).u16(map).f32(382.0f).f32(221.0f).u16(90).u16(otherHp).u16(30).u16(30).u8(0).text("Tobin");
    return peers::Hex(list.Frame(DemoSocial::kPartyList));
  }

  DemoWorld world_;
  DemoSocial social_;
};

TEST_F(DemoSocialTest, ChatIsRelayedAndAGreetingAnswered) {
  struct Case {
    std::uint16_t kind;
    const char* text;
    std::vector<std::string> answer;
  };
  const Case cases[] = {
      {DemoSocial::kChatNormal, "nice day", {Chat(0x0301, "Mirelle", "nice day")}},
      {DemoSocial::kChatNormal, "Hello Tobin",
       {Chat(0x0301, "Mirelle", "Hello Tobin"), Chat(0x0301, "Tobin", "Well met, Mirelle!")}},
      {DemoSocial::kChatNormal, "hill walk", {Chat(0x0301, "Mirelle", "hill walk")}},
      {DemoSocial::kChatShout, "wolves!", {Chat(0x0303, "Mirelle", "wolves!")}},
      {DemoSocial::kChatParty, "hello", {Chat(0x0305, "Mirelle", "hello")}},
  };
  // Each request carries only the text. Of the five cases, only "Hello Tobin" gets a second frame,
  // the other player's greeting; the shout and party kinds are echoed under their own kinds.
  for (const Case& c : cases) EXPECT_EQ(Request(c.kind, Wire().text(c.text).bytes()), c.answer) << c.text;
  // Five bytes with no terminating zero are not a complete text, so no frame is produced, not even
  // the echo.
  EXPECT_TRUE(Request(DemoSocial::kChatNormal, {'n', 'o', 'n', 'u', 'l'}).empty()) << "a text without its end";
}

TEST_F(DemoSocialTest, WhispersReachTheOtherPlayerOrAreAnsweredOffline) {
  // A whisper names the target first, then the text. To Tobin, the player's own line is echoed
  // under Mirelle's name and followed by his reply. To the absent Quill, one frame under Quill's
  // name says the player is offline. A whisper with no text gets no reply.
  EXPECT_EQ(Request(DemoSocial::kChatWhisper, Wire().text("Tobin").text("psst").bytes()),
            (std::vector<std::string>{Chat(0x0302, "Mirelle", "psst"),
                                      Chat(0x0302, "Tobin", "I am by the well. Come over.")}));
  EXPECT_EQ(Request(DemoSocial::kChatWhisper, Wire().text("Quill").text("psst").bytes()),
            (std::vector<std::string>{Chat(0x0302, "Quill", "offline now.")}));
  EXPECT_TRUE(Request(DemoSocial::kChatWhisper, Wire().text("Tobin").bytes()).empty());
}

TEST_F(DemoSocialTest, AnEmoteIsShownBackWithThePlayersId) {
  // The motion byte 3 comes back after the own id in a 0x0508 frame; an empty request produces
  // nothing.
  EXPECT_EQ(Request(DemoSocial::kMotion, {3}),
            (std::vector<std::string>{peers::Hex(Wire().u32(kPlayer).u8(3).Frame(0x0508))}));
  EXPECT_TRUE(Request(DemoSocial::kMotion, {}).empty());
}

TEST_F(DemoSocialTest, TheFirstEntryBringsTheNotice) {
  const std::string notice =
      peers::Hex(Wire().text("Welcome to the village. The market opens at dawn.").Frame(DemoSocial::kChatNotice));
  // Entering takes a map and three floats. The notice is among the first entry's replies but not
  // the second's, so it is sent only once.
  const auto first = Request(DemoWorld::kEnter, Wire().u16(DemoWorld::kHomeMap).f32(0).f32(0).f32(0).bytes());
  EXPECT_NE(std::find(first.begin(), first.end(), notice), first.end());
  const auto second = Request(DemoWorld::kEnter, Wire().u16(DemoWorld::kHomeMap).f32(0).f32(0).f32(0).bytes());
  EXPECT_EQ(std::find(second.begin(), second.end(), notice), second.end());
}

TEST_F(DemoSocialTest, TheOtherPlayerJoinsThePartyReportsItsHitPointsAndTheClientLeaves) {
  // Inviting an unknown name answers with result 1, id 0 and that name, and no party forms.
  EXPECT_EQ(Request(DemoSocial::kPartyInvite, Wire().text("Quill").bytes()),
            (std::vector<std::string>{peers::Hex(Wire().u8(1).u32(0).text("Quill").Frame(0x0801))}));
  // Inviting Tobin answers with the whole list, with his HP full at 90.
  EXPECT_EQ(Request(DemoSocial::kPartyInvite, Wire().text("Tobin").bytes()),
            (std::vector<std::string>{PartyList(90)}));
  EXPECT_TRUE(social_.in_party());
  // A second invitation while he is already a member answers with result 3 and his id 2001.
  EXPECT_EQ(Request(DemoSocial::kPartyInvite, Wire().text("Tobin").bytes()),
            (std::vector<std::string>{peers::Hex(Wire().u8(3).u32(2001).text("Tobin").Frame(0x0801))}));

  // After entry, a tick at 1000 ms sends no party frame, but one at 3000 ms sends exactly one
  // list, and its HP differs from the full list's.
  Request(DemoWorld::kEnter, Wire().u16(DemoWorld::kHomeMap).f32(0).f32(0).f32(0).bytes());
  EXPECT_TRUE(Tick(1000).empty());
  const std::vector<std::string> update = Tick(3000);
  ASSERT_EQ(update.size(), 1u);
  EXPECT_NE(update[0], PartyList(90)) << "the hit points changed";

  // Leaving answers with result 0 and the own id. After that, ticks send no party frames, and a
  // second exit answers with result 1.
  EXPECT_EQ(Request(DemoSocial::kPartyExit, {}),
            (std::vector<std::string>{peers::Hex(Wire().u8(0).u32(kPlayer).Frame(0x0803))}));
  EXPECT_FALSE(social_.in_party());
  EXPECT_TRUE(Tick(10000).empty());
  EXPECT_EQ(Request(DemoSocial::kPartyExit, {}),
            (std::vector<std::string>{peers::Hex(Wire().u8(1).u32(kPlayer).Frame(0x0803))}));
}

}  // namespace
