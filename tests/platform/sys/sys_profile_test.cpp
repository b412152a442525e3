/*
 * Tests the INI-style profile code. ProfileDocument::Parse builds a document that is queried with
 * Get, Sections and Keys and edited with RemoveKey, RemoveSection and Serialize. The file-level
 * GetProfileInt, GetProfileString, WriteProfileString and RemoveProfileKey take paths resolved
 * without regard to case. Section and key names match case-insensitively. Writes keep untouched
 * lines and the file's own line ending, and a write that would add a line break or bracket is
 * refused, leaving the file unchanged.
 */
#include <gtest/gtest.h>

#include "platform/sys/file.h"
#include "platform/sys/profile.h"
#include "file_text.h"
#include "scoped_temp_dir.h"

using namespace plat::sys;

TEST(SysProfile, ReadsTheForgivingDialect) {
  const std::string text =
      "; a comment line\r\n"
      "[Option]\r\n"
      "Lang=1\r\n"
      "  BGM =  0  \r\n"
      "Quoted=\"  spaced value \"\r\n"
      "Single='x'\r\n"
      "Half=\"open\r\n"
      "Lang=2\r\n"
      "Empty=\r\n"
      "Eq=a=b\r\n"
      "not a key line\r\n"
      "[ Spaced Section ]\n"
      "key=lf line\n"
      "[option]\r\n"
      "Later=ignored\r\n";
  // CRLF and LF lines are mixed. Blanks around keys and values are trimmed, and a matching pair of
  // quotes is stripped while a lone quote stays. Only the first '=' splits a line, and lines
  // without '=' are skipped.
  ProfileDocument doc = ProfileDocument::Parse(text);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;  // null: absent
  } cases[] = {
      {"Option", "Lang", "1"},  // the first of two equal keys
      {"OPTION", "lang", "1"},
      {"Option", "BGM", "0"},
      {"Option", "Quoted", "  spaced value "},
      {"Option", "Single", "x"},
      {"Option", "Half", "\"open"},
      {"Option", "Empty", ""},
      {"Option", "Eq", "a=b"},
      {"Spaced Section", "KEY", "lf line"},
      {"Option", "Later", nullptr},  // only the first section of a name counts
      {"Option", "Missing", nullptr},
      {"Nowhere", "Lang", nullptr},
      {"Option", "; a comment line", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> value = doc.Get(c.section, c.key);
    if (c.expected) {
      ASSERT_TRUE(value.has_value()) << c.section << "/" << c.key;
      EXPECT_EQ(*value, c.expected) << c.section << "/" << c.key;
    } else {
      EXPECT_FALSE(value.has_value()) << c.section << "/" << c.key;
    }
  }
  // Sections lists every header in file order with its own spelling, including the second
  // "option", even though Get only reaches the first one.
  EXPECT_EQ(doc.Sections(), (std::vector<std::string>{"Option", "Spaced Section", "option"}));
  EXPECT_EQ(doc.Keys("Spaced Section"), (std::vector<std::string>{"key"}));
}

TEST(SysProfile, IntegersParseLeadingNumbers) {
  ScopedTempDir dir;
  WriteFileText("n.ini",
            "[N]\r\ndec=42\r\nneg=-7\r\nhex=0x1F\r\ntrail=12abc\r\nword=abc\r\nempty=\r\nbig=0xFFFFFFFF\r\n"
            "huge=99999999999999\r\nplus=+5\r\n");
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"dec", 42},   {"neg", -7},  {"hex", 31},   {"trail", 12},     {"word", 0},
               {"empty", 0},  {"big", -1},  {"plus", 5},   {"missing", 1234}, {"huge", 2147483647}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetProfileInt("N.INI", "n", c.key, 1234), c.expected) << c.key;
  }
  // A file that does not exist yields the caller's default for both the integer and the string
  // reader.
  EXPECT_EQ(GetProfileInt("absent.ini", "N", "dec", 99), 99);
  EXPECT_EQ(GetProfileString("absent.ini", "N", "dec", "fallback"), "fallback");
}

