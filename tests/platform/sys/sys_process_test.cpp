/*
 * Tests launching child programs. Process::Start takes an argument vector and either returns an
 * object or returns null and fills the error text. The object then answers Wait, ExitCode,
 * IsRunning, Terminate and Id. Each test runs inside a ScopedTempDir, so scripts written by
 * WriteScript are reached through "./" paths. The tests also check which descriptors a child
 * inherits and that files opened through OpenStdio carry close-on-exec.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "file_text.h"
#include "platform/sys/file.h"
#include "platform/sys/process.h"
#include "scoped_temp_dir.h"

using namespace plat::sys;

namespace {

// A small shell program in the test directory.
void WriteScript(const std::string& name, const std::string& body) {
  // The shebang line lets the file be executed directly, and mode 0755 makes it executable;
  // without the chmod, Start fails as in the not-executable case below.
  WriteFileText(name, "#!/bin/sh\n" + body + "\n");
  ::chmod(name.c_str(), 0755);
}

}  // namespace

TEST(SysProcess, ArgumentsArriveAsTheyWereGivenWhateverTheyHold) {
  ScopedTempDir dir;
  WriteScript("Record.dat", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > args.txt");
  std::string error;
  // A user id with blanks, quotes and shell characters cannot shift the fields.
  auto p = Process::Start({"./record.DAT", "id with blanks; rm -rf /", "\"q\"", "12345"}, &error);
  ASSERT_NE(p, nullptr) << error;
  ASSERT_TRUE(p->Wait(10000));
  EXPECT_EQ(p->ExitCode(), 0u);
  EXPECT_EQ(ReadFileText("args.txt"), "[id with blanks; rm -rf /][\"q\"][12345]");
}

TEST(SysProcess, ExitCodesStillActiveTerminateAndSignals) {
  ScopedTempDir dir;
  WriteScript("exit7", "exit 7");
  WriteScript("sleeper", "exec sleep 30");

  auto quick = Process::Start({"./exit7"}, nullptr);
  ASSERT_NE(quick, nullptr);
  ASSERT_TRUE(quick->Wait(10000));
  EXPECT_EQ(quick->ExitCode(), 7u);
  // Once the process has been waited for, Terminate has nothing to end and answers false.
  EXPECT_FALSE(quick->Terminate(1));  // already over

  auto slow = Process::Start({"./sleeper"}, nullptr);
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(slow->ExitCode(), kStillActive);
  EXPECT_TRUE(slow->IsRunning());
  // Wait(0) only polls; the sleeper runs for 30 seconds, so it is still running.
  EXPECT_FALSE(slow->Wait(0));
  EXPECT_TRUE(slow->Terminate(42));
  // The code given to Terminate becomes the reported exit code.
  EXPECT_EQ(slow->ExitCode(), 42u);

  auto killed = Process::Start({"./sleeper"}, nullptr);
  ASSERT_NE(killed, nullptr);
  ::kill(killed->Id(), SIGTERM);  // ended from outside: reads as ended, never as running
  ASSERT_TRUE(killed->Wait(10000));
  // A death by signal reads as 128 plus the signal number; for SIGTERM (15) that is 143.
  EXPECT_EQ(killed->ExitCode(), 128u + SIGTERM);
}

TEST(SysProcess, ProgramsThatCannotStartAreReported) {
  ScopedTempDir dir;
  WriteFileText("not-executable", "data");
  struct Case {
    std::vector<std::string> argv;
  } cases[] = {{{}}, {{""}}, {{"./missing"}}, {{"./not-executable"}}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Process::Start(c.argv, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST(SysProcess, TheChildInheritsOnlyStandardInputOutputAndError) {
  ScopedTempDir dir;
  // Left open without close-on-exec, as a parent program might hand it down.
  const int inherited = ::open("/dev/null", O_RDONLY);
  // At least 3, so the descriptor cannot be one of the standard three, and the check below can
  // tell them apart.
  ASSERT_GE(inherited, 3);
  // The script reads /proc/$$/fd. It exits 9 if the extra descriptor is visible, and 8 if any of
  // 0, 1 or 2 is missing.
  WriteScript("Check.dat", "[ -e /proc/$$/fd/" + std::to_string(inherited) + " ] && exit 9\n"
                           "[ -e /proc/$$/fd/0 ] && [ -e /proc/$$/fd/1 ] && [ -e /proc/$$/fd/2 ] || exit 8");
  std::string error;
  auto p = Process::Start({"./Check.dat"}, &error);
  ::close(inherited);
  ASSERT_NE(p, nullptr) << error;
  ASSERT_TRUE(p->Wait(10000));
  EXPECT_EQ(p->ExitCode(), 0u) << "9: the descriptor reached the child; 8: a standard one did not";
}

TEST(SysProcess, FilesThePlatformOpensAreClosedOnExec) {
  ScopedTempDir dir;
  WriteFileText("data.bin", "x");
  StdioFile file(OpenStdio("DATA.BIN", "rb"));
  ASSERT_NE(file, nullptr);
  // OpenStdio must set FD_CLOEXEC on the stream's descriptor, even though the name "DATA.BIN" is
  // resolved from "data.bin".
  EXPECT_NE(::fcntl(::fileno(file.get()), F_GETFD) & FD_CLOEXEC, 0);
}
