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
#include "platform/win/native.h"

namespace plat::app {
namespace {

using testing::SampleDialog;
namespace id = testing::id;

// Each test gets a fresh SampleDialog shown modeless, and SetUp pumps the queue once so no paint
// is pending when a test starts; the first NeedsPaint check below relies on that.
class DialogPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog_.CreateModeless());
    testing::Pump();
  }

  // Copies the pixels of `rect` row by row, top to bottom and left to right, so two regions of the
  // same rect compare pixel for pixel; a rect from (10,5) to (14,7) gives a 4x2 image of 8 pixels.
  // There is no clipping, so the rect is taken as lying inside the image.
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
  // Checking the box from code, not through injected input, leaves a paint pending until the next
  // pump.
  dialog_.CheckDlgButton(id::kMusic, true);
  EXPECT_TRUE(win::NeedsPaint(dialog_.Handle()));
  testing::Pump();
  EXPECT_FALSE(win::NeedsPaint(dialog_.Handle()));

  // The comparison with the real window needs a native window; without one, the repaint checks
  // above have still run.
  if (win::GetNativeWindow(dialog_.Handle()) == nullptr) GTEST_SKIP() << "no video driver";
  const Image shown = dialog_.ReadWindowPixels();
  const Image drawn = dialog_.Snapshot();
  ASSERT_EQ(shown.width, drawn.width);
  ASSERT_EQ(shown.height, drawn.height);
  int different = 0;
  for (size_t i = 0; i < drawn.pixels.size(); ++i) {
    // Only the low 24 colour bits are compared, so a differing alpha byte between the window
    // read-back and the canvas does not count.
    different += (shown.pixels[i] & 0xFFFFFF) != (drawn.pixels[i] & 0xFFFFFF) ? 1 : 0;
  }
  EXPECT_EQ(different, 0);
}

// Two different password texts must give identical pixels, and either must differ from the empty
// edit; the user edit is the control case, showing that the snapshot does react to text.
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

