// The string list and the two text-keyed tables.
#include <gtest/gtest.h>

#include <string>

#include "StrTables.h"

namespace {

// Get fails both on index 0 of an empty list and on index 2 of a two-entry list, and it leaves the
// out text as it was, so callers must check the result before using it.
TEST(StrVec, GetAnswersFalseAtAndPastTheEndAndLeavesTheOutTextAlone) {
  StrVec list;
  std::string out = "unchanged";
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_FALSE(list.Get(0, out));
  list.Add("a");
  list.Add("a");  // duplicates stay
  EXPECT_EQ(list.Size(), 2u);
  EXPECT_FALSE(list.Get(2, out));
  EXPECT_EQ(out, "unchanged");
  EXPECT_TRUE(list.Get(1, out));
  EXPECT_EQ(out, "a");
  list.Reset();
  EXPECT_EQ(list.Size(), 0u);
}

TEST(StrVec, AssignmentLeavesExactlyTheSourceEntries) {
  StrVec source;
  source.Add("x");
  source.Add("y");
  StrVec target;
  for (const char* text : {"1", "2", "3"}) target.Add(text);
  // Assignment replaces the target's three entries rather than adding to them, and the later Add
  // on the source does not reach the copy.
  target = source;
  source.Add("z");  // the copy is its own
  ASSERT_EQ(target.Size(), 2u);
  std::string out;
  target.Get(0, out);
  EXPECT_EQ(out, "x");
  target.Get(1, out);
  EXPECT_EQ(out, "y");
}

// Keys are case sensitive. A second Add with the same key replaces the value and still returns
// true. Find returns a non-null empty string for an empty value and null for a missing key.
TEST(Str2Str, KeepsOneEntryPerKeyAndTellsEmptyFromMissing) {
  Str2Str table;
  EXPECT_TRUE(table.Add("Stand", "first"));
  EXPECT_TRUE(table.Add("Stand", "second"));
  EXPECT_TRUE(table.Add("stand", ""));
  EXPECT_EQ(table.m_Map.size(), 2u);
  EXPECT_STREQ(table.Find("Stand"), "second");
  ASSERT_NE(table.Find("stand"), nullptr);
  EXPECT_STREQ(table.Find("stand"), "");
  EXPECT_EQ(table.Find("STAND"), nullptr);

  // The copy owns its entries: after the original is destroyed the copy still finds "second".
  Str2Str copy = table;
  table.Destroy();
  EXPECT_EQ(table.Find("Stand"), nullptr);
  EXPECT_STREQ(copy.Find("Stand"), "second");
  copy.RemoveAll();
  EXPECT_TRUE(copy.m_Map.empty());
}

// Find returns 0 for a missing key, so a stored 0 cannot be told apart from an absent key.
TEST(Str2Int, KeepsOneEntryPerKeyAndAnswersZeroForMissingKeys) {
  Str2Int table;
  EXPECT_TRUE(table.Add("a", 1));
  EXPECT_TRUE(table.Add("a", -7));
  EXPECT_EQ(table.Find("a"), -7);
  EXPECT_EQ(table.Find("A"), 0);
  EXPECT_EQ(table.m_Map.size(), 1u);
  table.Destroy();
  EXPECT_EQ(table.Find("a"), 0);
}

}  // namespace
