// The modal loop: what ends it and with which code, the owner disabled while
// it runs, timers reaching the dialog, the quit message passed on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/app/application.h"
#include "platform/app/frame_window.h"
#include "platform/sys/clock.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"

namespace plat::app {
namespace {

using testing::PressKey;

using testing::SampleDialog;
namespace id = testing::id;
namespace vk = win::vk;
namespace msg = win::msg;

// The sample without a default button, so that Enter gives the OK command.
DialogTemplate WithoutDefaultButton() {
  DialogTemplate t = testing::SampleTemplate();
  // Clears only the default-button bit and keeps every other style bit of each control row, so no
  // button claims Enter.
  for (ControlTemplate& row : t.controls) row.style &= ~ctl::kDefaultButton;
  return t;
}

class DialogModalTest : public ::testing::Test {};

TEST_F(DialogModalTest, KeysAndClosingEndTheLoopWithTheirCodes) {
  const struct {
    const char* name;
    std::function<void(SampleDialog&)> step;
    int code;
  } kCases[] = {
      {"Enter", [](SampleDialog&) { PressKey(vk::kReturn); }, kIdOk},
      {"Escape", [](SampleDialog&) { PressKey(vk::kEscape); }, kIdCancel},
      {"close", [](SampleDialog& d) { d.PostMessage(msg::kClose); }, kIdCancel},
      {"EndDialog", [](SampleDialog& d) { d.EndDialog(42); }, 42},
  };
  // Each case builds a new dialog, since a finished run leaves no window behind; the case's single
  // scripted step ends the loop, and DoModal must return that step's code.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SampleDialog dialog(WithoutDefaultButton());
    // The test relies on the steps in script running while the modal loop is active; afterwards
    // Exists and IsModal must both be false again.
    dialog.script = {c.step};
    EXPECT_EQ(dialog.DoModal(), c.code);
    EXPECT_FALSE(dialog.Exists());
    EXPECT_FALSE(dialog.IsModal());
  }
}

TEST_F(DialogModalTest, TypedTextIsThereWhenEnterEndsTheDialog) {
  SampleDialog dialog(WithoutDefaultButton());
  std::string seen;
  // Text goes to the focused edit, so the test expects the user field to hold the focus at the
  // start and Tab to move it to the password field.
  dialog.script = {
      [](SampleDialog&) { win::InjectText("kim"); },
      [](SampleDialog&) { PressKey(vk::kTab); },
      [](SampleDialog&) { win::InjectText("secret"); },
      [&](SampleDialog& d) {
        // Read inside the loop, because once DoModal returns the dialog's window no longer exists.
        seen = d.GetDlgItemText(id::kUser) + "/" + d.GetDlgItemText(id::kPassword);
        PressKey(vk::kReturn);
      },
  };
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(seen, "kim/secret");
}

TEST_F(DialogModalTest, OwnerIsDisabledWhileTheLoopRunsAndActiveAfter) {
  FrameWindow owner;
  ASSERT_TRUE(owner.Create("owner", 300, 200));
  SampleDialog dialog;
  // Each flag starts at the opposite of its expected value, so a step that never ran fails the
  // checks below.
  bool owner_enabled_inside = true;
  bool dialog_active_inside = false;
  dialog.script = {[&](SampleDialog& d) {
    owner_enabled_inside = win::IsEnabled(owner.Handle());
    dialog_active_inside = win::GetActiveWindow() == d.Handle();
    // Clicks on the owner go nowhere while it is disabled.
    win::InjectMouseButton(owner.Handle(), win::Point{10, 10}, vk::kLButton, true);
    win::InjectMouseButton(owner.Handle(), win::Point{10, 10}, vk::kLButton, false);
    // Any code works here; 5 only has to come back unchanged from DoModal.
    d.EndDialog(5);
  }};
  EXPECT_EQ(dialog.DoModal(&owner), 5);
  EXPECT_FALSE(owner_enabled_inside);
  EXPECT_TRUE(dialog_active_inside);
  // After the loop the owner must be enabled again and hold the activation the dialog had.
  EXPECT_TRUE(win::IsEnabled(owner.Handle()));
  EXPECT_EQ(win::GetActiveWindow(), owner.Handle());
  owner.Destroy();
}

TEST_F(DialogModalTest, TheMainWindowIsTheDefaultOwner) {
  Application app;
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("main", 300, 200));
  app.SetMainWindow(&frame);
  SampleDialog dialog;
  bool frame_enabled_inside = true;
  dialog.script = {[&](SampleDialog& d) {
    frame_enabled_inside = win::IsEnabled(frame.Handle());
    d.EndDialog(1);
  }};
  // No owner is passed, yet the frame set as the main window is disabled during the loop.
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_FALSE(frame_enabled_inside);
  EXPECT_TRUE(win::IsEnabled(frame.Handle()));
  // Cleared before the frame is destroyed, so the application is not left pointing at a window
  // that no longer exists.
  app.SetMainWindow(nullptr);
  frame.Destroy();
}

