// The launcher dialog run headless: the values it shows, Start Game, Ignore
// and Exit clicked with injected input, the options file they leave, whether
// the login stage (a fake ./login.dat) ran, and a screenshot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "StevikDlg.h"
#include "StevikTemplate.h"
#include "dialog_test_support.h"
#include "platform/app/resources.h"
#include "platform/gfx/caps.h"
#include "platform/sys/message_box.h"
#include "platform/sys/text.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"

namespace launcher {
namespace {

namespace id = ctl_id;
using plat::sys::MessageBoxButtons;
using plat::sys::MessageBoxRequest;
using plat::sys::MessageBoxResult;

// A message number in the user range that ScriptedStevikDlg posts to itself to drive its script.
constexpr uint32_t kStep = plat::win::msg::kUser + 12;
// What DoModal answers when the script ran out with the dialog still open.
constexpr int kScriptRanOut = -7;

// A StevikDlg that runs script steps, one message each, once it shows; a
// script that leaves the dialog open ends it with kScriptRanOut.
class ScriptedStevikDlg : public StevikDlg {
 public:
  using StevikDlg::StevikDlg;
  // Steps run in order, one for each kStep message. Each step gets the dialog itself, so it can
  // read fields, click or end the dialog.
  std::vector<std::function<void(ScriptedStevikDlg&)>> script;

  // Presses and releases the left button at the centre of the control's rectangle. For example,
  // left 10, right 50, top 20 and bottom 40 give the point (30, 30), injected on the dialog's
  // handle.
  void Click(uint16_t control) {
    const plat::win::Rect r = GetDlgItem(control)->RectInParent();
    const plat::win::Point at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    plat::win::InjectMouseButton(Handle(), at, plat::win::vk::kLButton, true);
    plat::win::InjectMouseButton(Handle(), at, plat::win::vk::kLButton, false);
  }

 protected:
  // The base runs first so the fields are filled before any step reads them. The first step is
  // posted, not run here, so it starts from the dialog's message loop.
  bool OnInitDialog() override {
    const bool answer = StevikDlg::OnInitDialog();
    PostMessage(kStep);
    return answer;
  }
  // Each kStep runs one step and posts the next, so every step runs in a later turn of the message
  // loop than the one before it. Once the steps are used up, a further kStep ends the dialog.
  intptr_t WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    if (message != kStep) return StevikDlg::WindowProc(message, wparam, lparam);
    if (next_ < script.size()) {
      script[next_++](*this);
      PostMessage(kStep);
    } else {
      // This is reached only if no step or click closed the dialog, so kScriptRanOut from DoModal
      // means the dialog was still open.
      EndDialog(kScriptRanOut);
    }
    return 0;
  }

 private:
  // Index of the next step to run; it starts at 0 for each dialog.
  size_t next_ = 0;
};

class StevikDlgTest : public launcher_testing::LauncherTest {
 protected:
  // The limits are CPU 500 to 800 and memory 128 to 256, and every report key is given a known
  // text. The options start as BGM 1, Sound 0 and Fog 7, so changes written to the file can be
  // seen.
  void SetUp() override {
    WriteFile("stevik0.ini", launcher_testing::LimitsFile(500, 800, 128, 256) + launcher_testing::TextsFile());
    WriteFile("UserOption.ini", kOptions);
    // Every box request is recorded so tests can check its text, caption and buttons. Yes/no boxes
    // get answer_ and all others get OK.
    plat::sys::SetMessageBoxHook([this](const MessageBoxRequest& request) {
      boxes_.push_back(request);
      return request.buttons == MessageBoxButtons::kYesNo ? answer_ : MessageBoxResult::kOk;
    });
  }
  // Clears the hook so it cannot record into this fixture after the test ends.
  void TearDown() override { plat::sys::SetMessageBoxHook(nullptr); }

  // A login stage that notes its start in "ran.txt".
  void WriteFakeLogin() {
    // The script writes "ran" and its argument count ($#) to ran.txt. The chmod to 0755 makes it
    // executable; a failing ASSERT here leaves only this helper, not the test.
    WriteFile("login.dat", "#!/bin/sh\necho ran \"$#\" > ran.txt\n");
    ASSERT_EQ(::chmod((dir_ / "login.dat").c_str(), 0755), 0);
  }
  // Whether the login stage ran, once it has ended.
  bool LoginRan(const StevikDlg& dialog) {
    // A null process means the start was never tried or did not succeed. Otherwise the wait is
    // bounded, and "ran 0" shows the stage ran with no arguments.
    if (dialog.LoginProcess() == nullptr) return false;
    EXPECT_TRUE(dialog.LoginProcess()->Wait(10000));
    return ReadFile("ran.txt") == "ran 0\n";
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : boxes_) texts.push_back(box.text);
    return texts;
  }

