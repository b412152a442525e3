// Drawing: changes repaint the desktop window through kPaint, the window shows
// the canvas, passwords never reach the pixels, and a screenshot of the sample
// dialog for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "dialog_test_support.h"
#include "platform/app/edit_control.h"
#include "platform/app/font.h"
#include "platform/win/input.h"
#include "platform/win/native.h"

namespace plat::app {
namespace {

using testing::SampleDialog;
namespace id = testing::id;

class DialogPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::AddSamplePictures();
    ASSERT_TRUE(dialog_.CreateModeless());
    testing::Pump();
  }

  Image Region(const Image& image, const win::Rect& rect) {
    Image out;
    out.width = rect.Width();
    out.height = rect.Height();
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) out.pixels.push_back(image.At(x, y));
    }
    return out;
  }

  SampleDialog dialog_;
};

TEST_F(DialogPaintTest, ChangesAskForAPaintAndThePaintShowsTheCanvas) {
  EXPECT_FALSE(win::NeedsPaint(dialog_.Handle()));
  win::InjectText("a");
  testing::Pump();
  EXPECT_FALSE(win::NeedsPaint(dialog_.Handle()));  // painted already
  dialog_.CheckDlgButton(id::kMusic, true);
  EXPECT_TRUE(win::NeedsPaint(dialog_.Handle()));
  testing::Pump();
  EXPECT_FALSE(win::NeedsPaint(dialog_.Handle()));

  if (win::GetNativeWindow(dialog_.Handle()) == nullptr) GTEST_SKIP() << "no video driver";
  const Image shown = dialog_.ReadWindowPixels();
  const Image drawn = dialog_.Snapshot();
  ASSERT_EQ(shown.width, drawn.width);
  ASSERT_EQ(shown.height, drawn.height);
  int different = 0;
  for (size_t i = 0; i < drawn.pixels.size(); ++i) {
    different += (shown.pixels[i] & 0xFFFFFF) != (drawn.pixels[i] & 0xFFFFFF) ? 1 : 0;
  }
  EXPECT_EQ(different, 0);
}

TEST_F(DialogPaintTest, PasswordPixelsDoNotDependOnTheText) {
  const win::Rect rect = dialog_.GetDlgItem(id::kPassword)->RectInParent();
  const Image empty = Region(dialog_.Snapshot(), rect);
  dialog_.SetDlgItemText(id::kPassword, "abc");
  const Image abc = Region(dialog_.Snapshot(), rect);
  dialog_.SetDlgItemText(id::kPassword, "\xB0\xA1\xB3\xAA" "W");
  const Image korean = Region(dialog_.Snapshot(), rect);
  EXPECT_EQ(abc.pixels, korean.pixels);
  EXPECT_NE(abc.pixels, empty.pixels);
  // The plain edit shows different texts differently.
  const win::Rect user = dialog_.GetDlgItem(id::kUser)->RectInParent();
  dialog_.SetDlgItemText(id::kUser, "abc");
  const Image user_abc = Region(dialog_.Snapshot(), user);
  dialog_.SetDlgItemText(id::kUser, "xyz");
  EXPECT_NE(Region(dialog_.Snapshot(), user).pixels, user_abc.pixels);
}

TEST_F(DialogPaintTest, KoreanTextIsDrawn) {
  ASSERT_TRUE(dialog_.GetFont().Loaded());
  const win::Rect title = dialog_.GetDlgItem(id::kTitle)->RectInParent();
  const Image image = dialog_.Snapshot();
  int dark = 0;
  for (int y = title.top; y < title.bottom; ++y) {
    for (int x = title.left; x < title.right; ++x) {
      const uint32_t p = image.At(x, y);
      const int luminance = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
      dark += luminance < 100 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 30);
}

TEST_F(DialogPaintTest, SampleDialogScreenshot) {
  dialog_.SetDlgItemText(id::kUser, "player01");
  dialog_.SetDlgItemText(id::kPassword, "hunter2");
  dialog_.SetDlgItemText(id::kNumber, "11215");
  dialog_.CheckDlgButton(id::kMusic, true);
  // "Your system meets every requirement." then more lines to scroll.
  dialog_.SetDlgItemText(id::kReport,
                         "\xBB\xE7\xBE\xE7 \xBA\xB8\xB0\xED\xBC\xAD: OK\r\n"
                         "CPU 2400 MHz, 2048 MB\r\nDirect3D: Supported\r\nDriver 4.11\r\nFog: on");
  dialog_.GotoDlgCtrl(dialog_.GetDlgItem(id::kUser));
  testing::Pump();
  const Image image = dialog_.Snapshot();
  const std::string path = testing::SaveSnapshot(image, "sample-dialog");
  ASSERT_FALSE(path.empty());
  // The background picture shows where no control is.
  EXPECT_EQ(image.At(2, 2) & 0xFFFFFF, 0x2E5C8Au);
  // The selected text of the focused edit.
  const win::Rect user = dialog_.GetDlgItem(id::kUser)->RectInParent();
  EXPECT_GT(testing::ShareOfColor(image, user, colors::kSelection.rgb), 0.1);
}

}  // namespace
}  // namespace plat::app
