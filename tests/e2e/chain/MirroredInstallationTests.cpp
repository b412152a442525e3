// The run folder the chain runs in: what a program writes there (through the
// platform's file writer, which keeps links and replaces what they point to)
// stays there, the network library's log among it, and the installation is
// left as built.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "DemoRun.h"
#include "MirroredInstallation.h"
#include "ProgramGroup.h"
#include "RunReport.h"
#include "Waits.h"
#include "file_text.h"
#include "platform/sys/file.h"
#include "scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Every network log of a folder (one a day), one after the other.
std::string NetworkLogsIn(const fs::path& folder) {
  std::string text;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    if (entry.path().filename().string().rfind("Corvant", 0) == 0) text += ReadFileText(entry.path().string());
  }
  return text;
}

TEST(MirroredInstallationTest, ProgramsAreLinkedAndWritesNeverReachTheInstallation) {
  ScopedTempDir temp;
  const fs::path dist = temp.path() / "dist";
  const fs::path run = temp.path() / "run";
  fs::create_directories(dist / "Rc" / "Interface");
  WriteFileText((dist / "Quorl.dat").string(), "program");
  fs::permissions(dist / "Quorl.dat", fs::perms::owner_exec, fs::perm_options::add);
  WriteFileText((dist / "UserOption.ini").string(), "as built");
  WriteFileText((dist / "Rc" / "Interface" / "play.dwf").string(), "as built");
  WriteFileText((dist / "Varnoth.log").string(), "a log");

  test_support::MirrorInstallation(dist, run, {});

  EXPECT_TRUE(fs::is_symlink(run / "Quorl.dat"));
  EXPECT_FALSE(fs::exists(run / "Varnoth.log"));
  for (const char* data : {"UserOption.ini", "Rc/Interface/play.dwf"}) {
    SCOPED_TRACE(data);
    const std::string played = "saved by a run";
    ASSERT_TRUE(plat::sys::WriteWholeFile((run / data).string(), played.data(), played.size()));
    EXPECT_EQ(ReadFileText((run / data).string()), played);
    EXPECT_EQ(ReadFileText((dist / data).string()), "as built");
  }
}

// The network library logs beside itself, in the installation, unless told
// another folder: the programs of a run are told the run folder's logs/.
TEST(MirroredInstallationTest, TheGameLogsTheNetworkInTheRunFolder) {
  e2e::DemoRun run;
  // A move too short for its fields after the character list: the game
  // drops it and logs why.
  const std::string prepared = run.Prepare("network-log", [](peers::DemoGameServer& server) {
    std::string error;
    EXPECT_TRUE(server.AddTable("on 0101 frame 0501 00\n", &error)) << error;
  });
  ASSERT_EQ(prepared, "");
  e2e::ProgramGroup programs;
  ASSERT_TRUE(programs.Start((run.folder() / "Quorl.dat").string(), {}, run.folder(), run.ProgramEnvironment()));
  programs.ArmWatchdog(seconds(120));
  const std::string dropped = "Message [0x0501] shorter than its fields, dropped.";
  std::string logged;
  const bool written = e2e::WaitUntil(
      [&] {
        logged = NetworkLogsIn(run.network_log_dir());
        return logged.find(dropped) != std::string::npos;
      },
      seconds(60));
  programs.KillAll();
  EXPECT_TRUE(written) << "the run folder's logs/ holds: \"" << logged << "\"\n" << e2e::RunReport(run, {});
  // Each line carries its second: none of this run's is in the installation.
  const std::string installed = NetworkLogsIn(fs::path(OSTRAVEL_DIST_DIR) / "logs");
  std::istringstream lines(logged);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(installed.find(line), std::string::npos) << "the installation's logs/ holds: " << line;
  }
  run.Finish(HasFailure());
}

}  // namespace