  // Fog=7 is nonzero, so its box shows checked. It comes back as Fog=1 whenever the options are
  // written.
  static constexpr char kOptions[] = "[Option]\r\nLang=0\r\nBGM=1\r\nSound=0\r\nFog=7\r\n";
  std::vector<MessageBoxRequest> boxes_;
  MessageBoxResult answer_ = MessageBoxResult::kYes;
};

// A single step reads the 14 value fields and 3 check boxes, then ends the dialog with 0, which
// DoModal returns. The expected values are those of the default staged machine.
TEST_F(StevikDlgTest, ShowsTheMeasuredValuesTheReportAndTheOptions) {
  ScriptedStevikDlg dialog(&machine_, &machine_);
  std::vector<std::string> texts;
  std::vector<bool> checks;
  dialog.script = {[&](ScriptedStevikDlg& d) {
    for (uint16_t control :
         {id::kOs, id::kTotalPhys, id::kAvailPhys, id::kTotalVirtual, id::kAvailVirtual, id::kVendor, id::kCpuName,
          id::kMhz, id::kD3DLibrary, id::kD3DObject, id::kAdapter, id::kDriver, id::kAccelerator, id::kReport}) {
      texts.push_back(d.GetDlgItemText(control));
    }
    for (uint16_t control : {id::kBgm, id::kSound, id::kFog}) checks.push_back(d.IsDlgButtonChecked(control));
    d.EndDialog(0);
  }};
  EXPECT_EQ(dialog.DoModal(), 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"MicrosoftR Windows 2000(TM) Service Pack 4", "536870912", "268435456",
                                             "2146435072", "2097152000", "GenuineIntel", "Pentium(R) III processor",
                                             "866", "Installed", "Supported", "Staged 3D Accelerator", "staged.drv",
                                             "Supported", "text of MSG00"}));
  EXPECT_EQ(checks, (std::vector<bool>{true, false, true}));  // any nonzero number checks the box
}

// Clicking Sound turns it from 0 to 1 and clicking BGM turns it from 1 to 0. Start Game writes
// both, together with Fog normalised from 7 to 1, shows no box and starts the login stage.
TEST_F(StevikDlgTest, StartGameWritesTheOptionsAndStartsTheLoginStage) {
  WriteFakeLogin();
  ScriptedStevikDlg dialog(&machine_, &machine_);
  dialog.script = {[](ScriptedStevikDlg& d) { d.Click(id::kSound); }, [](ScriptedStevikDlg& d) { d.Click(id::kBgm); },
                   [](ScriptedStevikDlg& d) { d.Click(id::kStartGame); }};
  EXPECT_EQ(dialog.DoModal(), plat::app::kIdOk);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadFile("UserOption.ini"), "[Option]\r\nLang=0\r\nBGM=0\r\nSound=1\r\nFog=1\r\n");
  EXPECT_TRUE(LoginRan(dialog));
  EXPECT_FALSE(dialog.HandOverFailed());
}

// Return, injected with no control clicked, must act as Start Game.
TEST_F(StevikDlgTest, EnterPressesStartGame) {
  WriteFakeLogin();
  ScriptedStevikDlg dialog(&machine_, &machine_);
  dialog.script = {[](ScriptedStevikDlg&) {
    plat::win::InjectKey(plat::win::vk::kReturn, true);
    plat::win::InjectKey(plat::win::vk::kReturn, false);
  }};
  EXPECT_EQ(dialog.DoModal(), plat::app::kIdOk);
  EXPECT_TRUE(LoginRan(dialog));
}

