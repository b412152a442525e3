// The squell command runs the library the way the patching step does.
#include <filesystem>

#include "squell_test_support.h"

namespace {

// Runs SQUELL_COMMAND through the shell, with its name in single quotes and its standard error
// sent to errors.txt in the current test folder. It reads that text into *errors and returns the
// exit status, which CommandOutput gives as -1 when the command did not exit normally.
int RunSquell(const std::string& arguments, std::string* errors) {
  int status = 0;
  CommandOutput(std::string("'") + SQUELL_COMMAND + "' " + arguments + " 2>errors.txt", &status);
  *errors = ReadFileText("errors.txt");
  // The file must go, because the tests compare the folder's entries exactly.
  std::filesystem::remove("errors.txt");
  return status;
}

}  // namespace

TEST(SquellCommand, CompressesAndRestoresEveryNamedFile) {
  ScopedTempDir dir;
  std::string a = RandomBytes(50000, 11);
  WriteFileText("a", a);
  WriteFileText("b", "small");
  std::string errors;

  EXPECT_EQ(RunSquell("a b", &errors), 0) << errors;
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"a.pat", "b.pat"}));

  // With -d, a name with the ".pat" suffix and a plain name are both expected to restore.
  EXPECT_EQ(RunSquell("-d a.pat b", &errors), 0) << errors;
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"a", "b"}));
  EXPECT_TRUE(ReadFileText("a") == a);
  EXPECT_EQ(ReadFileText("b"), "small");
}

TEST(SquellCommand, StopsWithTheLibrarysMessageAtTheFirstFailure) {
  ScopedTempDir dir;
  WriteFileText("b", "kept");
  std::string errors;
  // Exit code 1, and b still holds its text: processing stops at the missing first name before b
  // is touched.
  EXPECT_EQ(RunSquell("missing b", &errors), 1);
  EXPECT_EQ(errors, "missing: No such file or directory\n");
  EXPECT_EQ(ReadFileText("b"), "kept");
}

TEST(SquellCommand, WithoutFilesItExplainsItsUse) {
  ScopedTempDir dir;
  std::string errors;
  // Code 2 with a usage text when no file is named, even when -d is given alone.
  EXPECT_EQ(RunSquell("", &errors), 2);
  EXPECT_THAT(errors, testing::HasSubstr("usage:"));
  EXPECT_EQ(RunSquell("-d", &errors), 2);
}
