/*
 * Tests File and the whole-file helpers. The open mode decides what happens to existing and
 * missing files, and each path matches an existing file in any letter case. Reads, seeks, size and
 * writes are checked, along with whole-file replacement, appending, and stdio opening with
 * backslash separators. The relative paths land in the ScopedTempDir folder, whose directory
 * listing is counted below.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/sys/file.h"
#include "file_text.h"
#include "scoped_temp_dir.h"

namespace fs = std::filesystem;
using namespace plat::sys;

TEST(SysFile, OpenModesTreatExistingAndMissingFilesAsDocumented) {
  // A null expected content means the file must not exist after the open attempt.
  struct Case {
    FileMode mode;
    bool file_exists;
    bool opens;
    const char* content_after_writing_B;
  } cases[] = {
      {FileMode::kCreateAlways, true, true, "B"},
      {FileMode::kCreateAlways, false, true, "B"},
      {FileMode::kOpenAlways, true, true, "Bld"},  // kept, written from the start
      {FileMode::kOpenAlways, false, true, "B"},
      {FileMode::kAppend, true, true, "oldB"},
      {FileMode::kAppend, false, true, "B"},
      {FileMode::kTruncateExisting, true, true, "B"},
      {FileMode::kTruncateExisting, false, false, nullptr},
      {FileMode::kCreateNew, true, false, "old"},
      {FileMode::kCreateNew, false, true, "B"},
      {FileMode::kReadWrite, true, true, "Bld"},
      {FileMode::kReadWrite, false, false, nullptr},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    // Each row gets its own ScopedTempDir, so it starts with or without "f.bin" as its flag says.
    if (c.file_exists) std::ofstream("f.bin") << "old";
    File f;
    // An existing file is found in any letter case; a new one takes the name as written.
    ASSERT_EQ(f.Open(c.file_exists ? "F.BIN" : "f.bin", c.mode), c.opens) << static_cast<int>(c.mode) << " exists=" << c.file_exists;
    if (c.opens) {
      EXPECT_TRUE(f.Write("B"));
      f.Close();
    }
    // Writing "B" over "old" from the start gives "Bld" for the modes that keep the file without
    // truncating it. kCreateNew on an existing file fails and leaves "old".
    if (c.content_after_writing_B) {
      EXPECT_EQ(ReadFileText("f.bin"), c.content_after_writing_B) << static_cast<int>(c.mode);
    } else {
      EXPECT_FALSE(fs::exists("f.bin"));
    }
  }
}

TEST(SysFile, ReadsSeeksAndReportsSize) {
  ScopedTempDir dir;
  std::ofstream("data.bin", std::ios::binary) << "0123456789";
  File f;
  ASSERT_TRUE(f.Open("Data.bin", FileMode::kRead));
  EXPECT_EQ(f.Size(), 10);
  char buffer[4] = {};
  // Three bytes before the end of ten puts the position at 7, so a 4-byte read gets 3 bytes and
  // Tell reports 10.
  EXPECT_TRUE(f.Seek(-3, SeekOrigin::kEnd));
  EXPECT_EQ(f.Read(buffer, sizeof buffer), 3u);  // short only at the end
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(f.Tell(), 10);
  EXPECT_FALSE(f.Write("x"));  // read only
}

TEST(SysFile, DirectoriesAndMissingFilesDoNotOpen) {
  ScopedTempDir dir;
  fs::create_directory("adir");
  File f;
  EXPECT_FALSE(f.Open("adir", FileMode::kRead));
  EXPECT_FALSE(f.Open("missing", FileMode::kRead));
  // After a failed open, Size reports -1.
  EXPECT_EQ(f.Size(), -1);
  std::string out = "unchanged";
  EXPECT_FALSE(ReadWholeFile("missing", &out));
}

TEST(SysFile, WholeFileWriteReplacesInOneStepAndLeavesNoTemporaryBehind) {
  ScopedTempDir dir;
  std::ofstream("Target.txt") << "previous content";
  ASSERT_TRUE(WriteWholeFile("target.txt", "new", 3));
  std::string read;
  ASSERT_TRUE(ReadWholeFile("TARGET.TXT", &read));
  EXPECT_EQ(read, "new");
  int entries = 0;
  for (auto& e : fs::directory_iterator(".")) {
    (void)e;
    ++entries;
  }
  // Only the target remains: the replacement leaves no temporary file in the folder.
  EXPECT_EQ(entries, 1);

  // A target in a missing directory fails and writes nothing.
  EXPECT_FALSE(WriteWholeFile("nodir/x.txt", "x", 1));
}

TEST(SysFile, ReadsLargeFilesWhole) {
  ScopedTempDir dir;
  std::string big(200000, '\0');
  // Multiplying i by 7 and narrowing to char gives a repeating pattern that includes zero bytes,
  // starting with 0 at i=0. A read that stopped at a zero byte would fail the size check.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(WriteWholeFile("big", big.data(), big.size()));
  std::vector<uint8_t> read;
  ASSERT_TRUE(ReadWholeFile("big", &read));
  ASSERT_EQ(read.size(), big.size());
  EXPECT_EQ(0, std::memcmp(read.data(), big.data(), big.size()));
}

TEST(SysFile, AppendsAndOpensStdioByGamePath) {
  ScopedTempDir dir;
  fs::create_directory("Logs");
  // "logs/a.log" finds the existing "Logs" folder, and the second append, spelled in other cases,
  // reaches the same file.
  EXPECT_TRUE(AppendToFile("logs/a.log", "one\r\n"));
  EXPECT_TRUE(AppendToFile("LOGS/A.log", "two\r\n"));
  EXPECT_EQ(ReadFileText("Logs/a.log"), "one\r\ntwo\r\n");
  std::FILE* f = OpenStdio("logs\\A.LOG", "rb");
  ASSERT_NE(f, nullptr);
  char buffer[4] = {};
  EXPECT_EQ(std::fread(buffer, 1, 3, f), 3u);
  std::fclose(f);
  EXPECT_STREQ(buffer, "one");
}