// Memory of 100 is below LowerMem 128. Start Game then shows MSG90 with OK only, sets the report
// to MSG11, writes nothing and starts nothing. The second step still runs, which proves the dialog
// stayed open. Exit also gives kIdOk, so the return value alone does not tell Exit from Start
// Game.
TEST_F(StevikDlgTest, AFailedCheckRefusesStartGameAndTheDialogStays) {
  WriteFakeLogin();
  machine_.SetMemoryMegabytes(100);  // below LowerMem 128
  ScriptedStevikDlg dialog(&machine_, &machine_);
  bool open_after_refusal = false;
  dialog.script = {[](ScriptedStevikDlg& d) { d.Click(id::kStartGame); },
                   [&](ScriptedStevikDlg& d) {
                     open_after_refusal = d.Exists() && plat::win::IsVisible(d.Handle());
                     d.Click(id::kExit);
                   }};
  EXPECT_EQ(dialog.DoModal(), plat::app::kIdOk);
  EXPECT_TRUE(open_after_refusal);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"text of MSG90"});
  EXPECT_EQ(boxes_[0].caption, "Stevik");
  EXPECT_EQ(boxes_[0].buttons, MessageBoxButtons::kOk);
  EXPECT_EQ(dialog.Fields().report, "text of MSG11");
  EXPECT_EQ(ReadFile("UserOption.ini"), kOptions);
  EXPECT_EQ(dialog.LoginProcess(), nullptr);
  EXPECT_EQ(ReadFile("ran.txt"), "");
}

// 733 MHz lies between LowerCPU 500 and UpperCPU 800. This gives the MSG91 advice box, but the
// options are still written and the login stage still starts.
TEST_F(StevikDlgTest, AdviceIsShownBeforeTheLoginStageStarts) {
  WriteFakeLogin();
  machine_.mhz = 733;  // below UpperCPU 800
  ScriptedStevikDlg dialog(&machine_, &machine_);
  dialog.script = {[](ScriptedStevikDlg& d) { d.Click(id::kStartGame); }};
  EXPECT_EQ(dialog.DoModal(), plat::app::kIdOk);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"text of MSG91"});
  EXPECT_EQ(ReadFile("UserOption.ini"), "[Option]\r\nLang=0\r\nBGM=1\r\nSound=0\r\nFog=1\r\n");
  EXPECT_TRUE(LoginRan(dialog));
}

// Ignore asks MSG92 with Yes and No. Answering Yes writes 0 for BGM, Sound and Fog and starts the
// login stage even though the driver check fails.
TEST_F(StevikDlgTest, IgnoreAnsweredYesStartsWithEveryOptionOff) {
  WriteFakeLogin();
  machine_.driver_works = false;  // a failed check does not stop Ignore
  answer_ = MessageBoxResult::kYes;
  ScriptedStevikDlg dialog(&machine_, &machine_);
  dialog.script = {[](ScriptedStevikDlg& d) { d.Click(id::kIgnore); }};
  EXPECT_EQ(dialog.DoModal(), plat::app::kIdOk);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"text of MSG92"});
  EXPECT_EQ(boxes_[0].caption, "Stevik");
  EXPECT_EQ(boxes_[0].buttons, MessageBoxButtons::kYesNo);
  EXPECT_EQ(ReadFile("UserOption.ini"), "[Option]\r\nLang=0\r\nBGM=0\r\nSound=0\r\nFog=0\r\n");
  EXPECT_TRUE(LoginRan(dialog));
}

// With No, the click leaves the dialog open, so the script runs out. Nothing is written and no
// login stage starts.
TEST_F(StevikDlgTest, IgnoreAnsweredNoChangesNothing) {
  WriteFakeLogin();
  answer_ = MessageBoxResult::kNo;
  ScriptedStevikDlg dialog(&machine_, &machine_);
  dialog.script = {[](ScriptedStevikDlg& d) { d.Click(id::kIgnore); }};
  EXPECT_EQ(dialog.DoModal(), kScriptRanOut);  // still open after the answer
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"text of MSG92"});
  EXPECT_EQ(ReadFile("UserOption.ini"), kOptions);
  EXPECT_EQ(dialog.LoginProcess(), nullptr);
}

// The BGM toggle is made but never written: Exit leaves the file as it was, still with Fog=7.
TEST_F(StevikDlgTest, ExitWritesAndStartsNothing) {
  WriteFakeLogin();
  ScriptedStevikDlg dialog(&machine_, &machine_);
  dialog.script = {[](ScriptedStevikDlg& d) { d.Click(id::kBgm); }, [](ScriptedStevikDlg& d) { d.Click(id::kExit); }};
  EXPECT_EQ(dialog.DoModal(), plat::app::kIdOk);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadFile("UserOption.ini"), kOptions);
  EXPECT_EQ(dialog.LoginProcess(), nullptr);
  EXPECT_EQ(ReadFile("ran.txt"), "");
}

