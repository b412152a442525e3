/*
 * Checks CommandLine::Parse against a table of command texts, each run under its own trace name.
 * Any non-empty text sets bMode. The billing number is taken only when the third word is a whole
 * number that fits in 32 bits; in every other case bHasNumber stays false and nNumber is 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommandLine.h"

namespace {

struct Case {
  const char* name;
  std::string text;
  bool mode;
  bool hasNumber;
  int number;
};

TEST(CommandLineTest, ReadsTheBillingIdOnlyWhenItIsAWholeNumber) {
  // Words of 200000 characters check that word length does not limit parsing: the 42 after two of
  // them is still read.
  const std::string longWord(200000, 'u');
  const Case cases[] = {
      {"none", "", false, false, 0},
      {"normal", "player1 x 12345", true, true, 12345},
      {"extra blanks", "  player1   x   -7  ", true, true, -7},
      {"over-long words", longWord + " " + longWord + " 42", true, true, 42},
      {"non-numeric", "player1 x abc", true, false, 0},
      {"number with a tail", "player1 x 12abc", true, false, 0},
      {"too large for 32 bits", "player1 x 4294967296", true, false, 0},
      {"missing number", "player1 x", true, false, 0},
      {"one word", "player1", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLine line = CommandLine::Parse(c.text);
    EXPECT_EQ(line.bMode, c.mode);
    EXPECT_EQ(line.bHasNumber, c.hasNumber);
    EXPECT_EQ(line.nNumber, c.number);
  }
}

}  // namespace
