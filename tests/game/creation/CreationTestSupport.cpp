/*
 * Implements the creation-test helpers: a per-channel colour comparison and the CreationTest steps
 * that drive the login module like a player. StartCreation starts the demo server, adding the play
 * table when enterTheWorld_ is set, then starts the frame loop and waits for the character list.
 * It then clicks element 93 and Create, and asserts the name page is shown. WalkTo builds on it,
 * making each page's choices, clicking that page's next button and asserting the new state, and
 * returns as soon as the wanted page is reached. Text and keys are injected as input, then a frame
 * is run.
 */
#include "CreationTestSupport.h"

#include <cstdlib>

#include "Dwarf_T.h"
#include "file_text.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"

bool NearColour(u32 a, u32 b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    // Checks the blue, green and red bytes; the top byte is ignored, so 0xFF102030 and 0x00122E30
    // are near at tolerance 2.
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

void CreationTest::StartCreation(const std::vector<peers::DemoCharacter>* account) {
  StartDemoServer(account);
  if (enterTheWorld_) {
    std::string error;
    ASSERT_TRUE(server_->AddTable(ReadFileText(PLAY_DEMO_TABLE), &error)) << error;
  }
  StartFrame();
  ASSERT_TRUE(WaitForList());
  ClickElement(93);
  ClickElement(L001_Login::kElemCreate);
  RunFrame();
  ASSERT_EQ(State(), CharCreation::kStateName);
}

void CreationTest::Type(const std::string& utf8) {
  plat::win::InjectText(utf8);
  RunFrame();
}

void CreationTest::PressEnter() {
  // A full press, down then up, is injected before one frame runs.
  plat::win::InjectKey(plat::win::vk::kReturn, true);
  plat::win::InjectKey(plat::win::vk::kReturn, false);
  RunFrame();
}

void CreationTest::TypeLine(const std::string& utf8) {
  Type(utf8);
  PressEnter();
}

s32 CreationTest::NumberOf(u32 id) {
  const Dwarf_T* element = Login()->GetInterface().Get_Deco(id);
  // The value -1 here, like 0xFF in StateOf, stands for a missing element, so a comparison fails
  // instead of dereferencing null.
  return element != nullptr ? element->GetNumber() : -1;
}

u8 CreationTest::StateOf(u32 id) {
  const Dwarf_T* element = Login()->GetInterface().Get_Deco(id);
  return element != nullptr ? element->GetState() : 0xFF;
}

void CreationTest::ExpectMessage(unsigned number) {
  EXPECT_TRUE(WindowOn(L001_Login::kWndMessage)) << "message " << number;
  // The expected text comes from SysMsg(number), so the test holds no message wording of its own.
  EXPECT_EQ(ElementText(L001_Login::kElemMessageText), SysMsg(number));
}

void CreationTest::WalkTo(s32 state, const std::vector<peers::DemoCharacter>* account, const Maker& maker) {
  StartCreation(account);
  if (state == CharCreation::kStateName) return;
  TypeLine("Bren");
  ASSERT_EQ(State(), CharCreation::kStateGender);
  if (state == CharCreation::kStateGender) return;
  ClickElement(maker.gender);
  ClickElement(2102);
  ASSERT_EQ(State(), CharCreation::kStateClass);
  if (state == CharCreation::kStateClass) return;
  ClickElement(maker.klass);
  ClickElement(3102);
  ASSERT_EQ(State(), CharCreation::kStateMagic);
  if (state == CharCreation::kStateMagic) return;
  for (u32 slot : maker.picks) ClickElement(slot);
  ClickElement(4102);
  ASSERT_EQ(State(), CharCreation::kStateValues);
  if (state == CharCreation::kStateValues) return;
  // Plus buttons 5031 twice, then 5033 and 5034: the +2/0/+1/+1 spread the header describes.
  for (u32 plus : {5031u, 5031u, 5033u, 5034u}) ClickElement(plus);
  ClickElement(5102);
  ASSERT_EQ(State(), CharCreation::kStateProfile);
  if (state == CharCreation::kStateProfile) return;
  // Four lines, each ended with Enter, fill the profile before its next button is clicked.
  for (const char* line : {"a", "b", "c", "d"}) TypeLine(line);
  ClickElement(6102);
  ASSERT_EQ(State(), CharCreation::kStateLook);
  if (state == CharCreation::kStateLook) return;
  ClickElement(7102);
  ASSERT_EQ(State(), CharCreation::kStateSummary);
}
