// The engine's helper functions: formatting, engine paths, numbers from text,
// random integers, the polar angle and the point test.
#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "NumHelpers.h"
#include "StrHelpers.h"
#include "platform/sys/random.h"

namespace {

TEST(FormatHelpers, StrSharesOneBufferThatNeverOverflows) {
  // _STR returns a pointer into one buffer that every call shares, so the second call overwrites
  // what the first pointer shows.
  char* first = Tolm::_STR("%s %d", "first", 1);
  EXPECT_STREQ(first, "first 1");
  char* second = Tolm::_STR("second %u", 2u);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "second 2");

  const std::string long_text(1000, 'L');
  // Text longer than the buffer is cut to 255 characters.
  EXPECT_EQ(std::string(Tolm::_STR("%s", long_text.c_str())), std::string(255, 'L'));
}

TEST(FormatHelpers, MakeFSGivesTheWholeText) {
  const std::string long_text(1000, 'M');
  // MakeFS returns a std::string with no length limit, unlike _STR.
  EXPECT_EQ(Tolm::MakeFS("EntItem_%d_%d", 3, 14), "EntItem_3_14");
  EXPECT_EQ(Tolm::MakeFS("<%s>", long_text.c_str()), "<" + long_text + ">");
  EXPECT_EQ(Tolm::MakeFS("%s", ""), "");
}

TEST(PathHelpers, ParseUniqStrSplitsAtTheLastSlash) {
  struct Case {
    const char* path;
    const char* dir;
    const char* file;
  } cases[] = {
      {"/Varnoth.cfg", "/", "Varnoth.cfg"},
      {"Varnoth.cfg", ".", "Varnoth.cfg"},
      {"/Rc/Mdl/a.mdl", "/Rc/Mdl", "a.mdl"},
      {"Rc/", "Rc", ""},
      {"", ".", ""},
  };
  // A path without a slash gives "." as its directory, a file at the root keeps "/", and a
  // trailing slash leaves the file empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Both outputs start as "old" to show that they are replaced, not appended to.
    std::string dir = "old", file = "old";
    Tolm::ParseUniqStr(c.path, dir, file);
    EXPECT_EQ(dir, c.dir);
    EXPECT_EQ(file, c.file);
  }
}

TEST(PathHelpers, MergeUniqStrJoinsWithoutSeparator) {
  std::string out = "old";
  Tolm::MergeUniqStr(out, "/Rc/Mdl", "a.mdl");
  // No slash is added between directory and file, so callers must supply it.
  EXPECT_EQ(out, "/Rc/Mdla.mdl");
}

TEST(PathHelpers, LocaleIniName) {
  // The result is /Rc/Locale/ followed by the base name, the number and .ini.
  EXPECT_EQ(Tolm::GetLocaleIniName("SysMsg", 0), "/Rc/Locale/SysMsg0.ini");
  EXPECT_EQ(Tolm::GetLocaleIniName("LevelDesc", 12), "/Rc/Locale/LevelDesc12.ini");
}

TEST(PathHelpers, ParseMultiStrAppendsEveryPiece) {
  const std::string long_piece(600, 'p');
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a|b|c", {"a", "b", "c"}},
      {"line|", {"line", ""}},
      {"|", {"", ""}},
      {"alone", {"alone"}},
      {"", {""}},
      {long_piece + "|x", {long_piece, "x"}},  // pieces have no length limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The list starts with one entry to show that pieces are appended after it. A trailing bar
    // gives an empty last piece, and empty text gives one empty piece.
    std::list<std::string> list = {"kept"};
    EXPECT_TRUE(Tolm::ParseMultiStr(list, c.text));
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected);
  }
}

TEST(NumberHelpers, ReadNumbersFromText) {
  struct Case {
    const char* text;
    float r32;
    s32 s32_value;
    u32 u32_value;
    bool boolean;
  } cases[] = {
      {"12", 12.0f, 12, 12u, true},
      {"  -7xyz", -7.0f, -7, 0xFFFFFFF9u, true},
      {"2.5", 2.5f, 2, 2u, true},
      {"abc", 0.0f, 0, 0u, true},
      {"", 0.0f, 0, 0u, true},
      {"0", 0.0f, 0, 0u, false},
      {"00", 0.0f, 0, 0u, true},
      {"99999999999", 99999999999.0f, INT_MAX, UINT_MAX, true},
      {"-99999999999", -99999999999.0f, INT_MIN, 0x80000000u, true},
      {"4000000000", 4000000000.0f, INT_MAX, 4000000000u, true},
  };
  // Leading spaces and trailing letters are ignored, and the integer forms truncate 2.5 to 2. s32
  // clamps to INT_MIN or INT_MAX. u32 gives UINT_MAX when too large and 0x80000000 when too
  // negative, and -7 wraps to 2^32 - 7. Among these cases, bool is false only for exactly "0".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(Tolm::StrTo_r32(c.text), c.r32);
    EXPECT_EQ(Tolm::StrTo_s32(c.text), c.s32_value);
    EXPECT_EQ(Tolm::StrTo_u32(c.text), c.u32_value);
    EXPECT_EQ(Tolm::StrTo_bool(c.text), c.boolean);
  }
}

