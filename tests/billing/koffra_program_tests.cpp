// The login program as the launcher starts it, as a process of its own from
// the installation folder, with no display: its message boxes go to standard
// error and its exit code tells how it ended.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FakeBillingServer.h"
#include "file_text.h"
#include "scoped_temp_dir.h"

#ifndef KOFFRA_PATH
#error "KOFFRA_PATH names the built program"
#endif

// Passing environ lets the child inherit OSTRAVEL_REGISTRY, which SetUp sets.
extern char** environ;

namespace billing::testing {
namespace {

// Outcome of one run of the program.
struct Ended {
  int exit_code = -1;  // -1 when it did not end by itself in time
  // Whatever the child wrote to standard error, read back from stderr.txt.
  std::string error_output;
};

// Runs the program in the current folder; kills it after the time limit.
Ended RunProgram(const std::string& program, int limit_ms = 20000) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard error goes to stderr.txt in the current folder; the file is truncated on
  // each run.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  Ended ended;
  // posix_spawn returns an error number rather than setting errno, so any nonzero value means the
  // child never started.
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // When the child cannot start, exit_code stays -1 and error_output stays empty.
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return ended;
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  // A zero return means the child is still running; the loop polls every 5 ms until it ends or the
  // deadline passes.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << program << " did not end in time";
      // A run that timed out returns -1 without reading its output.
      return ended;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child ended by a signal keeps exit_code at -1.
  if (WIFEXITED(status)) ended.exit_code = WEXITSTATUS(status);
  // This is read only after the child has exited, so the file holds everything it wrote.
  ended.error_output = ReadFileText("stderr.txt");
  return ended;
}

class KoffraProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("OSTRAVEL_REGISTRY", (dir_ / "Registry.reg").c_str(), 1);
    // The link places Murrel.dll from beside the built program into the test folder.
    std::filesystem::create_symlink(std::filesystem::path(KOFFRA_PATH).parent_path() / "Murrel.dll",
                                    dir_ / "Murrel.dll");
    WriteFileText(dir_ / "UserOption.ini", "[Option]\r\nLang=1\r\n");
    // The texts come from Billing1.ini, matching Lang=1 above; its IP entry points at this
    // process's loopback address.
    WriteFileText(dir_ / "Billing1.ini", "[Message]\r\nMSG0=No server.\r\nMSG1=No number.\r\nMSG2=m2\r\n"
                                         "MSG3=m3\r\nMSG4=m4\r\nMSG5=m5\r\nMSG6=m6\r\nMSG7=m7\r\nMSG8=m8\r\n"
                                         "MSG9=m9\r\nMSG10=m10\r\nMSG11=m11\r\nMSG12=Closed.\r\n"
                                         "[Billing]\r\nIP=" + peers::DottedAddress(address_) + "\r\n");
    WriteFileText(dir_ / "Patch.ini", "[Auto Patch]\r\nRegName=SOFTWARE\\Ostravel\r\n");
    // A nonzero AppID lets the program find its application number.
    WriteFileText(dir_ / "Registry.reg",
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\r\n\"AppID\"=dword:00000003\r\n");
  }
  void TearDown() override { ::unsetenv("OSTRAVEL_REGISTRY"); }

  ScopedTempDir dir_;
  // Each process gets its own loopback address, so the fake server and the program's IP setting
  // agree.
  std::uint32_t address_ = peers::ProcessLoopbackAddress();
};

TEST_F(KoffraProgramTest, WithoutPatchSettingsItSaysSoAndEndsWithZero) {
  // With no Patch.ini the number cannot be found, so the program shows MSG1 and still exits with
  // 0.
  std::filesystem::remove(dir_ / "Patch.ini");
  const Ended ended = RunProgram(KOFFRA_PATH);
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_NE(ended.error_output.find("Login: No number."), std::string::npos) << ended.error_output;
}

TEST_F(KoffraProgramTest, AnUnreachableServerEndsItWithMinusOneWhicheverNameStartsIt) {
  // Both paths must behave alike.
  for (const char* program : {KOFFRA_PATH, LOGIN_DAT_PATH}) {
    SCOPED_TRACE(program);
    const Ended ended = RunProgram(program);
    // An exit code of -1 reaches the parent as its low byte, 255.
    EXPECT_EQ(ended.exit_code, 255);
    // Nothing listens at address_, so connecting fails; the message is MSG0 followed by the
    // CONNECT code word.
    EXPECT_NE(ended.error_output.find("Login: No server. (Code : CONNECT)"), std::string::npos)
        << ended.error_output;
  }
}

TEST_F(KoffraProgramTest, TheServerClosingEndsItWithZero) {
  peers::FakeBillingServer server;
  // The server is told to close before it starts, so the program meets the close right after
  // connecting.
  server.Close();
  ASSERT_TRUE(server.Start(address_));
  const Ended ended = RunProgram(KOFFRA_PATH);
  EXPECT_EQ(ended.exit_code, 0);
  // "Closed." is MSG12 from Billing1.ini.
  EXPECT_NE(ended.error_output.find("Login: Closed."), std::string::npos) << ended.error_output;
}

}  // namespace
}  // namespace billing::testing
