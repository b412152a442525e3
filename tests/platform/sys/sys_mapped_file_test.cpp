/*
 * Tests MappedFile, which maps a whole file and reports a status. Writes to the view never reach
 * the file, and Close drops the data. Missing paths, folders and empty files are refused without
 * creating or deleting anything, and moving a view hands over the mapping.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_text.h"
#include "platform/sys/mapped_file.h"
#include "scoped_temp_dir.h"

using plat::sys::MappedFile;

TEST(SysMappedFile, MapsAWholeFileAsAPrivateWritableView) {
  ScopedTempDir dir;
  WriteFileText("Data.bin", "mapped bytes");
  MappedFile view;
  ASSERT_EQ(view.Open("DATA.BIN"), MappedFile::Status::kOk);  // found in any letter case
  ASSERT_TRUE(view.IsOpen());
  ASSERT_EQ(view.Size(), 12u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(view.Data()), view.Size()), "mapped bytes");

  // The write changes only the private view; after Close the file still reads as before.
  view.Data()[0] = 'M';
  view.Close();
  EXPECT_FALSE(view.IsOpen());
  EXPECT_EQ(view.Data(), nullptr);
  EXPECT_EQ(ReadFileText("Data.bin"), "mapped bytes");
}

TEST(SysMappedFile, RefusesWhatItCannotMapAndNeverCreatesOrDeletes) {
  ScopedTempDir dir;
  WriteFileText("empty.bin", "");
  std::filesystem::create_directory("folder");
  struct Case {
    const char* path;
    MappedFile::Status status;
  } cases[] = {
      {"missing.bin", MappedFile::Status::kOpenFailed},
      {"folder", MappedFile::Status::kOpenFailed},
      {"empty.bin", MappedFile::Status::kEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    MappedFile view;
    EXPECT_EQ(view.Open(c.path), c.status);
    EXPECT_FALSE(view.IsOpen());
    // A refused open leaves the size at 0.
    EXPECT_EQ(view.Size(), 0u);
  }
  EXPECT_FALSE(std::filesystem::exists("missing.bin"));
  EXPECT_TRUE(std::filesystem::exists("empty.bin"));
}

TEST(SysMappedFile, AMovedViewBelongsToItsNewOwner) {
  ScopedTempDir dir;
  WriteFileText("a.bin", "abc");
  MappedFile first;
  ASSERT_EQ(first.Open("a.bin"), MappedFile::Status::kOk);
  MappedFile second = std::move(first);
  // The moved-from view is left closed.
  EXPECT_FALSE(first.IsOpen());
  ASSERT_TRUE(second.IsOpen());
  EXPECT_EQ(second.Data()[2], 'c');
}
