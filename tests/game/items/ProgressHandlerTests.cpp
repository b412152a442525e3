// Experience, levels and raised status values.
#include "ItemHandlerTestSupport.h"
#include "character/EntChar.h"

using peers::Wire;

// With an own experience of 1000, a lower value is kept and only logged. An equal value prints
// message 31. A higher value is stored and message 27 reports the difference. 0x80000000 + 1000 is
// handled as a gain.
TEST_F(ItemHandlerTest, ExperienceBelowEqualOrAboveTheOwnValue) {
  const struct {
    const char* name;
    std::uint32_t exp;
    u32 kept;
    bool printed;
    u32 message;
  } cases[] = {{"lower", kOwnExp - 1, kOwnExp, false, 0},
               {"far lower, past the signed range", 0x80000000u + kOwnExp, kOwnExp, true, 27},
               {"equal", kOwnExp, kOwnExp, true, 31},
               {"higher", kOwnExp + 250, kOwnExp + 250, true, 27}};
  for (const auto& c : cases) {
    // Reset each round, because the cases that store a value would otherwise move the baseline.
    Me().GetStatus().dwValue[0] = kOwnExp;
    const size_t lines = ChatCount();
    Play().OnProtocolMainInterfaceGetExp(c.exp);
    if (c.message == 27) {
      EXPECT_EQ(Me().GetStatus().dwValue[0], c.exp) << c.name;
      // The difference is passed as long: 250 for the higher case.
      EXPECT_EQ(NewestChat(), Filled(27, {"Me", static_cast<long>(c.exp - kOwnExp)})) << c.name;
      continue;
    }
    EXPECT_EQ(Me().GetStatus().dwValue[0], c.kept) << c.name;
    if (!c.printed) {
      // The lower case only logs, so the chat line count must not grow.
      EXPECT_EQ(ChatCount(), lines) << c.name << ": only the log line";
      continue;
    }
    u32 colour = 0;
    EXPECT_EQ(NewestChat(&colour), Filled(c.message, {"Me"})) << c.name;
    EXPECT_EQ(colour, 0xFFB5D5FAu);
  }
}

TEST_F(ItemHandlerTest, OwnLevelRisesOnlyUpwardsAndAsksForTheStatus) {
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0106, Wire())}));
  // Levels 5 and 4 are not above the own level 5, so they change nothing and send no request.
  Play().OnProtocolMainInterfaceRequestLevel(kMyId, kOwnLevel);
  Play().OnProtocolMainInterfaceRequestLevel(kMyId, kOwnLevel - 1);
  EXPECT_EQ(Me().GetStatus().wLevel, kOwnLevel);
  // Only level 6 stores the level, prints message 28 and sends the one 0x0106 request expected.
  Play().OnProtocolMainInterfaceRequestLevel(kMyId, kOwnLevel + 1);
  ASSERT_TRUE(RequestsArrived());
  EXPECT_EQ(Me().GetStatus().wLevel, kOwnLevel + 1);
  u32 colour = 0;
  EXPECT_EQ(NewestChat(&colour), SysMsg(28));
  EXPECT_EQ(colour, 0xFFB5D5FAu);
}

TEST_F(ItemHandlerTest, AnotherCharactersLevelChangesOnlyWhenAbove) {
  constexpr u32 kRival = 91;
  // This shape message registers id 91 under the name "Rival", so the players list can find it.
  Play().OnProtocolMainInterfaceUserShape(0, kRival, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, 3.0f, 0.0f, 3.0f, 0, "Rival");
  auto* rival = dynamic_cast<EntChar*>(Play().GetPlayers().Find(kRival));
  ASSERT_NE(rival, nullptr);
  rival->GetStatus().wLevel = 7;
  const size_t lines = ChatCount();
  // Levels equal to or below the rival's 7 change nothing and print nothing.
  for (u8 level : {u8{7}, u8{3}}) Play().OnProtocolMainInterfaceRequestLevel(kRival, level);
  EXPECT_EQ(rival->GetStatus().wLevel, 7);
  EXPECT_EQ(ChatCount(), lines);
  Play().OnProtocolMainInterfaceRequestLevel(kRival, 8);
  EXPECT_EQ(rival->GetStatus().wLevel, 8);
  // Another character's rise prints its name before message 28.
  EXPECT_EQ(NewestChat(), "Rival " + SysMsg(28));
  // Nobody with that id: nothing.
  Play().OnProtocolMainInterfaceRequestLevel(4444, 99);
  // Id 4444 belongs to no one, so even the own level stays at 5.
  EXPECT_EQ(Me().GetStatus().wLevel, kOwnLevel);
}

TEST_F(ItemHandlerTest, RaisedStatusAsksForTheNewRecord) {
  ASSERT_NO_FATAL_FAILURE(ExpectRequests({Request(0x0106, Wire())}));
  Play().OnProtocolMainInterfaceStatusUp();
  ASSERT_TRUE(RequestsArrived());
}