TEST(RandomHelper, StaysWithinTheRange) {
  // A fixed seed makes any failure repeat.
  plat::sys::SeedRandom(1234);
  struct Case {
    int low;
    int high;
  } cases[] = {{3, 3}, {0, 9}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
    for (int i = 0; i < 500; ++i) {
      int value = Tolm::GetRandom(c.low, c.high);
      ASSERT_GE(value, c.low);
      ASSERT_LE(value, c.high);
    }
  }

  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Tolm::GetRandom(0, 9));
  // Across 1000 draws from 0 to 9, each of the ten values appears.
  EXPECT_EQ(seen.size(), 10u);
}

TEST(RandomHelper, AnswersLowWhenHighIsBelowIt) {
  // When high is below low, the answer is low, however large the gap.
  EXPECT_EQ(Tolm::GetRandom(5, 2), 5);
  EXPECT_EQ(Tolm::GetRandom(0, -1), 0);  // would divide by zero
  EXPECT_EQ(Tolm::GetRandom(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomHelper, RepeatsForTheSameSeed) {
  plat::sys::SeedRandom(77);
  std::vector<int> first;
  for (int i = 0; i < 8; ++i) first.push_back(Tolm::GetRandom(0, 1000));
  plat::sys::SeedRandom(77);
  std::vector<int> second;
  for (int i = 0; i < 8; ++i) second.push_back(Tolm::GetRandom(0, 1000));
  // Reseeding with the same value gives the same eight draws.
  EXPECT_EQ(first, second);
}

TEST(AngleHelper, GivesThePolarAngleInZeroToTwoPi) {
  struct Case {
    float x, y;
    float angle;
  } exact[] = {
      {0, 0, 0.0f},         {1, 0, 0.0f},          {-1, 0, 3.1415927f},
      {0, 2, 1.5707964f},   {0, -2, 4.712389f},
  };
  // These results are compared exactly: the origin gives 0, and the four axis points give 0, pi,
  // pi/2 and 3pi/2 as float constants.
  for (const Case& c : exact) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(Tolm::Angle(c.x, c.y), c.angle);
  }
  Case quadrants[] = {
      {1, 1, 0.78539819f},
      {-1, 1, 2.3561945f},
      {-1, -1, 3.9269908f},
      {1, -1, 5.4977871f},
      {3, -0.001f, 6.2828522f},
  };
  // (3, -0.001) lies just below the positive x axis, so its angle is about atan2(-0.001, 3) + 2pi
  // = 6.28285, close to but under the float 2pi bound of 6.2831855.
  for (const Case& c : quadrants) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_NEAR(Tolm::Angle(c.x, c.y), c.angle, 1e-5f);
    EXPECT_LT(Tolm::Angle(c.x, c.y), 6.2831855f);
  }
}

TEST(PointHelper, PtInRectIsClosedAndExactForHalfZero) {
  struct Case {
    float cx, cy, half, px, py;
    bool inside;
  } cases[] = {
      {1, 2, 0, 1, 2, true},         {1, 2, 0, 1.0001f, 2, false}, {1, 2, 0, 1, 1.9999f, false},
      {0, 0, 5, 5, -5, true},        {0, 0, 5, -5, 5, true},       {0, 0, 5, 0, 0, true},
      {0, 0, 5, 5.001f, 0, false},   {0, 0, 5, 0, -5.001f, false},
  };
  // The square is centred on (cx, cy) with half side `half` and includes its edges. With half 0,
  // only the centre itself is inside, and a point 0.0001 off is outside.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
    EXPECT_EQ(Tolm::PtInRect(c.cx, c.cy, c.half, c.px, c.py), c.inside);
  }
}

}  // namespace
