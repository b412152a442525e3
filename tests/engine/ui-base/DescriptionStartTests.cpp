// The font and the cursor read the descriptions the configuration names as
// the engine starts: a start whose configuration names one that is not
// there, or names none, ends the program; one that names its descriptions
// starts clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Cursor.h"
#include "Font.h"
#include "Kernel.h"
#include "SvrEnv.h"
#include "UiTestSupport.h"

namespace {

// One of the two settings, and what its server holds after a clean start.
struct Description {
  const char* key;
  const char* written;  // the description the test folder holds
  const char* message;  // the start of the server's error line
  std::string SvrEnv::*field;
  bool (*loaded)();
};
const Description kFont{"FontDesc", "/Rc/Font/FontDesc.ini", "cannot find Font description file : ",
                        &SvrEnv::m_strFontDesc, [] { return Font::GetInst()->HasFont(); }};
const Description kCursor{"CursorDesc", "/Rc/Cursor/CursorDesc.ini", "cannot find cursor description file : ",
                          &SvrEnv::m_strCursorDesc,
                          [] { return Cursor::GetInst()->GetImageCount() == static_cast<size_t>(uidesc::kShapeCount); }};

struct StartCase {
  const Description* description;
  std::string setting;  // "": the key is left out
  bool ends;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.description->key << " \"" << c.setting << "\""; }

class DescriptionStart : public ui_test::UiTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DescriptionStart, ADescriptionThatCannotBeLoadedEndsTheProgramAnUnnamedOneToo) {
  const StartCase& c = GetParam();
  ui_test::WriteFontDesc(ui_test::StandardFonts());
  ui_test::WriteCursors(uidesc::kShapeCount);
  ui_test::WriteBytes("/Rc/Locale/SysMsg0.ini", uidesc::Scrambled("[SysMsg]\r\nMsg0 = \"zero\"\r\n"));
  std::string config = "[System]\r\nDebug = 1\r\n";
  for (const Description* d : {&kFont, &kCursor}) {
    const std::string value = d == c.description ? c.setting : d->written;
    if (!value.empty()) config += std::string(d->key) + " = " + value + "\r\n";
  }
  ui_test::WriteBytes("Varnoth.cfg", uidesc::Scrambled(config));
  SvrEnv::GetInst()->*c.description->field = std::string();  // the setting's own default
  ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, false));
  started_ = true;
  ASSERT_TRUE(Kernel::Init(&frame_));
  const std::vector<std::string> errors = ErrLines();
  const std::string said = c.description->message + c.setting;
  EXPECT_EQ(std::find(errors.begin(), errors.end(), said) != errors.end(), c.ends) << testing::PrintToString(errors);
  EXPECT_EQ(DrainQuit(), c.ends);
  EXPECT_EQ(c.description->loaded(), !c.ends);
}

INSTANTIATE_TEST_SUITE_P(Settings, DescriptionStart,
                         ::testing::Values(StartCase{&kFont, "/Rc/Font/FontDesc.ini", false},
                                           StartCase{&kFont, "/Rc/Font/Nowhere.ini", true},
                                           StartCase{&kFont, "", true},
                                           StartCase{&kCursor, "/Rc/Cursor/CursorDesc.ini", false},
                                           StartCase{&kCursor, "/Rc/Cursor/Nowhere.ini", true},
                                           StartCase{&kCursor, "", true}));

}  // namespace
