// The rules inside the pages: magic picks, value points, the profile built
// anew, the look's first part, the way back and the cancel.
#include <gtest/gtest.h>

#include "CreationTestSupport.h"
#include "Dwarf_T.h"
#include "character/EntChar.h"
#include "login/CreationTables.h"
#include "login/SlotCharacter.h"

namespace {

using CreationPagesTest = CreationTest;

// The archer (element 3013) is offered magics 9, 8, 5 and 7 in slots 4111 to 4114, the fifth slot
// is empty, and counter 4002 starts at two picks.
TEST_F(CreationPagesTest, ClassFiveOffersFourMagicsForTwoPicksAndUnpickingFreesOne) {
  WalkTo(CharCreation::kStateClass);
  ClickElement(3013);
  ClickElement(3102);
  ASSERT_EQ(State(), CharCreation::kStateMagic);
  const u32 offered[] = {9, 8, 5, 7};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Login()->GetInterface().Get_Deco(4111 + i)->Get_Magic(), offered[i]);
  EXPECT_EQ(Login()->GetInterface().Get_Deco(4115)->Get_Magic(), 0u);
  EXPECT_EQ(NumberOf(4002), 2);
  ClickElement(4111);
  ClickElement(4112);
  // With counter 4002 at zero, a further click neither lights the slot nor changes the record.
  ClickElement(4113);  // no pick left: stays off
  EXPECT_EQ(StateOf(4113), DecoState::kNormal);
  EXPECT_EQ(Record().picks, (std::array<u32, 3>{9, 8, 0}));
  ClickElement(4111);  // unpicked
  EXPECT_EQ(NumberOf(4002), 1);
  EXPECT_EQ(Record().picks, (std::array<u32, 3>{0, 8, 0}));
  // The empty fifth slot spends nothing.
  ClickElement(4115);
  EXPECT_EQ(NumberOf(4002), 1);
  EXPECT_EQ(StateOf(4115), DecoState::kNormal);
  // The new pick takes the place the unpicked magic freed, so the record reads 7, 8, 0 rather than
  // 0, 8, 7.
  ClickElement(4114);
  EXPECT_EQ(Record().picks, (std::array<u32, 3>{7, 8, 0}));
  ClickElement(4102);
  EXPECT_EQ(State(), CharCreation::kStateValues);
}

// The four minus clicks find every value at its class base, so all four points stay unspent and
// 5022 stays at 6.
TEST_F(CreationPagesTest, MinusStopsAtTheClassBaseAndFourPointsSpentPass) {
  WalkTo(CharCreation::kStateValues);
  for (u32 minus : {5041u, 5042u, 5043u, 5044u}) ClickElement(minus);
  EXPECT_EQ(NumberOf(5025), 4);
  EXPECT_EQ(NumberOf(5022), 6);
  for (int i = 0; i < 5; ++i) ClickElement(5032);  // the fifth finds no point
  // Four points carry 5022 from its base of 6 to 10.
  EXPECT_EQ(NumberOf(5022), 10);
  EXPECT_EQ(NumberOf(5025), 0);
  // Minus above the base gives one point back (5022 goes to 9), and 5034 spends it, raising the
  // fourth value from 9 to 10.
  ClickElement(5042);
  EXPECT_EQ(NumberOf(5025), 1);
  ClickElement(5034);
  ClickElement(5102);
  EXPECT_EQ(State(), CharCreation::kStateProfile);
  EXPECT_EQ(Record().values, (std::array<s32, 4>{3, 9, 15, 10}));
}

// Going back from the look page leaves no profile line active, and the profile is assembled again
// from the four typed lines.
TEST_F(CreationPagesTest, TheProfileIsBuiltAnewAfterGoingBackFromTheLookPage) {
  WalkTo(CharCreation::kStateLook);
  EXPECT_EQ(Record().profile, "a|b|c|d");
  ClickElement(7101);
  ASSERT_EQ(State(), CharCreation::kStateProfile);
  EXPECT_EQ(Login()->GetCreation().GetActiveField(), 0u);
  // Enter on the module's window starts again at the first line.
  Login()->SetFocus();
  PressEnter();
  EXPECT_EQ(Login()->GetCreation().GetActiveField(), 6001u);
  RunFrame();
  for (const char* line : {"w", "x", "y", "z"}) TypeLine(line);
  // After the fourth line, no line is active any more.
  EXPECT_EQ(Login()->GetCreation().GetActiveField(), 0u);
  ClickElement(6102);
  EXPECT_EQ(Record().profile, "w|x|y|z");
}

