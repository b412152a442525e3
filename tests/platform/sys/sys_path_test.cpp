#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/sys/file.h"
#include "platform/sys/path.h"
#include "scoped_temp_dir.h"

namespace fs = std::filesystem;
using namespace plat::sys;

namespace {

void Touch(const fs::path& p) {
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

}  // namespace

TEST(SysPath, ResolvesEachComponentWithoutRegardToCase) {
  ScopedTempDir dir;
  Touch("Rc/Locale/SysMsg0.ini");
  Touch("Rc/Mdl/default.jpg");

  struct Case {
    const char* asked;
    const char* expected;
  } cases[] = {
      {"Rc/Locale/SysMsg0.ini", "Rc/Locale/SysMsg0.ini"},
      {"rc/locale/sysmsg0.INI", "Rc/Locale/SysMsg0.ini"},
      {"RC\\MDL\\Default.JPG", "Rc/Mdl/default.jpg"},
      {"./rc/mdl/../Locale/sysmsg0.ini", "./Rc/Mdl/../Locale/SysMsg0.ini"},
      // Missing components are kept as written, so new files can be named.
      {"rc/Missing/New.txt", "Rc/Missing/New.txt"},
      {"rc/locale/NewFile.ini", "Rc/Locale/NewFile.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolvePath(c.asked), c.expected) << c.asked;
  }
  std::string absolute = (dir.path() / "RC/LOCALE/sysmsg0.ini").string();
  EXPECT_EQ(ResolvePath(absolute), (dir.path() / "Rc/Locale/SysMsg0.ini").string());
}

TEST(SysPath, ExactMatchWinsOverOtherCaseVariants) {
  ScopedTempDir dir;
  Touch("data/Name.txt");
  Touch("data/NAME.txt");
  EXPECT_EQ(ResolvePath("data/NAME.txt"), "data/NAME.txt");
  EXPECT_EQ(ResolvePath("data/Name.txt"), "data/Name.txt");
  // No exact match: the first variant in byte order, every time.
  EXPECT_EQ(ResolvePath("data/name.txt"), "data/NAME.txt");
}

// Lookups answer from an index of each folder; files made or removed after
// the index was built must be seen at once, as if the folder were read anew.
TEST(SysPath, LookupsFollowTheFolderAsItChanges) {
  ScopedTempDir dir;
  Touch("Tex/Stone.DDS");
  Touch("Tex/grass.dds");
  for (int i = 0; i < 200; ++i) Touch("Tex/filler" + std::to_string(i) + ".jpg");

  struct Case {
    const char* asked;
    const char* expected;
  };
  const Case before[] = {
      {"Tex/Stone.DDS", "Tex/Stone.DDS"},    // exact
      {"TEX/STONE.DDS", "Tex/Stone.DDS"},    // upper
      {"tEx/sToNe.dDs", "Tex/Stone.DDS"},    // mixed
      {"tex/GRASS.DDS", "Tex/grass.dds"},
      {"TEX/FILLER7.JPG", "Tex/filler7.jpg"},
      {"tex/Missing.dds", "Tex/Missing.dds"},  // missing: kept as written
      {"tex/Later.dds", "Tex/Later.dds"},
  };
  for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from the index
    for (const Case& c : before) EXPECT_EQ(ResolvePath(c.asked), c.expected) << c.asked;
  }

  Touch("Tex/LATER.dds");       // created after the index
  fs::remove("Tex/grass.dds");  // deleted after it
  fs::rename("Tex/Stone.DDS", "Tex/stone.dds");
  const Case after[] = {
      {"tex/Later.dds", "Tex/LATER.dds"},
      {"TEX/GRASS.DDS", "Tex/GRASS.DDS"},
      {"Tex/Stone.DDS", "Tex/stone.dds"},
      {"tex/STONE.dds", "Tex/stone.dds"},
  };
  for (const Case& c : after) EXPECT_EQ(ResolvePath(c.asked), c.expected) << c.asked;

  // A folder replaced by another of the same name is read afresh.
  fs::remove_all("Tex");
  Touch("TEX/Other.dds");
  EXPECT_EQ(ResolvePath("tex/other.DDS"), "TEX/Other.dds");
  EXPECT_EQ(ResolvePath("tex/stone.dds"), "TEX/stone.dds");
}

// Opening for reading answers from a folder's index once the folder has one;
// exact names still win and changes show at once.
TEST(SysPath, OpensFollowTheFolderAsItChanges) {
  ScopedTempDir dir;
  fs::create_directories("Rc");
  std::ofstream("Rc/Name.txt") << "mixed";
  std::ofstream("Rc/NAME.txt") << "upper";
  std::ofstream("Rc/other.txt") << "other";
  auto read = [](const char* path) {
    StdioFile file(OpenStdio(path, "rb"));
    if (!file) return std::string("(none)");
    char text[16] = {};
    size_t count = std::fread(text, 1, sizeof text - 1, file.get());
    return std::string(text, count);
  };
  for (int pass = 0; pass < 2; ++pass) {  // the first pass makes the index
    EXPECT_EQ(read("Rc/OTHER.TXT"), "other");
    EXPECT_EQ(read("Rc/Name.txt"), "mixed");
    EXPECT_EQ(read("Rc/NAME.txt"), "upper");
    EXPECT_EQ(read("Rc/name.txt"), "upper");  // the first variant in byte order
    EXPECT_EQ(read("Rc/new.txt"), "(none)");
  }
  std::ofstream("Rc/NEW.txt") << "new";
  fs::remove("Rc/NAME.txt");
  fs::remove("Rc/other.txt");
  EXPECT_EQ(read("Rc/new.txt"), "new");
  EXPECT_EQ(read("Rc/name.txt"), "mixed");
  EXPECT_EQ(read("Rc/NAME.txt"), "mixed");
  EXPECT_EQ(read("Rc/OTHER.TXT"), "(none)");
  EXPECT_EQ(read("Rc/other.txt"), "(none)");
}

// An index built long after the folder last changed is trusted without
// reading the folder again; a change still shows at once.
TEST(SysPath, SettledFolderStillSeesChanges) {
  ScopedTempDir dir;
  Touch("Old/Name.txt");
  fs::last_write_time("Old", fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(ResolvePath("old/NAME.TXT"), "Old/Name.txt");
  EXPECT_EQ(ResolvePath("old/NEW.TXT"), "Old/NEW.TXT");
  Touch("Old/new.txt");
  EXPECT_EQ(ResolvePath("old/NEW.TXT"), "Old/new.txt");
  fs::remove("Old/Name.txt");
  EXPECT_EQ(ResolvePath("old/NAME.TXT"), "Old/NAME.TXT");
}

TEST(SysPath, SplitsLikeTheClassicSplitter) {
  struct Case {
    const char* path;
    PathParts expected;
  } cases[] = {
      {"/Rc/Mdl/char.tex.td", {"", "/Rc/Mdl/", "char.tex", ".td"}},
      {"C:\\Game\\Varnoth.cfg", {"C:", "\\Game\\", "Varnoth", ".cfg"}},
      {"Varnoth.log", {"", "", "Varnoth", ".log"}},
      {"/Rc/Mdl/", {"", "/Rc/Mdl/", "", ""}},
      {"dir/noext", {"", "dir/", "noext", ""}},
      {"mixed\\sep/name.a.b", {"", "mixed\\sep/", "name.a", ".b"}},
      {"", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    PathParts p = SplitPath(c.path);
    EXPECT_EQ(p.drive, c.expected.drive) << c.path;
    EXPECT_EQ(p.dir, c.expected.dir) << c.path;
    EXPECT_EQ(p.name, c.expected.name) << c.path;
    EXPECT_EQ(p.ext, c.expected.ext) << c.path;
  }
}

TEST(SysPath, WorkingDirectoryChangesOnlyToDirectoriesThatExist) {
  ScopedTempDir dir;
  fs::create_directories("Logics/L001_Login");
  Touch("afile");
  std::string start = WorkingDirectory();

  EXPECT_FALSE(SetWorkingDirectory("no/such/dir"));
  EXPECT_FALSE(SetWorkingDirectory("afile"));
  EXPECT_FALSE(SetWorkingDirectory(""));
  EXPECT_EQ(WorkingDirectory(), start);

  EXPECT_TRUE(SetWorkingDirectory("logics\\l001_login"));
  EXPECT_EQ(fs::path(WorkingDirectory()), dir.path() / "Logics/L001_Login");
}

TEST(SysPath, WorkingDirectoryLongerThanAnyFixedBuffer) {
  ScopedTempDir dir;
  fs::path deep = dir.path();
  for (int i = 0; i < 40; ++i) deep /= "a-rather-long-directory-name";
  fs::create_directories(deep);
  ASSERT_TRUE(SetWorkingDirectory(deep.string()));
  EXPECT_EQ(WorkingDirectory(), deep.string());
  EXPECT_GT(WorkingDirectory().size(), 1000u);
}

TEST(SysPath, FileQueriesAndDirectoryCreation) {
  ScopedTempDir dir;
  Touch("Some/File.TXT");
  EXPECT_TRUE(FileExists("some/file.txt"));
  EXPECT_TRUE(DirectoryExists("SOME"));
  EXPECT_FALSE(DirectoryExists("some/file.txt"));
  EXPECT_FALSE(FileExists("some/other.txt"));
  EXPECT_TRUE(CreateDirectory("some/Sub"));
  EXPECT_TRUE(CreateDirectory("SOME/sub"));  // already there, in another case
  EXPECT_FALSE(CreateDirectory("missing/parent/child"));
  EXPECT_TRUE(RemoveFile("SOME/FILE.txt"));
  EXPECT_FALSE(FileExists("Some/File.TXT"));
}
