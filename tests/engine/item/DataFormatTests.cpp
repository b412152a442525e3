// The checked formatter for format texts from data: conversions that fit
// their arguments are printed as printf would, the others are left out
// with a warning, and the result never exceeds its bound.
#include <gtest/gtest.h>

#include <string>

#include "ConfigTestSupport.h"
#include "DataFormat.h"

namespace {

using Tolm::FormatArg;

struct Case {
  const char* name;
  const char* format;
  std::vector<FormatArg> args;
  std::string want;
  unsigned bad;
};

class DataFormatTest : public EngineTest {};

// Each row runs with the default bound kDataFormatLimit. In "mismatch uses up its argument", %d
// rejects the first "sword" but still consumes it, so %s takes the second one and the output is "
// sword". In "absurd width", the whole %999999999d is dropped, so only "!" remains.
TEST_F(DataFormatTest, ConversionsAreCheckedAgainstTheirArguments) {
  const std::string word = "sword";
  const Case cases[] = {
      {"plain text", "no conversion", {}, "no conversion", 0},
      {"matching", "%s has %d (%u) %x", {word, -3, 7u, 255}, "sword has -3 (7) ff", 0},
      {"flags width precision", "[%-6s|%05d|%.2f|%3.1s]", {word, 42, 1.5, word}, "[sword |00042|1.50|  s]", 0},
      {"length modifiers ignored", "%ld %hhu %lld", {5, 6u, 7}, "5 6 7", 0},
      {"percent", "100%% sure", {}, "100% sure", 0},
      {"negative hex as int", "%X", {-1}, "FFFFFFFF", 0},
      {"text for a number", "a%db", {word}, "ab", 1},
      {"number for a text", "a%sb", {12}, "ab", 1},
      {"real for an integer", "%d", {2.5}, "", 1},
      {"missing argument", "%s and %s", {word}, "sword and ", 1},
      {"write conversion", "x%ny", {0}, "xy", 1},
      {"pointer conversion", "x%py", {word}, "xy", 1},
      {"star width", "%*d", {3, 4}, "", 1},
      {"absurd width", "%999999999d!", {1}, "!", 1},
      {"dangling percent", "end%", {}, "end", 1},
      {"mismatch uses up its argument", "%d %s", {word, word}, " sword", 1},
      {"extra arguments are fine", "%d", {1, 2, 3}, "1", 0},
  };
  // A fresh counter per row, so each row's reported total is just the count of conversions
  // FormatData rejected for that row.
  for (const Case& c : cases) {
    unsigned bad = 0;
    EXPECT_EQ(Tolm::FormatData(c.format, c.args, Tolm::kDataFormatLimit, &bad), c.want) << c.name;
    EXPECT_EQ(bad, c.bad) << c.name;
  }
}

// "%n%n%s" with two arguments has three bad conversions: each %n is refused and uses up one
// argument, which leaves %s with none. The test wants a single message that quotes the format and
// gives the count 3, not one message per conversion.
TEST_F(DataFormatTest, AMismatchIsReportedOnceWithTheFormat) {
  MarkErrors();
  Tolm::FormatData("%n%n%s", {1, 2});
  const auto errors = NewErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("%n%n%s"), std::string::npos);
  EXPECT_NE(errors[0].find("3 conversion"), std::string::npos);
}

TEST_F(DataFormatTest, TheResultIsBoundedWithoutSplittingADoubleByteCharacter) {
  const std::string wide(300, 'w');
  // Five 300-byte arguments make 1500 bytes. The result must come out exactly at kDataFormatLimit,
  // so the limit is below 1500 and the output is cut.
  EXPECT_EQ(Tolm::FormatData("%s%s%s%s%s", {wide, wide, wide, wide, wide}).size(), Tolm::kDataFormatLimit);
  // A bound of 10 cuts the 256-wide padded field to its first ten characters, all spaces, instead
  // of refusing the conversion.
  EXPECT_EQ(Tolm::FormatData("%256d", {1}, 10), std::string(10, ' '));
  // "a" then two CP949 characters: a bound of 4 keeps "a" and the first one.
  const std::string hangul = "a\xB0\xA1\xB0\xA1";
  EXPECT_EQ(Tolm::FormatData("%s", {hangul}, 4), "a\xB0\xA1");
  // A null format gives an empty result rather than failing, even with arguments present.
  EXPECT_EQ(Tolm::FormatData(nullptr, {1}), "");
}

}  // namespace
