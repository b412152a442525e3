// The picture list the build-time picture generator reads: what it takes and
// the clear errors for what it does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_list.h"

namespace resgen {
namespace {

// One line per picture: id, width, height, style, one or two hex colours and an optional quoted
// label. The input mixes a comment, a blank line, a CRLF ending and leading spaces, yet all three
// pictures come out in order, and the last label's UTF-8 bytes pass through unchanged.
TEST(PictureListTest, ReadsEveryStyleWithLabelsAndComments) {
  std::vector<PictureDesc> pictures;
  std::string error;
  ASSERT_TRUE(ParsePictureList("# comment\n\nCONNECTU 68 40 button 2E7D32 \"Log in\"\r\n"
                                "132 286 149 gradient F2F5FA CAD6E6\n"
                                "  128 32 32 icon 2E5C8A \"\xEA\xB0\x80\"\n",
                                &pictures, &error))
      << error;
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

TEST(PictureListTest, RefusesMalformedLinesNamingThem) {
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
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    std::vector<PictureDesc> pictures;
    std::string error;
    // A fresh vector and error string for each case, so no earlier message can satisfy the finds.
    EXPECT_FALSE(ParsePictureList(std::string("B 1 1 fill 000000\n") + c.line, &pictures, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace resgen
