// The picture list the build-time picture generator reads: what it takes and
// the clear errors for what it does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_list.h"

namespace resgen {
namespace {

// Comment lines starting with '#', blank lines, a CRLF ending and leading spaces are all accepted.
// An id may be letters or digits, and a quoted label keeps its UTF-8 bytes exactly as written.
TEST(PictureListTest, ReadsEveryStyleWithLabelsAndComments) {
  std::vector<PictureDesc> pictures;
  std::string error;
  ASSERT_TRUE(ParsePictureList("# comment\n\nCONNECTU 68 40 button 2E7D32 \"Log in\"\r\n"
                                "132 286 149 gradient F2F5FA CAD6E6\n"
                                "  128 32 32 icon 2E5C8A \"\xEA\xB0\x80\"\n",
                                &pictures, &error))
      << error;
  // The comment and the blank line add no entries, so the three described lines give exactly three
  // pictures, in file order.
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].id, "CONNECTU");
  EXPECT_EQ(pictures[0].width, 68);
  EXPECT_EQ(pictures[0].style, Style::kButton);
  EXPECT_EQ(pictures[0].color, 0x2E7D32u);
  EXPECT_EQ(pictures[0].label_utf8, "Log in");
  EXPECT_EQ(pictures[1].style, Style::kGradient);
  EXPECT_EQ(pictures[1].second_color, 0xCAD6E6u);
  EXPECT_EQ(pictures[2].label_utf8, "\xEA\xB0\x80");
}

TEST(PictureListTest, PlacedLabelsFollowTheCentredOne) {
  std::vector<PictureDesc> pictures;
  std::string error;
  // A bare quoted string is the centred label. Each "text"@x,y after it is a placed label, kept in
  // the order written, so "PW"@20,73 lands at index 1 with x 20 and y 73.
  ASSERT_TRUE(ParsePictureList("132 287 150 gradient F2F5FA CAD6E6 \"Title\" \"ID\"@20,44 \"PW\"@20,73\n"
                                "133 10 10 fill FFFFFF \"x y\"@0,0\n",
                                &pictures, &error))
      << error;
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].label_utf8, "Title");
  ASSERT_EQ(pictures[0].placed_labels.size(), 2u);
  EXPECT_EQ(pictures[0].placed_labels[1].text_utf8, "PW");
  EXPECT_EQ(pictures[0].placed_labels[1].x, 20);
  EXPECT_EQ(pictures[0].placed_labels[1].y, 73);
  // With only a placed label, the centred label stays empty, and the space inside "x y" stays part
  // of the text.
  EXPECT_TRUE(pictures[1].label_utf8.empty());
  EXPECT_EQ(pictures[1].placed_labels[0].text_utf8, "x y");
}

TEST(PictureListTest, RefusesMalformedLinesNamingThem) {
  // Each case pairs a bad line with a phrase its error must contain. The size check refuses zero,
  // a non-number and 5000 alike. A label with one coordinate, a negative coordinate or anything
  // after it draws "labels come last".
  const struct {
    const char* line;
    const char* problem;
  } kCases[] = {
      {"A 10 10 fill", "expected"},
      {"A 0 10 fill FFFFFF", "width and height"},
      {"A 10 5000 fill FFFFFF", "width and height"},
      {"A 10 x fill FFFFFF", "width and height"},
      {"A 10 10 sparkle FFFFFF", "unknown style"},
      {"A 10 10 fill FFF", "six hex digits"},
      {"A 10 10 fill GGGGGG", "six hex digits"},
      {"A 10 10 gradient FFFFFF", "two colours"},
      {"A 10 10 fill FFFFFF \"open", "double-quoted"},
      {"A 10 10 fill \"x\" FFFFFF", "double-quoted"},
      {"A 10 10 fill FFFFFF 000000 111111", "expected"},
      {"A 10 10 fill FFFFFF \"x\"@1", "labels come last"},
      {"A 10 10 fill FFFFFF \"x\"@1,-2", "labels come last"},
      {"A 10 10 fill FFFFFF \"x\"@1,2 000000", "labels come last"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    std::vector<PictureDesc> pictures;
    std::string error;
    EXPECT_FALSE(ParsePictureList(std::string("B 1 1 fill 000000\n") + c.line, &pictures, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace resgen
