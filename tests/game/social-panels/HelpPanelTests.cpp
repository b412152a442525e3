// The dialogue panel: which section a kind reads, the five detail lines and
// their scrolling, the answer buttons read from the file (a missing type
// ends them, a sixth is ignored), and the demo village's dialogues.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Msg.h"
#include "SocialPanelsTestSupport.h"

namespace {

constexpr u32 kLine = HelpPanel::kFirstLine;
constexpr u32 kButton = HelpPanel::kFirstButton;
constexpr u8 kEnabled = 0, kDisabled = 3;

void OpenDialog(HelpPanel& help, u32 kind, u32 a, u32 b) {
  Tolm::Msg msg;
  msg.m_dwWord[3] = kind;
  msg.m_dwWord[4] = a;
  msg.m_dwWord[5] = b;
  help.Open(reinterpret_cast<uintptr_t>(&msg));
}

using HelpPanelTest = SocialPanelTest;

TEST_F(HelpPanelTest, EachKindReadsItsSectionAndOtherKindsTheFirstHelp) {
  const struct {
    u32 kind, a, b;
    const char* firstLine;
  } kCases[] = {
      {0, 3, 4, "L1"}, {1, 1, 2, "A gate"}, {2, 2, 3, "Many answers"}, {5, 3, 4, "Help one"}, {0xFFFF, 1, 2, "Help one"},
  };
  for (const auto& c : kCases) {
    OpenDialog(help_, c.kind, c.a, c.b);
    EXPECT_TRUE(Active(HelpPanel::kWindow)) << c.kind;
    EXPECT_EQ(Text(kLine), c.firstLine) << "kind " << c.kind;
    EXPECT_EQ(help_.GetA(), c.a);
    EXPECT_EQ(help_.GetB(), c.b);
  }
  EXPECT_EQ(HelpPanel::SectionOf(2, 1, 1), "ObjEvent_1_1");
  EXPECT_EQ(HelpPanel::SectionOf(1, 7, 0), "MapEvent_7_0");
}

TEST_F(HelpPanelTest, SevenLinesScrollDownTwiceAndUpNoFurtherThanTheFirst) {
  OpenDialog(help_, 0, 3, 4);
  EXPECT_EQ(help_.GetLineCount(), 7u);
  help_.ScrollUp();
  EXPECT_EQ(help_.GetLine(), 0);
  EXPECT_EQ(Text(kLine), "L1");
  for (int i = 0; i < 4; ++i) help_.ScrollDown();
  EXPECT_EQ(help_.GetLine(), 2);
  for (u32 i = 0; i < HelpPanel::kLines; ++i) {
    EXPECT_EQ(Text(kLine + i), "L" + std::to_string(3 + i));
    EXPECT_EQ(State(kLine + i), kEnabled);
  }
  help_.ScrollUp();
  EXPECT_EQ(Text(kLine), "L2");
  // Two lines fit without scrolling: the rest of the rows stay empty.
  OpenDialog(help_, 0, 0, 0);
  help_.ScrollDown();
  EXPECT_EQ(help_.GetLine(), 0);
  EXPECT_EQ(Text(kLine + 1), "Help two");
  EXPECT_EQ(Text(kLine + 2), "");
}

TEST_F(HelpPanelTest, AnswerButtonsStopAtTheFirstWithoutTitleOrTypeAndAtTheFifth) {
  const struct {
    u32 kind, a, b;
    std::vector<std::string> titles;  // the buttons shown, in order
  } kCases[] = {
      {0, 3, 4, {"Yes", "No"}},
      {1, 1, 2, {"Go"}},  // "Stay" has no type
      {2, 2, 3, {"A0", "A1", "A2", "A3", "A4"}},
      {2, 8, 8, {}},  // a negative count
      {2, 9, 9, {}},  // no detail: nothing at all
      {2, 4, 4, {}},  // no such section
  };
  for (const auto& c : kCases) {
    OpenDialog(help_, c.kind, c.a, c.b);
    for (u32 i = 0; i < HelpPanel::kButtons; ++i) {
      const bool shown = i < c.titles.size();
      EXPECT_EQ(State(kButton + i), shown ? kEnabled : kDisabled) << c.a << "_" << c.b << " button " << i;
      EXPECT_EQ(Text(kButton + i), shown ? c.titles[i] : "") << c.a << "_" << c.b << " button " << i;
      if (!shown) {
        EXPECT_EQ(help_.GetBtnType(i), 0u) << i;
      }
    }
  }
  OpenDialog(help_, 0, 3, 4);
  EXPECT_EQ(help_.GetBtnType(0), 3u);
  EXPECT_EQ(help_.GetBtnMainNext(0), 5u);
  EXPECT_EQ(help_.GetBtnSubNext(0), 6u);
  EXPECT_EQ(help_.GetBtnType(1), 2u);
  EXPECT_EQ(help_.GetBtnMainNext(1), 0u) << "absent numbers are 0";
  EXPECT_EQ(help_.GetBtnType(HelpPanel::kButtons), 0u);
}

TEST_F(HelpPanelTest, SetButtonFillsAnAnswerAndIgnoresPlacesPastTheFifth) {
  OpenDialog(help_, 1, 1, 2);
  help_.SetButton(1, 9, 3, 250, "Fire bolt(250Gold)");
  help_.SetButton(5, 9, 4, 100, "Nowhere");
  EXPECT_EQ(Text(kButton + 1), "Fire bolt(250Gold)");
  EXPECT_EQ(State(kButton + 1), kEnabled);
  EXPECT_EQ(help_.GetBtnType(1), 9u);
  EXPECT_EQ(help_.GetBtnMainNext(1), 3u);
  EXPECT_EQ(help_.GetBtnSubNext(1), 250u);
  EXPECT_EQ(help_.GetBtnType(5), 0u);
  help_.Close();
  EXPECT_FALSE(Active(HelpPanel::kWindow));
  // A dialogue shown later starts without the earlier answers.
  OpenDialog(help_, 0, 0, 0);
  EXPECT_EQ(State(kButton + 1), kDisabled);
  EXPECT_EQ(help_.GetBtnType(1), 0u);
}

TEST_F(HelpPanelTest, AMissingDialogueFileOpensAnEmptyWindow) {
  HelpPanel lost;
  _HelpPanelDesc desc;
  desc.pInterface = &ui_;
  desc.szLocale = "NoSuchFile";
  ASSERT_TRUE(lost.Create(&desc));
  OpenDialog(lost, 0, 0, 0);
  lost.ScrollDown();
  EXPECT_TRUE(Active(HelpPanel::kWindow));
  EXPECT_EQ(Text(kLine), "");
  EXPECT_EQ(State(kButton), kDisabled);
  lost.Open(0);  // no record: nothing changes
  lost.Destroy();
}

// The demo village's dialogues, as its buildings open them (type 2, the
// object's command and parameter).
TEST_F(HelpPanelTest, TheDemoDialoguesOfferTheirAnswers) {
  HelpPanel demo;
  _HelpPanelDesc desc;
  desc.pInterface = &ui_;
  ASSERT_TRUE(demo.Create(&desc));
  struct Answer {
    std::string title;
    u32 type, mainNext, subNext;
  };
  const struct {
    u32 kind, a, b;
    std::vector<Answer> answers;
  } kDialogues[] = {
      // The lessons' dialogue keeps the trader's shop (1) as its second
      // number: the lesson asked for names it.
      {2, 1, 1, {{"Trade", 1, 0, 0}, {"Bank", 10, 0, 0}, {"Learn magic", 8, 8, 1}, {"Goodbye", 2, 0, 0}}},
      {2, 8, 1, {{"Goodbye", 2, 0, 0}}},  // the magic shop's offers fill the places after it
      {2, 4, 1, {{"Listen", 3, 4, 2}, {"Rest here", 5, 1, 0}, {"Goodbye", 2, 0, 0}}},
      {2, 4, 2, {{"Rest here", 5, 1, 0}, {"Goodbye", 2, 0, 0}}},
      {2, 7, 1, {{"Fly", 6, 0, 0}, {"Goodbye", 2, 0, 0}}},
      {0, 0, 0, {{"Close", 2, 0, 0}}},
  };
  for (const auto& d : kDialogues) {
    OpenDialog(demo, d.kind, d.a, d.b);
    const std::string name = HelpPanel::SectionOf(static_cast<u16>(d.kind), d.a, d.b);
    EXPECT_NE(Text(kLine), "") << name << " has a text";
    for (u32 i = 0; i < HelpPanel::kButtons; ++i) {
      if (i >= d.answers.size()) {
        EXPECT_EQ(State(kButton + i), kDisabled) << name << " " << i;
        continue;
      }
      const Answer& want = d.answers[i];
      EXPECT_EQ(Text(kButton + i), want.title) << name;
      EXPECT_EQ(demo.GetBtnType(i), want.type) << name << " " << want.title;
      EXPECT_EQ(demo.GetBtnMainNext(i), want.mainNext) << name << " " << want.title;
      EXPECT_EQ(demo.GetBtnSubNext(i), want.subNext) << name << " " << want.title;
    }
  }
  // The help text is longer than the window: it scrolls.
  OpenDialog(demo, 0, 0, 0);
  EXPECT_GT(demo.GetLineCount(), HelpPanel::kLines);
  demo.Destroy();
}

}  // namespace
