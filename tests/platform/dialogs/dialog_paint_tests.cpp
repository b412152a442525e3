// Drawing: changes repaint the desktop window through kPaint, the window shows
// the canvas, passwords never reach the pixels, and a screenshot of the sample
// dialog for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "dialog_test_support.h"
#include "platform/app/edit_control.h"
#include "platform/app/font.h"
#include "platform/app/resources.h"
#include "platform/app/static_controls.h"
#include "platform/win/input.h"
#include "win/native.h"

namespace plat::app {
namespace {

using testing::SampleDialog;
namespace id = testing::id;

class DialogPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from a shown modeless sample dialog, pumped once so its first paint is
    // done and NeedsPaint starts out false.
    ASSERT_TRUE(dialog_.CreateModeless());
    testing::Pump();
  }

  // Copies the pixels inside rect row by row into a new image of the rect's size. For example,
  // rect {2, 3, 5, 4} gives a 3 by 1 image of the pixels at x 2 to 4 of row 3.
  DialogImage Region(const DialogImage& image, const win::Rect& rect) {
    DialogImage out;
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
  // Pumping handles the typed byte and the paint it causes, so no paint is left pending.
  testing::Pump();
  EXPECT_FALSE(win::NeedsPaint(dialog_.Handle()));  // painted already
  // Changing a check box marks the window for a paint at once; only the next Pump clears the mark.
  dialog_.CheckDlgButton(id::kMusic, true);
  EXPECT_TRUE(win::NeedsPaint(dialog_.Handle()));
  testing::Pump();
  EXPECT_FALSE(win::NeedsPaint(dialog_.Handle()));

  // Without a native window there is nothing on screen to read back.
  if (win::GetNativeWindow(dialog_.Handle()) == nullptr) GTEST_SKIP() << "no video driver";
  const DialogImage shown = dialog_.ReadWindowPixels();
  const DialogImage drawn = dialog_.Snapshot();
  ASSERT_EQ(shown.width, drawn.width);
  ASSERT_EQ(shown.height, drawn.height);
  int different = 0;
  for (size_t i = 0; i < drawn.pixels.size(); ++i) {
    // Only the low 24 bits are compared, so a difference in the top byte between the read-back and
    // the canvas does not count.
    different += (shown.pixels[i] & 0xFFFFFF) != (drawn.pixels[i] & 0xFFFFFF) ? 1 : 0;
  }
  EXPECT_EQ(different, 0);
}

TEST_F(DialogPaintTest, PasswordPixelsDoNotDependOnTheText) {
  const win::Rect rect = dialog_.GetDlgItem(id::kPassword)->RectInParent();
  // The empty field is the baseline that a filled field must differ from.
  const DialogImage empty = Region(dialog_.Snapshot(), rect);
  dialog_.SetDlgItemText(id::kPassword, "abc");
  const DialogImage abc = Region(dialog_.Snapshot(), rect);
  // Both texts are three characters long: these bytes are kGa and kNa of the edit buffer tests
  // followed by W. Equal pixels therefore show that only the number of characters reaches the
  // screen.
  dialog_.SetDlgItemText(id::kPassword, "\xB0\xA1\xB3\xAA" "W");
  const DialogImage korean = Region(dialog_.Snapshot(), rect);
  EXPECT_EQ(abc.pixels, korean.pixels);
  EXPECT_NE(abc.pixels, empty.pixels);
  // The plain edit shows different texts differently.
  const win::Rect user = dialog_.GetDlgItem(id::kUser)->RectInParent();
  dialog_.SetDlgItemText(id::kUser, "abc");
  const DialogImage user_abc = Region(dialog_.Snapshot(), user);
  dialog_.SetDlgItemText(id::kUser, "xyz");
  // The plain edit has no mask, so two texts of equal length still draw differently.
  EXPECT_NE(Region(dialog_.Snapshot(), user).pixels, user_abc.pixels);
}

TEST_F(DialogPaintTest, KoreanTextIsDrawn) {
  // Without a loaded font, the dark-pixel share below would prove nothing.
  ASSERT_TRUE(dialog_.GetFont().Loaded());
  const win::Rect title = dialog_.GetDlgItem(id::kTitle)->RectInParent();
  // More than 2 percent of the title's pixels must be dark for its text to count as drawn.
  EXPECT_GT(testing::ShareOfDark(dialog_.Snapshot(), title), 0.02);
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
  // The test expects that moving the focus to the user edit selects its text; the selection-colour
  // check below depends on this.
  dialog_.GotoDlgCtrl(dialog_.GetDlgItem(id::kUser));
  testing::Pump();
  const DialogImage image = dialog_.Snapshot();
  // SaveSnapshot returns the path it wrote, which is empty when saving failed.
  const std::string path = testing::SaveSnapshot(image, "sample-dialog");
  ASSERT_FALSE(path.empty());
  // The background picture shows where no control is.
  EXPECT_EQ(image.At(2, 2), LoadBitmapResource(testing::kBackgroundId).PixelAt(2, 2));
  // The selected text of the focused edit.
  const win::Rect user = dialog_.GetDlgItem(id::kUser)->RectInParent();
  // More than a tenth of the user edit's pixels must be in the selection colour.
  EXPECT_GT(testing::ShareOfColor(image, user, colors::kSelection.rgb), 0.1);
}

// A report dialog with a caption, group boxes, read-only value fields, check
// boxes and a tall button with two lines of text.
TEST(ReportDialogTest, Screenshot) {
  // Positions and sizes in the rows below are in dialog units; the checks read pixel rectangles
  // back through RectInParent.
  DialogTemplate t;
  t.caption = "Report";
  t.font_face = "Gulim";
  t.font_points = 9;
  t.cx = 250;
  t.cy = 120;
  using K = ControlKind;
  const uint32_t kValue = ctl::kReadOnly;
  // Each row gives kind, id, a DluRect of x, y, width and height, text and styles; the static
  // labels use id 0 and are never looked up.
  t.controls = {
      {K::kGroupBox, 10, {4, 2, 150, 52}, "Memory"},
      {K::kStatic, 0, {10, 14, 60, 9}, "Total Phys. Mem"},
      {K::kEdit, 1001, {72, 12, 60, 12}, "", kValue},
      {K::kStatic, 0, {136, 14, 16, 9}, "Byte"},
      {K::kStatic, 0, {10, 30, 60, 9}, "Avail Phys. Mem"},
      {K::kEdit, 1002, {72, 28, 60, 12}, "", kValue},
      {K::kStatic, 0, {136, 30, 16, 9}, "Byte"},
      {K::kGroupBox, 11, {4, 58, 150, 58}, "Report"},
      {K::kEdit, 1016, {10, 70, 138, 40}, "", ctl::kMultiLine | ctl::kReadOnly | ctl::kVScroll},
      {K::kGroupBox, 12, {160, 2, 50, 52}, "Game Option"},
      {K::kCheckBox, 1019, {166, 14, 40, 10}, "BGM"},
      {K::kCheckBox, 1020, {166, 26, 40, 10}, "Sound"},
      {K::kCheckBox, 1021, {166, 38, 40, 10}, "Fog"},
      {K::kPushButton, 1017, {214, 6, 32, 70}, "Start\r\nGame", ctl::kDefaultButton},
      {K::kPushButton, 1018, {214, 80, 32, 16}, "Exit"},
      {K::kPushButton, 1022, {214, 100, 32, 16}, "Ignore", ctl::kDisabled},
  };
  Dialog dialog(t);
  ASSERT_TRUE(dialog.CreateModeless());
  // 2147483648 is one above the largest 32-bit signed int, so the field has to accept a value
  // outside that range.
  dialog.SetDlgItemInt(1001, 2147483648LL);
  dialog.SetDlgItemInt(1002, 1073741824LL);
  dialog.SetDlgItemText(1016,
                        "\xC3\xD6\xBC\xD2 \xBB\xE7\xBE\xE7\xC0\xBB \xB8\xB8\xC1\xB7\xC7\xD5\xB4\xCF\xB4\xD9. "
                        "The machine meets every requirement of the game; start it with the button at the right.");
  dialog.CheckDlgButton(1019, true);
  dialog.CheckDlgButton(1021, true);
  testing::Pump();
  const DialogImage image = dialog.Snapshot();
  ASSERT_FALSE(testing::SaveSnapshot(image, "report-dialog").empty());
  // The tall button shows two lines: dark text in its upper and lower half.
  const win::Rect start = dialog.GetDlgItem(1017)->RectInParent();
  // This is the button's middle row; each band checked below is one font height tall, one just
  // above it and one just below.
  const int middle = (start.top + start.bottom) / 2;
  const int line = dialog.GetFont().Height();
  // The band is inset 3 pixels from each side so the button's border does not count as dark text.
  EXPECT_GT(testing::ShareOfDark(image, win::Rect{start.left + 3, middle - line, start.right - 3, middle}), 0.02);
  EXPECT_GT(testing::ShareOfDark(image, win::Rect{start.left + 3, middle, start.right - 3, middle + line}), 0.02);
  // The disabled button's text is gray, not dark.
  const win::Rect ignore = dialog.GetDlgItem(1022)->RectInParent();
  // Exactly zero dark pixels are allowed inside the disabled button's border, so its text must be
  // drawn in a lighter colour.
  EXPECT_EQ(testing::ShareOfDark(image, win::Rect{ignore.left + 3, ignore.top + 3, ignore.right - 3, ignore.bottom - 3}),
            0.0);
}

TEST(BuildTimePicturesTest, ThePictureListIsBuiltIntoTheProgram) {
  const struct {
    ResourceId id;
    int width;
    int height;
  } kPictures[] = {{"connectu", 84, 40}, {"CONNECTD", 84, 40}, {"ExitX", 16, 16}, {testing::kBackgroundId, 480, 320}};
  for (const auto& picture : kPictures) {
    SCOPED_TRACE(picture.id.Key());
    const DialogBitmap bitmap = LoadBitmapResource(picture.id);
    ASSERT_TRUE(bitmap.Valid());
    EXPECT_EQ(bitmap.Width(), picture.width);
    EXPECT_EQ(bitmap.Height(), picture.height);
  }
  // The top byte of a pixel is its alpha, so a fully opaque pixel of the known colour carries 0xFF
  // there.
  EXPECT_EQ(LoadBitmapResource("CONNECTU").PixelAt(40, 5), 0xFF000000u | testing::kConnectUpColor);
  // The icon's corners are transparent, its middle is not.
  const DialogBitmap icon = LoadBitmapResource(testing::kIconId);
  // Shifting right by 24 leaves only the alpha byte: 0 at the transparent corner, 0xFF in the
  // body.
  EXPECT_EQ(icon.PixelAt(0, 0) >> 24, 0u);
  EXPECT_EQ(icon.PixelAt(16, 3) >> 24, 0xFFu);
  // An unknown name and an unknown number both give an invalid bitmap.
  EXPECT_FALSE(LoadBitmapResource("NOSUCHU").Valid());
  EXPECT_FALSE(LoadBitmapResource(999).Valid());
}

TEST(BuildTimePicturesTest, BrokenBitmapBytesGiveAnInvalidBitmap) {
  const uint8_t not_a_bmp[] = {'B', 'M', 1, 2, 3};
  AddBitmapResource("BROKEN", not_a_bmp, sizeof not_a_bmp);
  EXPECT_FALSE(LoadBitmapResource("BROKEN").Valid());
  EXPECT_FALSE(DialogBitmap::FromBmpBytes(nullptr, 0).Valid());
  EXPECT_FALSE(DialogBitmap::FromBmpFile("no/such/file.bmp").Valid());
  // A 2 by 2 picture needs 4 pixels, so giving 3 makes it invalid.
  EXPECT_FALSE(DialogBitmap::FromPixels(2, 2, {1, 2, 3}).Valid());
}

TEST(PictureControlTest, PictureTakesTheSizeOfItsBitmapAndBlendsIt) {
  DialogTemplate t;
  t.cx = 60;
  t.cy = 40;
  // The template gives a 1 by 1 rect, which the picture control replaces with its bitmap's size;
  // the row's last field names the bitmap.
  t.controls = {{ControlKind::kPicture, 50, {4, 4, 1, 1}, "", 0, 0, testing::kIconId}};
  Dialog dialog(t);
  ASSERT_TRUE(dialog.CreateModeless());
  const auto* picture = dialog.GetDlgItemAs<Picture>(50);
  ASSERT_NE(picture, nullptr);
  const win::Rect rect = picture->RectInParent();
  EXPECT_EQ(rect.Width(), 32);
  EXPECT_EQ(rect.Height(), 32);
  const DialogImage image = dialog.Snapshot();
  // The icon's transparent corner lets the dialog's face colour show through, while the pixel in
  // its middle covers it.
  EXPECT_EQ(image.At(rect.left, rect.top) & 0xFFFFFF, colors::kFace.rgb);  // transparent corner
  EXPECT_NE(image.At(rect.left + 16, rect.top + 3) & 0xFFFFFF, colors::kFace.rgb);
}

}  // namespace
}  // namespace plat::app
