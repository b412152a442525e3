// Dialog units and the dialog font: the classic conversion rule, a face that
// covers Korean, text measuring and wrapping.
#include <gtest/gtest.h>

#include <string>

#include "dialog_test_support.h"
#include "platform/app/dialog_units.h"
#include "platform/app/font.h"

namespace plat::app {
namespace {

TEST(DialogUnitsTest, ClassicRuleWithRounding) {
  const BaseUnits units{6, 13};
  // x * 6 / 4 and y * 13 / 8, each value on its own, halves rounded up.
  EXPECT_EQ(units.ToPixels(DluRect{60, 27, 70, 12}), (win::Rect{90, 44, 195, 64}));
  EXPECT_EQ(units.ToPixelsX(1), 2);   // 1.5
  EXPECT_EQ(units.ToPixelsY(1), 2);   // 1.625
  EXPECT_EQ(units.ToPixelsY(4), 7);   // 6.5
  EXPECT_EQ(units.ToPixelsX(-1), -2);
  EXPECT_EQ(units.ToPixelsX(0), 0);
}

TEST(DialogUnitsTest, BaseUnitsComeFromTheDialogFont) {
  const Font& font = Font::Get("MS Sans Serif", 8);
  ASSERT_TRUE(font.Loaded()) << "no face covering Korean; run scripts/setup";
  const BaseUnits units = BaseUnits::Of(font);
  EXPECT_EQ(units.y, font.Height());
  EXPECT_EQ(units.x, (font.TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2);
  // An 8-point dialog font is a small one.
  EXPECT_GE(units.x, 4);
  EXPECT_LE(units.x, 9);
  EXPECT_GE(units.y, 10);
  EXPECT_LE(units.y, 18);
  // A larger size gives larger units; the same request gives the same font.
  EXPECT_GT(BaseUnits::Of(Font::Get("Gulim", 12)).y, units.y);
  EXPECT_EQ(&Font::Get("MS Sans Serif", 8), &font);
}

TEST(DialogUnitsTest, KoreanTextIsMeasuredAndWrappedByCharacter) {
  const Font& font = Font::Get("Gulim", 9);
  ASSERT_TRUE(font.Loaded());
  const std::string ga = "\xB0\xA1";
  const int one = font.TextWidth(ga);
  EXPECT_GT(one, 0);
  EXPECT_GT(font.TextWidth(ga + ga + ga), 2 * one);
  // Three characters into a width of two: never a half character.
  const std::vector<std::string> lines = font.WrapLines(ga + ga + ga, font.TextWidth(ga + ga));
  EXPECT_EQ(lines, (std::vector<std::string>{ga + ga, ga}));
}

// A named face covering Korean is kept; a Latin-only one gives way to one
// that covers it, else Korean text would be drawn as nothing.
TEST(DialogUnitsTest, TheNamedFaceIsKeptOnlyWhereItCoversKorean) {
  const Font& nanum = Font::Get("NanumGothic", 10);
  ASSERT_TRUE(nanum.Loaded());
  EXPECT_NE(nanum.FileName().find("NanumGothic"), std::string::npos) << nanum.FileName();
  const Font& latin_only = Font::Get("DejaVu Sans", 10);
  ASSERT_TRUE(latin_only.Loaded());
  EXPECT_EQ(latin_only.FileName().find("DejaVu"), std::string::npos) << latin_only.FileName();
}

TEST(DialogUnitsTest, WrappingBreaksAtBlanksAndLineBreaks) {
  const Font& font = Font::Get("Gulim", 9);
  const int width = font.TextWidth("alpha beta");
  EXPECT_EQ(font.WrapLines("alpha beta gamma", width), (std::vector<std::string>{"alpha beta", "gamma"}));
  EXPECT_EQ(font.WrapLines("one\r\ntwo\nthree", 1000), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(font.WrapLines("", 100), (std::vector<std::string>{""}));
  // A word wider than the line is cut between characters, never lost.
  const std::vector<std::string> cut = font.WrapLines("abcdefghij", font.TextWidth("abc"));
  std::string joined;
  for (const std::string& line : cut) joined += line;
  EXPECT_EQ(joined, "abcdefghij");
  EXPECT_GT(cut.size(), 2u);
}

TEST(DialogUnitsTest, DialogLaysOutItsControlsInDialogUnits) {
  testing::SampleDialog dialog;
  ASSERT_TRUE(dialog.CreateModeless());
  const BaseUnits& units = dialog.Units();
  EXPECT_EQ(dialog.GetClientRect(), (win::Rect{0, 0, units.ToPixelsX(232), units.ToPixelsY(152)}));
  const Control* user = dialog.GetDlgItem(testing::id::kUser);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->RectInParent(), units.ToPixels(DluRect{55, 25, 92, 12}));
  // A bitmap button takes the size of its up picture.
  const Control* connect = dialog.GetDlgItem(testing::id::kConnect);
  ASSERT_NE(connect, nullptr);
  EXPECT_EQ(connect->RectInParent().Width(), 84);
  EXPECT_EQ(connect->RectInParent().Height(), 40);
}

}  // namespace
}  // namespace plat::app
