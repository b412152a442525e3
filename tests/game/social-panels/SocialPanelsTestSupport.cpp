/*
 * Shared fixture for the social panel tests. SetUp copies the demo interface and locale data,
 * writes the test dialogue file, loads the layout and the character description, then creates the
 * help, Roc and party panels over the one interface; TearDown destroys them before the kernel.
 * Text, State and Active read elements back by id, returning a marker value when the id is absent
 * so the comparison fails.
 */
#include "SocialPanelsTestSupport.h"

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "PlayTestSupport.h"

namespace social_test {

// Section names follow SectionOf. The cases cover seven lines that scroll, a button with no type
// (Stay), seven buttons where five are read, a section without Detail (9_9) and a negative count
// (8_8).
std::string TestDialogText() {
  // Seven detail lines, and a second button whose type key is missing.
  return "[Help_0_0]\nDetail = \"Help one|Help two\"\nBtnNum = 1\nBtnTitle_0 = \"Close\"\nBtnType_0 = 2\n"
         "[Help_3_4]\nDetail = \"L1|L2|L3|L4|L5|L6|L7\"\nBtnNum = 2\n"
         "BtnTitle_0 = \"Yes\"\nBtnType_0 = 3\nBtnMainNext_0 = 5\nBtnSubNext_0 = 6\n"
         "BtnTitle_1 = \"No\"\nBtnType_1 = 2\n"
         "[MapEvent_1_2]\nDetail = \"A gate\"\nBtnNum = 2\nBtnTitle_0 = \"Go\"\nBtnType_0 = 4\n"
         "BtnTitle_1 = \"Stay\"\n"
         "[ObjEvent_2_3]\nDetail = \"Many answers\"\nBtnNum = 7\n"
         "BtnTitle_0 = \"A0\"\nBtnType_0 = 1\nBtnTitle_1 = \"A1\"\nBtnType_1 = 1\nBtnTitle_2 = \"A2\"\nBtnType_2 = 1\n"
         "BtnTitle_3 = \"A3\"\nBtnType_3 = 1\nBtnTitle_4 = \"A4\"\nBtnType_4 = 1\nBtnTitle_5 = \"A5\"\nBtnType_5 = 1\n"
         "BtnTitle_6 = \"A6\"\nBtnType_6 = 1\n"
         "[ObjEvent_9_9]\nBtnNum = 1\nBtnTitle_0 = \"Orphan\"\nBtnType_0 = 2\n"
         "[ObjEvent_8_8]\nDetail = \"Negative\"\nBtnNum = -3\n";
}

}  // namespace social_test

void SocialPanelTest::SetUp() {
  InterfaceKernelTest::SetUp();
  if (HasFatalFailure()) return;
  CopyDemoData({"Rc/Interface", "Rc/Locale"});
  // The dialogue file is written before CreateHelp creates the help panel with it.
  WriteEtxText("Rc/Locale/PanelTest0.ini", social_test::TestDialogText());
  ASSERT_TRUE(ui_.Load("/Rc/Interface/play.dwf"));
  ASSERT_TRUE(chDesc_.Load("/Rc/Locale/ChDesc0.ini"));
  CreateHelp(social_test::kTestDialogs);
  ASSERT_TRUE(roc_.Create(&ui_));
  _PartyPanelDesc party;
  party.pInterface = &ui_;
  party.pChDesc = &chDesc_;
  ASSERT_TRUE(party_.Create(&party));
  party_.Reset();
}

// The panels are destroyed before the kernel's teardown because each was created over ui_.
void SocialPanelTest::TearDown() {
  help_.Destroy();
  roc_.Destroy();
  party_.Destroy();
  InterfaceKernelTest::TearDown();
}

void SocialPanelTest::CreateHelp(const char* locale) {
  _HelpPanelDesc desc;
  desc.pInterface = &ui_;
  desc.szLocale = locale;
  ASSERT_TRUE(help_.Create(&desc));
}

std::string SocialPanelTest::Text(u32 id) const {
  const Dwarf_T* element = ui_.Get_Deco(id);
  // A missing element yields "<missing id>", which names the id in the failure and never equals an
  // expected text, even "".
  return element != nullptr ? element->GetText() : "<missing " + std::to_string(id) + ">";
}

u8 SocialPanelTest::State(u32 id) const {
  const Dwarf_T* element = ui_.Get_Deco(id);
  // 0xFF matches neither the enabled (0) nor the disabled (3) state, so a missing element always
  // fails.
  return element != nullptr ? element->GetState() : 0xFF;
}

bool SocialPanelTest::Active(u32 window) const {
  const Dwarf_W* found = ui_.Get_Wnd(window);
  return found != nullptr && found->IsActive();
}
