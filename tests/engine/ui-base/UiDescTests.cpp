// The description writers: what they write is what the engine reads.
#include <gtest/gtest.h>

#include "Kernel.h"
#include "PsrIni.h"
#include "UiDescWriters.h"
#include "UiTestSupport.h"

namespace {

class UiDescTest : public KernelTestDir {};

TEST_F(UiDescTest, TheCursorDescriptionListsEachPictureWithItsHotSpot) {
  ASSERT_TRUE(Kernel::Init(nullptr));
  // Two cursors are written, and section Cursor_1 must hold the second one, {31, 0, B}. This shows
  // the sections count from zero, so Cursor_2 must not exist.
  std::vector<uidesc::CursorEntry> cursors = {{3, 4, "/Rc/Cursor/A.tga"}, {31, 0, "/Rc/Cursor/B.tga"}};
  // The description is written scrambled and read back through PsrIni, so the writer and the
  // engine's reader are checked together.
  ui_test::WriteBytes("/Cursor.ini", uidesc::Scrambled(uidesc::CursorDescIni(cursors)));
  PsrIni ini;
  ASSERT_TRUE(ini.Load("/Cursor.ini"));
  int x = 0, y = 0;
  std::string picture;
  ASSERT_TRUE(ini.GetValueInt(x, "Cursor_1", "HotSpotX"));
  ASSERT_TRUE(ini.GetValueInt(y, "Cursor_1", "HotSpotY"));
  ASSERT_TRUE(ini.GetValueString(picture, "Cursor_1", "TGA0"));
  EXPECT_EQ(x, 31);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(picture, "/Rc/Cursor/B.tga");
  EXPECT_FALSE(ini.GetValueInt(x, "Cursor_2", "HotSpotX"));
  Kernel::Uninit();
}

TEST(UiDescPictures, CursorShapesAreOpaqueAtTheirHotSpotsAndOutlined) {
  // Every shape must have a non-zero alpha at its hot spot, at least one opaque black outline
  // pixel, and at least one fully transparent pixel.
  for (int n = 0; n < uidesc::kShapeCount; ++n) {
    const auto shape = static_cast<uidesc::Shape>(n);
    const imagewrite::Bitmap picture = uidesc::CursorPicture(shape, 0xFF00FF00);
    ASSERT_EQ(picture.width, uidesc::kCursorExtent);
    ASSERT_EQ(picture.height, uidesc::kCursorExtent);
    int x = 0, y = 0;
    uidesc::HotSpotOf(shape, &x, &y);
    EXPECT_NE(picture.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) >> 24, 0u) << n;
    size_t outline = 0, transparent = 0;
    for (uint32_t c : picture.argb) {
      outline += c == 0xFF000000u;
      transparent += (c >> 24) == 0;
    }
    EXPECT_GT(outline, 0u) << n;
    EXPECT_GT(transparent, 0u) << n;
  }
  imagewrite::Bitmap bitmap;
  // Picture rejects an unknown kind and a zero width.
  EXPECT_FALSE(uidesc::Picture("unknown", 8, 8, &bitmap));
  EXPECT_FALSE(uidesc::Picture("bar", 0, 8, &bitmap));
}

}  // namespace
