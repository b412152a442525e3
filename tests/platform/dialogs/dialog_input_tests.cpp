// A modeless sample dialog driven by injected keys, text and mouse buttons:
// edits with limits, passwords and digits, Tab order, check boxes, bitmap and
// push buttons, Enter and Escape, the report's scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/app/button_controls.h"
#include "platform/app/edit_control.h"
#include "platform/sys/clock.h"
#include "platform/sys/text.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"

namespace plat::app {
namespace {

using testing::Command;
using testing::SampleDialog;
namespace id = testing::id;
namespace vk = win::vk;

// Each test gets a fresh modeless SampleDialog on a fake clock. Keys, text and mouse buttons are
// injected and the queue is pumped after each, so the dialog has handled the input before the
// checks run.
class DialogInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake clock is set before the dialog is created; the caret blink test later moves it
    // forward with AdvanceFakeClock.
    sys::UseFakeClock(5000, 0);
    ASSERT_TRUE(dialog_.CreateModeless());
    testing::Pump();
    // The handle is taken after the pump, once creation has been processed; every mouse event
    // below is injected into this window.
    top_ = dialog_.Handle();
  }
  // Puts the real clock back so the fake one does not carry into the next test.
  void TearDown() override { sys::UseRealClock(); }

  void Key(int key) {
    win::InjectKey(key, true);
    win::InjectKey(key, false);
    testing::Pump();
  }
  // Shift is held through the whole press and released after it, so the dialog sees Shift+Tab and
  // not a plain Tab.
  void ShiftKey(int key) {
    win::InjectKey(vk::kShift, true);
    Key(key);
    win::InjectKey(vk::kShift, false);
    testing::Pump();
  }
  void Type(const std::string& utf8) {
    win::InjectText(utf8);
    testing::Pump();
  }
  void MouseButton(win::Point at, bool down) {
    win::InjectMouseButton(top_, at, vk::kLButton, down);
    testing::Pump();
  }
  // A click is a press and a release at the control's centre, each pumped on its own.
  void Click(uint16_t control_id) {
    const win::Point at = testing::CentreOf(dialog_, control_id);
    MouseButton(at, true);
    MouseButton(at, false);
  }
  // 0 stands for no focused control.
  uint16_t FocusedId() const {
    const Control* focused = dialog_.FocusedControl();
    return focused != nullptr ? focused->GetControlId() : 0;
  }
  // Counts the notifications the dialog has logged for one control and one code since the test
  // began.
  int CountOf(uint16_t control_id, uint16_t code) const {
    int count = 0;
    for (const Command& c : dialog_.commands) count += (c.id == control_id && c.code == code) ? 1 : 0;
    return count;
  }
  win::Rect RectOf(uint16_t control_id) const { return dialog_.GetDlgItem(control_id)->RectInParent(); }

  SampleDialog dialog_;
  win::WindowHandle top_ = nullptr;
};

// On creation the focus lands on the user edit, the first tab stop, and the dialog's init runs
// exactly once.
TEST_F(DialogInputTest, TheFirstTabStopHasTheFocus) {
  EXPECT_EQ(win::GetActiveWindow(), top_);
  EXPECT_EQ(FocusedId(), id::kUser);
  EXPECT_EQ(dialog_.init_calls, 1);
}

// Sixteen letters go into an edit that keeps twelve: each kept letter sends one change notice, and
// each of the four refused letters sends a max-text notice.
TEST_F(DialogInputTest, TypingStopsAtTheEditsLimit) {
  Type("abcdefghijklmnop");
  EXPECT_EQ(dialog_.GetDlgItemText(id::kUser), "abcdefghijkl");
  EXPECT_EQ(CountOf(id::kUser, notify::kChange), testing::kUserLimit);
  EXPECT_EQ(CountOf(id::kUser, notify::kMaxText), 4);
}

