// Texts of the data are filled, never used as printf formats: values land
// at their conversions whatever the letter, a conversion with no value left
// shows nothing, and anything the filler does not know (%n, %*d, widths too
// long to be meant) stays as text and takes no value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/MessageFields.h"

namespace {

TEST(MessageFieldsTest, ValuesLandAtTheirConversionsAndNothingElseIsRead) {
  const struct {
    const char* text;
    std::vector<FieldValue> values;
    const char* filled;
  } kCases[] = {
      {"%s hits %s for %d damage.", {"Mirelle", "Grey Wolf", 12u}, "Mirelle hits Grey Wolf for 12 damage."},
      {"%s(%dGold)", {"Fire Bolt", 1500u}, "Fire Bolt(1500Gold)"},
      {"100%% sure", {}, "100% sure"},
      {"%s and %s", {"one"}, "one and "},
      {"%d", {7u, "extra", 9u}, "7"},
      {"%s", {42u}, "42"},
      {"%d", {"text"}, "text"},
      {"[%5d|%-4s|%03d|%.2s]", {42u, "ab", 7u, "xyz"}, "[   42|ab  |007|xy]"},
      {"%x %X %c %u", {255u, 255u, 65u, 3u}, "ff FF A 3"},
      {"%.1f", {2.25f}, "2.2"},
      {"%ld %lu %hd", {1u, 2u, 3u}, "1 2 3"},
      {"%n%s", {"x"}, "%nx"},
      {"%*d|%s", {"a"}, "%*d|a"},
      {"%12345d|%s", {"a"}, "%12345d|a"},
      {"ends with %", {1u}, "ends with %"},
      {"\xB8\xB6\xB9\xFD(%d)", {3u}, "\xB8\xB6\xB9\xFD(3)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FillFields(c.text, c.values), c.filled) << c.text;
}

}  // namespace