// Counts pixels in the title's rectangle whose channel average is below 100; more than 30 means
// dark text was drawn there.
TEST_F(DialogPaintTest, KoreanTextIsDrawn) {
  ASSERT_TRUE(dialog_.GetFont().Loaded());
  const win::Rect title = dialog_.GetDlgItem(id::kTitle)->RectInParent();
  const Image image = dialog_.Snapshot();
  int dark = 0;
  for (int y = title.top; y < title.bottom; ++y) {
    for (int x = title.left; x < title.right; ++x) {
      const uint32_t p = image.At(x, y);
      // Red, green and blue are the bytes at shifts 16, 8 and 0; 0x303030 averages 48 and counts
      // as dark.
      const int luminance = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
      dark += luminance < 100 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 30);
}

// The saved screenshot is for a person to look at; the assertions only check the background corner
// and the selection colour.
TEST_F(DialogPaintTest, SampleDialogScreenshot) {
  dialog_.SetDlgItemText(id::kUser, "player01");
  dialog_.SetDlgItemText(id::kPassword, "hunter2");
  dialog_.SetDlgItemText(id::kNumber, "11215");
  dialog_.CheckDlgButton(id::kMusic, true);
  // "Your system meets every requirement." then more lines to scroll.
  dialog_.SetDlgItemText(id::kReport,
                         "\xBB\xE7\xBE\xE7 \xBA\xB8\xB0\xED\xBC\xAD: OK\r\n"
                         "CPU 2400 MHz, 2048 MB\r\nDirect3D: Supported\r\nDriver 4.11\r\nFog: on");
  // The test expects the user edit's text to be selected once it has the focus, which the
  // selection-colour share below measures.
  dialog_.GotoDlgCtrl(dialog_.GetDlgItem(id::kUser));
  testing::Pump();
  const Image image = dialog_.Snapshot();
  const std::string path = testing::SaveSnapshot(image, "sample-dialog");
  ASSERT_FALSE(path.empty());
  // The background picture shows where no control is.
  EXPECT_EQ(image.At(2, 2), LoadBitmapResource(testing::kBackgroundId).PixelAt(2, 2));
  // The selected text of the focused edit.
  const win::Rect user = dialog_.GetDlgItem(id::kUser)->RectInParent();
  EXPECT_GT(testing::ShareOfColor(image, user, colors::kSelection.rgb), 0.1);
}

// Each build-time picture must load at its listed size; "connectu" is listed, yet "CONNECTU" is
// loaded below as well, so names are expected to match regardless of case.
TEST(BuildTimePicturesTest, ThePictureListIsBuiltIntoTheProgram) {
  const struct {
    ResourceId id;
    int width;
    int height;
  } kPictures[] = {{"connectu", 84, 40}, {"CONNECTD", 84, 40}, {"ExitX", 16, 16}, {testing::kBackgroundId, 480, 320}};
  for (const auto& picture : kPictures) {
    SCOPED_TRACE(picture.id.Key());
    const Bitmap bitmap = LoadBitmapResource(picture.id);
    ASSERT_TRUE(bitmap.Valid());
    EXPECT_EQ(bitmap.Width(), picture.width);
    EXPECT_EQ(bitmap.Height(), picture.height);
  }
  // The alpha byte is forced to 0xFF before the comparison, so the button is expected to be opaque
  // at that point.
  EXPECT_EQ(LoadBitmapResource("CONNECTU").PixelAt(40, 5), 0xFF000000u | testing::kConnectUpColor);
  // The icon's corners are transparent, its middle is not.
  const Bitmap icon = LoadBitmapResource(testing::kIconId);
  EXPECT_EQ(icon.PixelAt(0, 0) >> 24, 0u);
  EXPECT_EQ(icon.PixelAt(16, 3) >> 24, 0xFFu);
  // An unknown name and an unknown numeric id both give an invalid bitmap rather than an error.
  EXPECT_FALSE(LoadBitmapResource("NOSUCHU").Valid());
  EXPECT_FALSE(LoadBitmapResource(999).Valid());
}

// Every way of building a Bitmap reports failure through Valid(): a truncated BMP, null bytes, a
// missing file, and a pixel list shorter than width*height (3 values for 2x2).
TEST(BuildTimePicturesTest, BrokenBitmapBytesGiveAnInvalidBitmap) {
  const uint8_t not_a_bmp[] = {'B', 'M', 1, 2, 3};
  // The broken bytes are registered at run time under a name of their own, apart from the
  // build-time list.
  AddBitmapResource("BROKEN", not_a_bmp, sizeof not_a_bmp);
  EXPECT_FALSE(LoadBitmapResource("BROKEN").Valid());
  EXPECT_FALSE(Bitmap::FromBmpBytes(nullptr, 0).Valid());
  EXPECT_FALSE(Bitmap::FromBmpFile("no/such/file.bmp").Valid());
  EXPECT_FALSE(Bitmap::FromPixels(2, 2, {1, 2, 3}).Valid());
}

// The template asks for a 1x1 picture, yet the control takes its bitmap's 32x32 size. The snapshot
// then shows the face colour through the icon's transparent corner and another colour at its
// opaque point (16,3), the same points whose alpha BuildTimePicturesTest checks.
TEST(PictureControlTest, PictureTakesTheSizeOfItsBitmapAndBlendsIt) {
  DialogTemplate t;
  t.cx = 60;
  t.cy = 40;
  t.controls = {{ControlKind::kPicture, 50, {4, 4, 1, 1}, "", 0, 0, testing::kIconId}};
  Dialog dialog(t);
  ASSERT_TRUE(dialog.CreateModeless());
  const auto* picture = dialog.GetDlgItemAs<Picture>(50);
  ASSERT_NE(picture, nullptr);
  const win::Rect rect = picture->RectInParent();
  EXPECT_EQ(rect.Width(), 32);
  EXPECT_EQ(rect.Height(), 32);
  const Image image = dialog.Snapshot();
  EXPECT_EQ(image.At(rect.left, rect.top) & 0xFFFFFF, colors::kFace.rgb);  // transparent corner
  EXPECT_NE(image.At(rect.left + 16, rect.top + 3) & 0xFFFFFF, colors::kFace.rgb);
}

}  // namespace
}  // namespace plat::app
