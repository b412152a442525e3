// The run folder the chain runs in: what a program writes there (through the
// platform's file writer, which keeps links and replaces what they point to)
// stays there, and the installation is left as built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MirroredInstallation.h"
#include "file_text.h"
#include "platform/sys/file.h"
#include "scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace
