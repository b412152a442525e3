// The engine's INI dialect: a table of texts and what they read as, the
// grammar errors that end the program, and reloading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "PsrIni.h"

namespace {

using PsrIniTest = EngineTest;

// One expected lookup: the section and key asked for, and the text the reader must return, where a
// null value means the reader must report the key as missing and leave the output variable alone.
struct Lookup {
  const char* section;
  const char* key;
  const char* value;  // null: the key does not exist
};

// A named INI text and the lookups it must satisfy; the name goes to SCOPED_TRACE so a failure
// says which text broke.
struct IniCase {
  const char* name;
  std::string text;
  std::vector<Lookup> lookups;
};

// Lookups are exact on both names: "[System]" is not found as "system", and "[ Net ]" is found
// only as " Net ", blanks included. A repeated key keeps the later value, so "k = 1" then "k = 2"
// reads "2".
const IniCase kReadable[] = {
    {"CR LF lines", "[System]\r\nDebug = 0\r\nLang=3\r\n",
     {{"System", "Debug", "0"}, {"System", "Lang", "3"}}},
    {"an empty file has no keys", "", {{"", "", nullptr}}},
    {"quoted values keep their blanks", "[M]\r\nMsg0 = \"a b  c\"\r\n", {{"M", "Msg0", "a b  c"}}},
    {"an empty quoted value", "[M]\r\nk = \"\"\r\n", {{"M", "k", ""}}},
    {"the last of two equal keys wins", "[S]\r\nk = 1\r\nk = 2\r\n", {{"S", "k", "2"}}},
    {"names keep their letter case", "[System]\r\nDebug = 1\r\n",
     {{"System", "debug", nullptr}, {"system", "Debug", nullptr}, {"System", "Debug", "1"}}},
    {"blanks inside a header are part of the name", "[ Net ]\r\nLocal = 1\r\n",
     {{"Net", "Local", nullptr}, {" Net ", "Local", "1"}}},
    {"keys before any header are in the unnamed section", "k = v\r\n[S]\r\nk = w\r\n",
     {{"", "k", "v"}, {"S", "k", "w"}}},
    {"an entry may spread over lines", "[S]\r\nk\r\n=\r\nv\r\n", {{"S", "k", "v"}}},
    {"brackets and tabs inside a word belong to it", "[S]\r\nk = a]b\tc\r\n", {{"S", "k", "a]b\tc"}}},
    {"a header may span a line end", "[a\r\nb]\r\nk = 1\r\n", {{"a\r\nb", "k", "1"}}},
    {"a quoted value holds CR LF", "[S]\r\nk = \"x\r\ny\"\r\n", {{"S", "k", "x\r\ny"}}},
};

// Every case overwrites the same file and reads it with a fresh reader, so no case can see keys
// left by another.
TEST_F(PsrIniTest, ReadsTheDialect) {
  for (const IniCase& c : kReadable) {
    SCOPED_TRACE(c.name);
    WriteEtx("Rc/t.ini", c.text);
    PsrIni ini;
    ASSERT_TRUE(ini.Load("/Rc/t.ini"));
    for (const Lookup& l : c.lookups) {
      // The sentinel shows that a failed lookup writes nothing into the output.
      std::string value = "untouched";
      bool found = ini.GetValueString(value, l.section, l.key);
      if (l.value == nullptr) {
        EXPECT_FALSE(found) << l.section << "/" << l.key;
        EXPECT_EQ(value, "untouched");
      } else {
        EXPECT_TRUE(found) << l.section << "/" << l.key;
        EXPECT_EQ(value, l.value);
      }
    }
  }
  // Errors are checked once, after all cases, so no readable text may report anything.
  EXPECT_TRUE(NewErrors().empty());
}

// A text the reader must reject, paired with the exact last error it must report.
struct Broken {
  const char* name;
  std::string text;
  const char* error;  // the fatal report
};

// Each message names the path, a line counted from 0 and the token where reading failed. With
// LF-only line ends the reported token is "2\n": the line feed stays inside the word. A ";" line
// does not start a comment, so the error lands on "note".
const Broken kBroken[] = {
    {"LF line ends run a value into the next key", "[S]\nk = 1\nj = 2\n",
     "invalid context(/Rc/t.ini / Line : 1 / Str : 2\n)"},
    {"a semicolon line is a key, not a comment", "[S]\r\n; note\r\nk = 1\r\n",
     "invalid context(/Rc/t.ini / Line : 1 / Str : note)"},
    {"an unquoted value ends at a blank", "[S]\r\nk = a b\r\nnext = 1\r\n",
     "invalid context(/Rc/t.ini / Line : 2 / Str : next)"},
    {"tokens running out inside an entry", "[S]\r\nk =\r\n", "invalid context(/Rc/t.ini / Line : 0 / Str : )"},
    {"a header without its closing bracket", "[S\r\nk = 1\r\n", "tokenize failure (/Rc/t.ini / Line : 0)"},
    {"an unterminated quote", "[S]\r\nk = \"open\r\n", "tokenize failure (/Rc/t.ini / Line : 1)"},
};

// MarkErrors comes before the load so that NewErrors returns only this case's reports; DrainQuit
// must answer true, which shows the grammar error asked the program to end.
TEST_F(PsrIniTest, GrammarErrorsEndTheProgram) {
  for (const Broken& c : kBroken) {
    SCOPED_TRACE(c.name);
    WriteEtx("Rc/t.ini", c.text);
    MarkErrors();
    PsrIni ini;
    EXPECT_FALSE(ini.Load("/Rc/t.ini"));
    std::vector<std::string> errors = NewErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), c.error);
    EXPECT_TRUE(DrainQuit());
  }
}