TEST(SysProfile, WritingKeepsEveryOtherLineAndTheLineEnds) {
  ScopedTempDir dir;
  WriteFileText("UserOption.ini", "; keep me\r\n[Option]\r\nLang=0\r\nBGM=1\r\n\r\n[Convert]\r\n/a=hello\r\n");
  // The path, section and key all differ in case from the file's; the existing "BGM" line is
  // rewritten in place and keeps its own spelling.
  ASSERT_TRUE(WriteProfileString("./useroption.ini", "option", "bgm", "0"));
  // A new key in an existing section goes after that section's last key, ahead of the blank line
  // before [Convert].
  ASSERT_TRUE(WriteProfileString("./UserOption.ini", "Option", "Fog", "1"));
  // A section not yet in the file is appended at the end, header first, using the file's CRLF
  // ending.
  ASSERT_TRUE(WriteProfileString("./UserOption.ini", "New", "Key", "v"));
  EXPECT_EQ(ReadFileText("UserOption.ini"),
            "; keep me\r\n[Option]\r\nLang=0\r\nBGM=0\r\nFog=1\r\n\r\n[Convert]\r\n/a=hello\r\n[New]\r\nKey=v\r\n");

  WriteFileText("lf.ini", "[A]\nx=1\n");
  ASSERT_TRUE(WriteProfileString("lf.ini", "A", "y", "2"));
  // A file written with LF lines gets its new line with LF too.
  EXPECT_EQ(ReadFileText("lf.ini"), "[A]\nx=1\ny=2\n");
}

TEST(SysProfile, WritingCreatesAFileWithCrLfLines) {
  ScopedTempDir dir;
  ASSERT_TRUE(WriteProfileString("fresh.ini", "Option", "Sound", "1"));
  // A file that does not yet exist is created with CRLF line ends.
  EXPECT_EQ(ReadFileText("fresh.ini"), "[Option]\r\nSound=1\r\n");
  EXPECT_EQ(GetProfileString("FRESH.INI", "option", "sound", ""), "1");
}

TEST(SysProfile, RefusesWhatWouldBreakTheFileAndChangesNothing) {
  ScopedTempDir dir;
  WriteFileText("a.ini", "[A]\r\nx=1\r\n");
  // Each case would either break a line (a CR or LF in the value or key), make a key line read
  // differently ('=' in the key, a leading '['), end a section header early (']'), or leave a name
  // empty. Every write must fail, and the file must stay byte for byte the same.
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"A", "x", "1\r\n[Injected]\r\nk=v"},
      {"A", "x\n", "1"},
      {"A", "k=v", "1"},
      {"A]", "x", "1"},
      {"", "x", "1"},
      {"A", "", "1"},
      {"A", "[B", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WriteProfileString("a.ini", c.section, c.key, c.value)) << c.key << "=" << c.value;
  }
  EXPECT_EQ(ReadFileText("a.ini"), "[A]\r\nx=1\r\n");
}

TEST(SysProfile, RemovesKeysAndSections) {
  ProfileDocument doc = ProfileDocument::Parse("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  EXPECT_TRUE(doc.RemoveKey("a", "X"));
  EXPECT_FALSE(doc.RemoveKey("a", "X"));
  EXPECT_TRUE(doc.RemoveSection("b"));
  EXPECT_FALSE(doc.RemoveSection("b"));
  // Removing section B drops its header with its keys. A second removal of the same key or section
  // finds nothing and answers false.
  EXPECT_EQ(doc.Serialize(), "[A]\r\ny=2\r\n");

  ScopedTempDir dir;
  WriteFileText("r.ini", "[A]\r\nx=1\r\n");
  EXPECT_TRUE(RemoveProfileKey("r.ini", "A", "x"));
  EXPECT_FALSE(RemoveProfileKey("r.ini", "A", "x"));
  // Removing a section's only key leaves its header in place.
  EXPECT_EQ(ReadFileText("r.ini"), "[A]\r\n");
}