TEST_F(DialogInputTest, KoreanTypingKeepsWholeCharactersAndBackspaceRemovesOne) {
  // Seven characters of two bytes each; the limit of twelve bytes takes six.
  Type("\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88\xEB\xB0\x94\xEC\x82\xAC");  // 가나다라마바사
  // The edit holds CP949 text, so it is converted back to UTF-8 before comparing with the typed
  // string.
  EXPECT_EQ(sys::Cp949ToUtf8(dialog_.GetDlgItemText(id::kUser)),
            "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88\xEB\xB0\x94");
  Key(vk::kBack);
  EXPECT_EQ(sys::Cp949ToUtf8(dialog_.GetDlgItemText(id::kUser)),
            "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88");
  Key(vk::kLeft);
  Key(vk::kBack);  // the character before the caret, not half of it
  EXPECT_EQ(sys::Cp949ToUtf8(dialog_.GetDlgItemText(id::kUser)), "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\xA7\x88");
}

// The password edit stores the typed text, with the Korean character in the stored encoding, but
// shows one star for each of its four characters; the user edit, never typed into, shows nothing.
TEST_F(DialogInputTest, PasswordShowsOneStarPerCharacterAndKeepsTheText) {
  Click(id::kPassword);
  ASSERT_EQ(FocusedId(), id::kPassword);
  Type("pw\xEA\xB0\x80" "1");
  EXPECT_EQ(dialog_.GetDlgItemText(id::kPassword), "pw\xB0\xA1" "1");
  EXPECT_EQ(dialog_.GetDlgItemAs<EditControl>(id::kPassword)->DisplayedText(), "****");
  EXPECT_EQ(dialog_.GetDlgItemAs<EditControl>(id::kUser)->DisplayedText(), "");
}

// Letters, the Korean character and the minus sign are dropped when typed. A program can still set
// a negative number, and GetDlgItemInt answers 0 with ok false on text that is not a whole number.
TEST_F(DialogInputTest, NumberEditTakesDigitsOnly) {
  Click(id::kNumber);
  Type("1a2\xEA\xB0\x80" "3-4");
  EXPECT_EQ(dialog_.GetDlgItemText(id::kNumber), "1234");
  bool ok = false;
  EXPECT_EQ(dialog_.GetDlgItemInt(id::kNumber, &ok), 1234);
  EXPECT_TRUE(ok);
  dialog_.SetDlgItemText(id::kNumber, "12x");
  EXPECT_EQ(dialog_.GetDlgItemInt(id::kNumber, &ok), 0);
  EXPECT_FALSE(ok);
  dialog_.SetDlgItemInt(id::kNumber, -56);
  EXPECT_EQ(dialog_.GetDlgItemInt(id::kNumber), -56);
}

// From the user edit, ten Tabs visit every enabled tab stop and come back to it, never stopping on
// the disabled fog check box; Shift+Tab then steps back one.
TEST_F(DialogInputTest, TabVisitsTheTabStopsInOrderSkippingDisabledOnes) {
  const std::vector<uint16_t> order = {id::kPassword, id::kNumber, id::kConnect, id::kExit, id::kMusic,
                                       id::kSound, id::kReport, id::kStart, kIdCancel, id::kUser};
  for (uint16_t expected : order) {
    Key(vk::kTab);
    EXPECT_EQ(FocusedId(), expected);
  }
  ShiftKey(vk::kTab);
  EXPECT_EQ(FocusedId(), kIdCancel);
  // Tab's character never reaches an edit.
  Key(vk::kTab);
  EXPECT_EQ(dialog_.GetDlgItemText(id::kUser), "");
}

// Tabbing away and back with Shift+Tab returns the focus to the user edit with all three letters
// selected.
TEST_F(DialogInputTest, TabIntoAnEditSelectsItsText) {
  Type("abc");
  Key(vk::kTab);
  ShiftKey(vk::kTab);
  const EditBuffer& buffer = dialog_.GetDlgItemAs<EditControl>(id::kUser)->Buffer();
  EXPECT_EQ(buffer.SelectionStart(), 0u);
  EXPECT_EQ(buffer.SelectionEnd(), 3u);
  Type("z");  // typing replaces the selection
  EXPECT_EQ(dialog_.GetDlgItemText(id::kUser), "z");
}