TEST(PsrIniValues, TypedReadsFollowTheDialect) {
  PsrIni ini;
  std::string text =
      "[V]\r\nzero = 0\r\nzeros = 00\r\nword = false\r\nempty = \"\"\r\nint = -42x\r\n"
      "big = 99999999999\r\nfloat = 2.5e1\r\nnan = abc\r\n";
  // Parse reads from memory, and the size passed counts the string's terminating null as well as
  // its characters.
  ASSERT_TRUE(ini.Parse(text.c_str(), static_cast<u32>(text.size() + 1)));

  // Only the exact text "0" reads as false; "00", "false" and an empty quoted value all read as
  // true.
  bool flag = true;
  EXPECT_TRUE(ini.GetValueBool(flag, "V", "zero"));
  EXPECT_FALSE(flag);
  for (const char* key : {"zeros", "word", "empty"}) {
    flag = false;
    EXPECT_TRUE(ini.GetValueBool(flag, "V", key));
    EXPECT_TRUE(flag) << key;
  }

  // "-42x" reads as -42 because reading stops at the first non-digit, and "99999999999" is clamped
  // to 2147483647, the largest 32-bit int.
  int number = 7;
  EXPECT_TRUE(ini.GetValueInt(number, "V", "int"));
  EXPECT_EQ(number, -42);
  EXPECT_TRUE(ini.GetValueInt(number, "V", "big"));
  EXPECT_EQ(number, 2147483647);
  number = 7;
  EXPECT_TRUE(ini.GetValueInt(number, "V", "empty"));  // nothing to read: untouched, yet found
  EXPECT_EQ(number, 7);
  // "abc" is found but holds no number, so the call answers true and leaves 7 in place.
  EXPECT_TRUE(ini.GetValueInt(number, "V", "nan"));
  EXPECT_EQ(number, 7);
  // An absent key is the only case that answers false here.
  EXPECT_FALSE(ini.GetValueInt(number, "V", "absent"));
  EXPECT_EQ(number, 7);

  float real = 1.0f;
  EXPECT_TRUE(ini.GetValueFloat(real, "V", "float"));
  EXPECT_FLOAT_EQ(real, 25.0f);
  // A float read of non-numeric text also answers true and keeps the earlier 25.0.
  EXPECT_TRUE(ini.GetValueFloat(real, "V", "nan"));
  EXPECT_FLOAT_EQ(real, 25.0f);
  // Typed reads match the section name exactly, so "v" does not find "V".
  EXPECT_FALSE(ini.GetValueBool(flag, "v", "zero"));
}

// Reload reads the same path into the existing table: new values replace old ones, new keys are
// added, and keys missing from the new text stay. Only Reset empties the table.
TEST_F(PsrIniTest, ReloadTakesNewValuesAndKeepsKeysThatWentAway) {
  WriteEtx("Rc/r.ini", "[S]\r\nkept = 1\r\nchanged = 1\r\n");
  PsrIni ini;
  ASSERT_TRUE(ini.Load("/Rc/r.ini"));
  WriteEtx("Rc/r.ini", "[S]\r\nchanged = 2\r\nnew = 3\r\n");

  ASSERT_TRUE(ini.Reload());

  std::string value;
  EXPECT_TRUE(ini.GetValueString(value, "S", "kept"));
  EXPECT_EQ(value, "1");
  EXPECT_TRUE(ini.GetValueString(value, "S", "changed"));
  EXPECT_EQ(value, "2");
  EXPECT_TRUE(ini.GetValueString(value, "S", "new"));
  EXPECT_EQ(value, "3");

  ini.Reset();
  EXPECT_FALSE(ini.GetValueString(value, "S", "kept"));
}

// Keys in the second file that come before its first header go to the unnamed section, not to "S",
// the last header read from the first file.
TEST_F(PsrIniTest, KeysBeforeAHeaderBelongToTheUnnamedSectionInEveryFile) {
  WriteEtx("Rc/a.ini", "[S]\r\na = 1\r\n");
  WriteEtx("Rc/b.ini", "b = 2\r\n");
  PsrIni ini;
  ASSERT_TRUE(ini.Load("/Rc/a.ini"));
  ASSERT_TRUE(ini.Load("/Rc/b.ini"));
  std::string value;
  EXPECT_TRUE(ini.GetValueString(value, "", "b"));
  EXPECT_FALSE(ini.GetValueString(value, "S", "b"));
}

TEST_F(PsrIniTest, TheExclusiveOrFormReadsTheSame) {
  // The same text, written in the exclusive-or form, must read the same as the plain form.
  WriteEtx("Rc/x.ini", "[S]\r\nk = v\r\n", Tolm::etx::Form::kXor, 0xC3);
  PsrIni ini;
  ASSERT_TRUE(ini.Load("/Rc/x.ini"));
  std::string value;
  EXPECT_TRUE(ini.GetValueString(value, "S", "k"));
  EXPECT_EQ(value, "v");
}

}  // namespace