TEST_F(DialogModalTest, TimersReachTheDialogDuringTheLoop) {
  sys::UseFakeClock(1000, 0);
  SampleDialog dialog;
  dialog.script = {[](SampleDialog& d) {
    // The first argument is the timer id that on_timer receives and EndDialog later returns.
    d.SetTimer(1000, 1000);
    // 999 is one short of the delay, so no tick is due yet; the next step's advance of 1 makes the
    // first tick due.
    sys::AdvanceFakeClock(999);
  },
                   [](SampleDialog&) { sys::AdvanceFakeClock(1); }};
  // Trace: timers holds one entry on the first call and two on the second, and each call moves the
  // clock 1000 so the next tick comes due. On the third call timers holds three entries, and
  // EndDialog returns the id 1000.
  dialog.on_timer = [](SampleDialog& d, uintptr_t timer) {
    if (d.timers.size() == 3) d.EndDialog(static_cast<int>(timer));
    sys::AdvanceFakeClock(1000);
  };
  EXPECT_EQ(dialog.DoModal(), 1000);
  EXPECT_EQ(dialog.timers, (std::vector<uintptr_t>{1000, 1000, 1000}));
  // Restores the real clock for the tests that follow; EXPECT failures above do not skip it.
  sys::UseRealClock();
}

TEST_F(DialogModalTest, QuitEndsTheLoopAndIsPostedAgain) {
  SampleDialog dialog;
  dialog.script = {[](SampleDialog&) { win::PostQuit(3); }};
  // A quit ends the loop with -1 rather than any dialog code, and the window is still destroyed.
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.Exists());
  win::Message message;
  // The quit is posted again with its code 3, so an outer loop sees it too.
  ASSERT_TRUE(win::PeekMessage(&message, true));
  EXPECT_EQ(message.id, msg::kQuit);
  EXPECT_EQ(message.wparam, 3u);
}

// A program whose start-up runs its dialog modally and answers false, so
// that no loop follows: the quit its dialog saw decides the exit code.
class DialogProgram : public Application {
 public:
  int modal_answer = 0;
  bool InitInstance() override {
    SampleDialog dialog;
    // The dialog is the main window only while it runs.
    SetMainWindow(&dialog);
    dialog.script = {[](SampleDialog&) { win::PostQuit(-1); }};
    modal_answer = dialog.DoModal();
    // Cleared before the dialog leaves scope at the end of this function.
    SetMainWindow(nullptr);
    // Returning false skips the program's own loop, so Run's result of -1 can only come from the
    // quit posted inside the dialog.
    return false;
  }
};

TEST_F(DialogModalTest, ProgramEndsWithTheQuitCodeItsModalDialogSaw) {
  DialogProgram program;
  EXPECT_EQ(program.Run(), -1);
  EXPECT_EQ(program.modal_answer, -1);
}

TEST_F(DialogModalTest, EndDialogDuringInitEndsBeforeShowing) {
  SampleDialog dialog;
  bool shown = false;
  dialog.on_init = [&](SampleDialog& d) {
    // Ending from inside initialisation returns 7 before the loop runs any scripted step.
    d.EndDialog(7);
    return false;
  };
  dialog.script = {[&](SampleDialog&) { shown = true; }};
  EXPECT_EQ(dialog.DoModal(), 7);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(dialog.Exists());
}

TEST_F(DialogModalTest, ADialogRunsAgainAfterItEnded) {
  SampleDialog dialog;
  dialog.script = {[](SampleDialog& d) { d.EndDialog(1); }};
  // The first run ends and destroys the window; the second DoModal creates it again.
  EXPECT_EQ(dialog.DoModal(), 1);
  dialog.script = {[](SampleDialog& d) {
    d.SetDlgItemText(id::kUser, "again");
    d.EndDialog(2);
  }};
  EXPECT_EQ(dialog.DoModal(), 2);
  // Initialisation runs once per run, not once per object.
  EXPECT_EQ(dialog.init_calls, 2);
}

TEST_F(DialogModalTest, ModalRunRefusedWhileTheDialogExists) {
  SampleDialog dialog;
  // A modeless window already exists, so DoModal returns -1 and leaves that window as it is.
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(dialog.Exists());
}

}  // namespace
}  // namespace plat::app