// A click both toggles the check box and focuses it; Space toggles it back, and each change made
// by the user sends one clicked notice.
TEST_F(DialogInputTest, CheckBoxesToggleByClickAndSpace) {
  Click(id::kMusic);
  EXPECT_TRUE(dialog_.IsDlgButtonChecked(id::kMusic));
  EXPECT_EQ(FocusedId(), id::kMusic);
  Key(vk::kSpace);
  EXPECT_FALSE(dialog_.IsDlgButtonChecked(id::kMusic));
  EXPECT_EQ(CountOf(id::kMusic, notify::kClicked), 2);

  EXPECT_TRUE(dialog_.CheckDlgButton(id::kSound, true));
  EXPECT_TRUE(dialog_.IsDlgButtonChecked(id::kSound));
  EXPECT_EQ(CountOf(id::kSound, notify::kClicked), 0);  // set by the program, not clicked

  Click(id::kFog);  // disabled
  EXPECT_FALSE(dialog_.IsDlgButtonChecked(id::kFog));
  EXPECT_EQ(CountOf(id::kFog, notify::kClicked), 0);
  EXPECT_FALSE(dialog_.CheckDlgButton(id::kUser, true));  // not a check box
}

// The picture is judged by color: more than half of the button's rectangle must be the expected up
// or down color. Pressing changes only the picture; the click is sent on release.
TEST_F(DialogInputTest, BitmapButtonShowsItsDownPictureWhilePressedAndClicksOnRelease) {
  const win::Point centre = testing::CentreOf(dialog_, id::kConnect);
  const win::Rect rect = RectOf(id::kConnect);
  EXPECT_GT(testing::ShareOfColor(dialog_.Snapshot(), rect, testing::kConnectUpColor), 0.5);

  MouseButton(centre, true);
  EXPECT_TRUE(dialog_.GetDlgItemAs<BitmapButton>(id::kConnect)->IsPressed());
  EXPECT_GT(testing::ShareOfColor(dialog_.Snapshot(), rect, testing::kConnectDownColor), 0.5);
  EXPECT_EQ(CountOf(id::kConnect, notify::kClicked), 0);

  MouseButton(centre, false);
  EXPECT_EQ(dialog_.ClickedIds(), (std::vector<uint16_t>{id::kConnect}));
  EXPECT_GT(testing::ShareOfColor(dialog_.Snapshot(), rect, testing::kConnectUpColor), 0.5);
}

TEST_F(DialogInputTest, ReleasingAwayFromAButtonDoesNotClickIt) {
  const win::Rect rect = RectOf(id::kConnect);
  MouseButton(testing::CentreOf(dialog_, id::kConnect), true);
  // Five pixels beyond the button's bottom-right corner.
  const win::Point outside{rect.right + 5, rect.bottom + 5};
  win::InjectMouseMove(top_, outside);
  testing::Pump();
  // Moving off the button while the mouse is held removes its pressed look, and releasing there
  // sends no click.
  EXPECT_FALSE(dialog_.GetDlgItemAs<BitmapButton>(id::kConnect)->IsPressed());
  EXPECT_GT(testing::ShareOfColor(dialog_.Snapshot(), rect, testing::kConnectUpColor), 0.5);
  MouseButton(outside, false);
  EXPECT_TRUE(dialog_.ClickedIds().empty());
}

// The disabled picture shows after the next pump; once the button is enabled again, the same click
// gets through.
TEST_F(DialogInputTest, DisabledBitmapButtonShowsItsDisabledPictureAndTakesNoClick) {
  ASSERT_TRUE(dialog_.EnableDlgItem(id::kExit, false));
  testing::Pump();
  EXPECT_GT(testing::ShareOfColor(dialog_.Snapshot(), RectOf(id::kExit), testing::kExitDisabledColor), 0.5);
  Click(id::kExit);
  EXPECT_TRUE(dialog_.ClickedIds().empty());
  ASSERT_TRUE(dialog_.EnableDlgItem(id::kExit, true));
  Click(id::kExit);
  EXPECT_EQ(dialog_.ClickedIds(), (std::vector<uint16_t>{id::kExit}));
}

// With the user edit focused, Enter presses the default Start button; with Connect focused it
// presses Connect. With the default disabled it presses nothing and the dialog stays open.
TEST_F(DialogInputTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  Key(vk::kReturn);
  EXPECT_EQ(dialog_.ClickedIds(), (std::vector<uint16_t>{id::kStart}));
  EXPECT_EQ(dialog_.GetDlgItemText(id::kUser), "");  // Enter's character is no text
  dialog_.GotoDlgCtrl(dialog_.GetDlgItem(id::kConnect));
  Key(vk::kReturn);
  EXPECT_EQ(dialog_.ClickedIds(), (std::vector<uint16_t>{id::kStart, id::kConnect}));
  dialog_.GotoDlgCtrl(dialog_.GetDlgItem(id::kUser));
  dialog_.EnableDlgItem(id::kStart, false);
  Key(vk::kReturn);  // the default button is disabled: nothing
  EXPECT_EQ(dialog_.ClickedIds().size(), 2u);
  EXPECT_TRUE(dialog_.Exists());
}