// Swatch 6 (element 7289) sets the first look part to 10 for the mage.
TEST_F(CreationPagesTest, SwatchSixGivesTheFirstPartItsValueOnlyForClassesThreeAndFive) {
  // The walk makes a mage (class 3); the table holds for the others.
  WalkTo(CharCreation::kStateLook);
  ClickElement(7289);
  EXPECT_EQ(Record().look[0], 10u);
  // Classes 1 and 8 get 0 for swatch 6, while class 5 gets the same 10 as the mage.
  for (s32 klass : {1, 8}) EXPECT_EQ(creation::FirstPartValue(klass, 6), 0u) << klass;
  EXPECT_EQ(creation::FirstPartValue(5, 6), 10u);
  // The swatches show the chosen part's colours.
  ClickElement(7012);
  const auto second = creation::Palette(2, 3, 1);
  // After part 2 (element 7012) is chosen, swatch element 7283 holds the first colour of
  // creation::Palette(2, 3, 1).
  EXPECT_EQ(Login()->GetInterface().Get_Deco(7283)->GetColor(), second[0]);
}

// The preview starts at y 2.67, drops to 2.4 once a swatch reshapes it, moves to the summary spot
// and returns to 2.4 when brought back.
TEST_F(CreationPagesTest, TheMagesPreviewIsMadeHigherAndStandsAtTheCommonHeightOnceReshapedOrBroughtBack) {
  WalkTo(CharCreation::kStateLook);
  const SlotCharacter* preview = Login()->GetSlot(2);
  ASSERT_NE(preview, nullptr);
  EntChar* figure = preview->GetCharacter();
  ASSERT_NE(figure, nullptr);
  const auto expectAt = [figure](float x, float y, float z, const char* when) {
    EXPECT_FLOAT_EQ(figure->GetPos().x, x) << when;
    EXPECT_FLOAT_EQ(figure->GetPos().y, y) << when;
    EXPECT_FLOAT_EQ(figure->GetPos().z, z) << when;
  };
  expectAt(2.13f, 2.67f, 0.0f, "made");
  ClickElement(7289);
  expectAt(2.13f, 2.4f, 0.0f, "reshaped");
  ClickElement(7102);
  expectAt(9.6f, -4.27f, -20.0f, "on the summary");
  ClickElement(8101);
  expectAt(2.13f, 2.4f, 0.0f, "back from the summary");
}

// Cancel removes the preview in slot 2 and resets the name and points texts to " " and "0", so a
// new name replaces the old one in the record.
TEST_F(CreationPagesTest, CancelOnTheSummaryGoesBackToTheNameWithTheTypingOpen) {
  WalkTo(CharCreation::kStateSummary);
  ClickElement(8102);
  EXPECT_EQ(State(), CharCreation::kStateName);
  EXPECT_EQ(Login()->GetSlot(2), nullptr) << "the preview is gone";
  EXPECT_TRUE(WindowOn(111));
  EXPECT_EQ(ElementText(801), " ");
  EXPECT_EQ(ElementText(805), "0");
  TypeLine("Again");
  EXPECT_EQ(State(), CharCreation::kStateGender);
  EXPECT_EQ(Record().name, "Again");
}

TEST_F(CreationPagesTest, BackButtonsWalkThePagesBackwards) {
  WalkTo(CharCreation::kStateSummary);
  // Pressed in turn from the summary, each back button lands on the page before it.
  const std::pair<u32, s32> steps[] = {{8101, CharCreation::kStateLook},   {7101, CharCreation::kStateProfile},
                                       {6101, CharCreation::kStateValues}, {5101, CharCreation::kStateMagic},
                                       {4101, CharCreation::kStateClass},  {3101, CharCreation::kStateGender},
                                       {2101, CharCreation::kStateName}};
  // windows[i] is the window expected to show after steps[i], matched by index.
  const u32 windows[] = {117, 116, 115, 114, 113, 112, 111};
  for (size_t i = 0; i < std::size(steps); ++i) {
    ClickElement(steps[i].first);
    EXPECT_EQ(State(), steps[i].second) << steps[i].first;
    EXPECT_TRUE(WindowOn(windows[i])) << steps[i].first;
  }
}

}  // namespace
