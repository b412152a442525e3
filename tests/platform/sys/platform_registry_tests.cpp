// The platform's file-backed registry: the exported-registry text form it
// reads, and where its file is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "file_text.h"
#include "platform/sys/registry.h"
#include "scoped_temp_dir.h"

namespace plat::sys {
namespace {

// The machine root, used by most lookups below.
constexpr RegistryRoot kMachine = RegistryRoot::kLocalMachine;

TEST(RegistryDocumentTest, ReadsTheValuesOfTheExportedForm) {
  // The text mixes "\r\n" and bare "\n" line ends and has a comment line. It also holds a hex
  // value continued onto the next line by a trailing backslash, the default value written as "@",
  // and a line padded with spaces around "=" and after the value.
  const RegistryDocument document = RegistryDocument::Parse(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; a comment\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\r\n"
      "\"AppID\"=dword:0000002A\r\n"
      "\"Folder\"=\"C:\\\\Games\\\\\\\"Ostravel\\\"\"\r\n"
      "\"Blob\"=hex:01,02,\\\r\n"
      "  03,04\r\n"
      "@=\"default\"\r\n"
      "  \"Spaced\" = dword:ffffffff  \r\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Ostravel]\n"
      "\"AppID\"=dword:00000005\n");
  // One expected lookup per row: the number field is checked for dword values and the text field
  // for strings. A field that does not apply must come back as 0 or empty.
  const struct {
    RegistryRoot root;
    const char* name;
    RegistryType type;
    uint32_t number;
    const char* text;
  } kCases[] = {
      {kMachine, "AppID", RegistryType::kDword, 42, ""},
      {kMachine, "appid", RegistryType::kDword, 42, ""},
      {kMachine, "Folder", RegistryType::kString, 0, "C:\\Games\\\"Ostravel\""},
      {kMachine, "Blob", RegistryType::kOther, 0, ""},
      {kMachine, "", RegistryType::kString, 0, "default"},
      {kMachine, "Spaced", RegistryType::kDword, 0xFFFFFFFFu, ""},
      {RegistryRoot::kCurrentUser, "AppID", RegistryType::kDword, 5, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The key path is asked in a different letter case from the text, so every row also shows that
    // key names match in any case. The "appid" row does the same for value names.
    const std::optional<RegistryValue> value = document.Get(c.root, "software\\OSTRAVEL", c.name);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, c.type);
    // The hex row expects kOther with number 0 and empty text: only dword and string contents are
    // read into the value.
    EXPECT_EQ(value->number, c.number);
    EXPECT_EQ(value->text, c.text);
  }
  // The continuation line of the bytes is no value of its own.
  EXPECT_FALSE(document.Get(kMachine, "SOFTWARE\\Ostravel", "03,04").has_value());
}

// Every malformed line is dropped: a value before any key header, nine hex digits, a non-hex
// digit, no digits, an unclosed string, text after the closing quote, and an unquoted name. Values
// under a "[-...]" header or an unclosed header attach to no key.
TEST(RegistryDocumentTest, KeysAndValuesThatAreNotThereAnswerNothing) {
  const RegistryDocument document = RegistryDocument::Parse(
      "\"Orphan\"=dword:00000001\n"
      "[HKEY_LOCAL_MACHINE\\A]\n"
      "\"Nine\"=dword:000000001\n"
      "\"Letters\"=dword:0000000g\n"
      "\"Empty\"=dword:\n"
      "\"Open\"=\"no end\n"
      "\"Trailing\"=\"x\" y\n"
      "Bare=dword:00000001\n"
      "\"Twice\"=dword:00000001\n"
      "\"TWICE\"=dword:00000002\n"
      "[-HKEY_LOCAL_MACHINE\\Deleted]\n"
      "\"Gone\"=dword:00000001\n"
      "[HKEY_LOCAL_MACHINE\\Open\n"
      "\"Unkeyed\"=dword:00000001\n");
  EXPECT_TRUE(document.HasKey(kMachine, "A"));
  // Leading and trailing backslashes on the asked path are ignored, so "\\A\\" finds "A".
  EXPECT_TRUE(document.HasKey(kMachine, "\\A\\"));
  // A "[-...]" line for a key that was never written does not create it.
  EXPECT_FALSE(document.HasKey(kMachine, "Deleted"));
  // A header missing its closing bracket opens no key, and the value after it must not fall into
  // "A".
  EXPECT_FALSE(document.HasKey(kMachine, "Open"));
  // The roots are kept apart: "A" exists only under the machine root.
  EXPECT_FALSE(document.HasKey(RegistryRoot::kCurrentUser, "A"));
  for (const char* name : {"Orphan", "Nine", "Letters", "Empty", "Open", "Trailing", "Bare", "Unkeyed"}) {
    EXPECT_FALSE(document.Get(kMachine, "A", name).has_value()) << name;
  }
  // A value named twice keeps its last form.
  EXPECT_EQ(document.Get(kMachine, "A", "twice")->number, 2u);
}

// "[-KEY]" deletes a key written above it, with its subkeys but not the
// keys whose names merely begin the same; a key written again starts empty.
TEST(RegistryDocumentTest, ADeletedKeyLineRemovesTheKeyAndItsSubkeys) {
  // The delete line is written as "doomed", so deletion also matches keys in any case.
  const RegistryDocument document = RegistryDocument::Parse(
      "[HKEY_LOCAL_MACHINE\\Doomed]\n"
      "\"Old\"=dword:00000001\n"
      "[HKEY_LOCAL_MACHINE\\Doomed\\Sub]\n"
      "[HKEY_LOCAL_MACHINE\\DoomedToo]\n"
      "\"Kept\"=dword:00000002\n"
      "[HKEY_CURRENT_USER\\Doomed]\n"
      "[-HKEY_LOCAL_MACHINE\\doomed]\n"
      "\"AfterDelete\"=dword:00000003\n"
      "[HKEY_LOCAL_MACHINE\\Reborn]\n"
      "\"Old\"=dword:00000004\n"
      "[-HKEY_LOCAL_MACHINE\\Reborn]\n"
      "[HKEY_LOCAL_MACHINE\\Reborn]\n"
      "\"New\"=dword:00000005\n");
  EXPECT_FALSE(document.HasKey(kMachine, "Doomed"));
  EXPECT_FALSE(document.HasKey(kMachine, "Doomed\\Sub"));
  // "DoomedToo" only begins with the deleted name, so it and its value survive.
  EXPECT_TRUE(document.HasKey(kMachine, "DoomedToo"));
  EXPECT_EQ(document.Get(kMachine, "DoomedToo", "Kept")->number, 2u);
  // The same key name under the current-user root is untouched.
  EXPECT_TRUE(document.HasKey(RegistryRoot::kCurrentUser, "Doomed"));
  EXPECT_FALSE(document.Get(kMachine, "Reborn", "Old").has_value());
  EXPECT_EQ(document.Get(kMachine, "Reborn", "New")->number, 5u);
}

// The environment variable names the registry file, and the file is read at each Open. A failed
// Open leaves the key closed. QueryDword answers only dword values, so the string "7" gives
// nothing, and Close ends all queries.
TEST(RegistryKeyTest, KeysOpenFromTheRegistryFileAndOnlyNumbersAnswerAsNumbers) {
  ScopedTempDir dir;
  ::setenv("OSTRAVEL_REGISTRY", (dir / "machine.reg").c_str(), 1);
  EXPECT_EQ(RegistryFilePath(), dir / "machine.reg");
  RegistryKey key;
  // Open is called before the file is written; the next Open after writing succeeds, so a missing
  // file is not remembered.
  EXPECT_FALSE(key.Open(kMachine, "SOFTWARE\\Ostravel"));  // no file yet
  WriteFileText(dir / "machine.reg",
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\n\"AppID\"=dword:00000007\n\"Name\"=\"7\"\n");
  EXPECT_FALSE(key.Open(kMachine, "SOFTWARE\\Other"));
  EXPECT_FALSE(key.IsOpen());
  ASSERT_TRUE(key.Open(kMachine, "SOFTWARE\\Ostravel"));
  EXPECT_EQ(key.QueryDword("AppID"), 7u);
  EXPECT_FALSE(key.QueryDword("Name").has_value());
  EXPECT_EQ(key.Query("Name")->text, "7");
  key.Close();
  EXPECT_FALSE(key.QueryDword("AppID").has_value());
  ::unsetenv("OSTRAVEL_REGISTRY");
}

TEST(RegistryKeyTest, TheRegistryFileIsInTheProgramsFolderUnlessNamed) {
  ::unsetenv("OSTRAVEL_REGISTRY");
  char program[4096] = {};
  // readlink writes no terminating zero; the zeroed buffer and the size minus one keep the result
  // terminated.
  ASSERT_GT(::readlink("/proc/self/exe", program, sizeof program - 1), 0);
  // The folder is everything before the last slash of the executable's path.
  const std::string folder = std::string(program).substr(0, std::string(program).rfind('/'));
  EXPECT_EQ(RegistryFilePath(), folder + "/Registry.reg");
  ::setenv("OSTRAVEL_REGISTRY", "", 1);
  EXPECT_EQ(RegistryFilePath(), folder + "/Registry.reg");
  ::unsetenv("OSTRAVEL_REGISTRY");
}

}  // namespace
}  // namespace plat::sys