// Escape acts as a click on Cancel and, because the dialog is modeless, also destroys it.
TEST_F(DialogInputTest, EscapeCancelsAndEndsAModelessDialog) {
  Key(vk::kEscape);
  EXPECT_EQ(dialog_.ClickedIds(), (std::vector<uint16_t>{kIdCancel}));
  EXPECT_FALSE(dialog_.Exists());
}

TEST_F(DialogInputTest, CancelButtonClickEndsTheDialog) {
  Click(kIdCancel);
  EXPECT_FALSE(dialog_.Exists());
}

// A twenty-line report: one wheel notch down scrolls three lines, and one click on the scroll
// bar's down arrow scrolls one more and focuses the report. End stops at the last full page and
// Home returns to the top.
TEST_F(DialogInputTest, ReportScrollsByWheelKeysAndScrollBar) {
  std::string report;
  for (int line = 1; line <= 20; ++line) report += "line " + std::to_string(line) + "\r\n";
  dialog_.SetDlgItemText(id::kReport, report);
  auto* edit = dialog_.GetDlgItemAs<EditControl>(id::kReport);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->FirstVisibleLine(), 0);
  const int visible = edit->VisibleLineCount();
  ASSERT_LT(visible, 20);

  win::InjectMouseWheel(top_, testing::CentreOf(dialog_, id::kReport), -win::msg::kWheelDelta);
  testing::Pump();
  EXPECT_EQ(edit->FirstVisibleLine(), 3);

  const win::Rect rect = RectOf(id::kReport);
  // Six pixels in from the report's bottom-right corner is taken to fall on the vertical scroll
  // bar's down arrow.
  const win::Point down_arrow{rect.right - 6, rect.bottom - 6};
  MouseButton(down_arrow, true);
  MouseButton(down_arrow, false);
  EXPECT_EQ(edit->FirstVisibleLine(), 4);
  EXPECT_EQ(FocusedId(), id::kReport);

  Key(vk::kEnd);  // no further than the last page
  EXPECT_EQ(edit->FirstVisibleLine(), static_cast<int>(edit->Lines().size()) - visible);
  Key(vk::kHome);
  EXPECT_EQ(edit->FirstVisibleLine(), 0);
  Type("x");  // read-only
  EXPECT_EQ(dialog_.GetDlgItemText(id::kReport), report);
}

// The caret shows at first, hides once the clock moves on by one blink period, shows again as soon
// as a key is typed, and hides when the focus leaves the edit.
TEST_F(DialogInputTest, CaretBlinksOnItsTimerAndShowsAgainOnTyping) {
  auto* edit = dialog_.GetDlgItemAs<EditControl>(id::kUser);
  EXPECT_TRUE(edit->IsCaretShown());
  sys::AdvanceFakeClock(EditControl::kCaretBlinkMs);
  testing::Pump();
  EXPECT_FALSE(edit->IsCaretShown());
  Type("a");
  EXPECT_TRUE(edit->IsCaretShown());
  Key(vk::kTab);
  EXPECT_FALSE(edit->IsCaretShown());
}

// Text set by the program moves the caret to the start, so the typed z lands before xy; an id with
// no control fails to set and reads back as empty text.
TEST_F(DialogInputTest, ProgramSetTextStartsTheEditOver) {
  Type("abc");
  ASSERT_TRUE(dialog_.SetDlgItemText(id::kUser, "xy"));
  Type("z");  // the caret went to the start
  EXPECT_EQ(dialog_.GetDlgItemText(id::kUser), "zxy");
  EXPECT_FALSE(dialog_.SetDlgItemText(4321, "none"));
  EXPECT_EQ(dialog_.GetDlgItemText(4321), "");
}

}  // namespace
}  // namespace plat::app