// With no login.dat in the folder, the hand-over is marked as failed and the process stays null.
// Exactly one box reports it.
TEST_F(StevikDlgTest, ALoginStageThatCannotStartIsReported) {
  // No login.dat in the folder.
  ScriptedStevikDlg dialog(&machine_, &machine_);
  dialog.script = {[](ScriptedStevikDlg& d) { d.Click(id::kStartGame); }};
  EXPECT_EQ(dialog.DoModal(), plat::app::kIdOk);
  EXPECT_TRUE(dialog.HandOverFailed());
  EXPECT_EQ(dialog.LoginProcess(), nullptr);
  ASSERT_EQ(boxes_.size(), 1u);
  // rfind with position 0 can only match at the start, so this checks that the text begins with
  // the prefix.
  EXPECT_EQ(boxes_[0].text.rfind("login.dat cannot be started: ", 0), 0u) << boxes_[0].text;
  EXPECT_NE(boxes_[0].text.find("login.dat"), std::string::npos);
  EXPECT_EQ(boxes_[0].caption, "Stevik");
  // The options were written before the start was tried.
  EXPECT_EQ(ReadFile("UserOption.ini"), "[Option]\r\nLang=0\r\nBGM=1\r\nSound=0\r\nFog=1\r\n");
}

// Uses a plain StevikDlg shown modeless, without a script, and saves its picture under
// "stevik-dialog" for a person to look at.
TEST_F(StevikDlgTest, Screenshot) {
  // A Linux machine of today with the demo data set's limits and texts.
  machine_.os = {plat::sys::kPlatformNt, 10, 0, 0, "Linux 6.8.0-45-generic",
                 "Debian GNU/Linux 12 (bookworm), Linux 6.8.0-45-generic"};
  machine_.SetMemoryMegabytes(16384);
  machine_.mhz = 2400;
  machine_.StageAmd(testing_machine::Signature(0, 15, 1, 2), 0, 0x2FD3FBFF, "AMD Ryzen 7 5800X 8-Core Processor");
  // Replaces the fixture's limits and texts with the demo data set's file.
  WriteFile("stevik0.ini", ReadFileText(DEMO_LIMITS_AND_TEXTS));
  StevikDlg dialog(&machine_);
  ASSERT_TRUE(dialog.CreateModeless());
  // Pumps the pending messages so the dialog is laid out and painted before the snapshot is taken.
  plat::app::testing::Pump();
  const plat::app::DialogImage image = dialog.Snapshot();
  const std::string path = plat::app::testing::SaveSnapshot(image, "stevik-dialog");
  ASSERT_FALSE(path.empty());
  std::printf("launcher dialog snapshot: %s\n", path.c_str());

  // Text shows in the report and in every value field, and on the buttons.
  for (uint16_t control : {id::kTotalPhys, id::kVendor, id::kCpuName, id::kMhz, id::kReport, id::kAdapter,
                           id::kStartGame, id::kExit, id::kIgnore}) {
    SCOPED_TRACE(control);
    // More than 1% dark pixels inside a control's rectangle is taken as text drawn there.
    EXPECT_GT(plat::app::testing::ShareOfDark(image, dialog.GetDlgItem(control)->RectInParent()), 0.01);
  }
  // The dialog fits its template: 309 x 199 units.
  EXPECT_EQ(image.width, dialog.Units().ToPixelsX(309));
  EXPECT_EQ(image.height, dialog.Units().ToPixelsY(199));
  EXPECT_EQ(dialog.GetDlgItemText(id::kOs), "Debian GNU/Linux 12 (bookworm), Linux 6.8.0-45-generic");
  // 16384 MiB is beyond 32 bits, so the field shows 4294967295, the largest 32-bit value.
  EXPECT_EQ(dialog.GetDlgItemText(id::kTotalPhys), "4294967295");
  // The real 3D layer: a rasteriser on the processor is reported as no accelerator.
  const bool software = plat::gfx::IsSoftwareRenderer(plat::sys::Cp949ToUtf8(dialog.GetDlgItemText(id::kAdapter)));
  EXPECT_EQ(dialog.GetDlgItemText(id::kAccelerator), software ? "Not supported" : "Supported");
  EXPECT_EQ(dialog.GetDlgItemText(id::kReport), ReadText("./stevik0.ini", software ? "MSG42" : "MSG00"));
  EXPECT_TRUE(dialog.GetIcon().Valid());
  dialog.Destroy();
}

}  // namespace
}  // namespace launcher
