// Every refused page: the name's three checks, no gender, picks and points
// left; each with its message, the page kept, and the page back after OK.
#include <gtest/gtest.h>

#include "CreationTestSupport.h"

namespace {

using CreationRefusalTest = CreationTest;

TEST_F(CreationRefusalTest, NamesThatAreEmptyTooLongOrNotAllowedAreRefused) {
  StartCreation();
  struct Case {
    const char* line;
    unsigned message;
  } const cases[] = {
      {"", 21},
      {"abcdefghijklmnopq", 22},  // 17: the chat box never lets it be typed
      {"bad name", 23},
      {"semi;colon", 23},
      {"\xa1\xa1", 23},  // a CP949 symbol, not a syllable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Login()->OnCommand(0, const_cast<char*>(c.line));
    EXPECT_EQ(State(), CharCreation::kStateName);
    ExpectMessage(c.message);
    EXPECT_FALSE(WindowOn(111));
    EXPECT_EQ(StateOf(901), DecoState::kDisabled);
    EXPECT_EQ(StateOf(902), DecoState::kNormal);
    // OK on the message: the name page and its typing come back.
    ClickElement(L001_Login::kElemMessageButton);
    EXPECT_TRUE(WindowOn(111));
    EXPECT_FALSE(WindowOn(L001_Login::kWndMessage));
  }
  // The typing is back: sixteen letters fit, a seventeenth does not.
  TypeLine("abcdefghijklmnopq");
  EXPECT_EQ(State(), CharCreation::kStateGender);
  EXPECT_EQ(Record().name, "abcdefghijklmnop");
}

TEST_F(CreationRefusalTest, TheNamePagesOkHandsTheTypedNameOnAndLeavesTheNamePage) {
  StartCreation();
  Type("[Ok]7");
  ClickElement(1102);
  EXPECT_EQ(State(), CharCreation::kStateGender);
  EXPECT_EQ(Record().name, "[Ok]7");
  EXPECT_FALSE(WindowOn(111));
  EXPECT_TRUE(WindowOn(112));
  EXPECT_FALSE(WindowOn(L001_Login::kWndMessage));
}

struct PageRefusal {
  s32 page;
  u32 next;
  unsigned message;
  u32 window;
};

class CreationPageRefusalTest : public CreationTest, public ::testing::WithParamInterface<PageRefusal> {};

TEST_P(CreationPageRefusalTest, APageWithAChoiceLeftOpenIsRefusedWithItsMessage) {
  const PageRefusal& c = GetParam();
  WalkTo(c.page);
  if (c.page == CharCreation::kStateMagic) ClickElement(4111);  // one of the two picks
  ClickElement(c.next);
  EXPECT_EQ(State(), c.page);
  ExpectMessage(c.message);
  EXPECT_FALSE(WindowOn(c.window));
  ClickElement(L001_Login::kElemMessageButton);
  EXPECT_TRUE(WindowOn(c.window));
  EXPECT_EQ(State(), c.page);
}

INSTANTIATE_TEST_SUITE_P(Pages, CreationPageRefusalTest,
                         ::testing::Values(PageRefusal{CharCreation::kStateGender, 2102, 18, 112},
                                           PageRefusal{CharCreation::kStateMagic, 4102, 19, 114},
                                           PageRefusal{CharCreation::kStateValues, 5102, 20, 115}));

}  // namespace
