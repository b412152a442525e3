// The path server: entering directories, the saved-directory stack, and the
// path splitting table.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "KernelTestDir.h"
#include "SvrPath.h"
#include "platform/sys/path.h"

namespace {

class PathServer : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    // base_ is a fixed 512-byte buffer, so the directory and its terminator must fit before
    // strcpy.
    ASSERT_LT(dir_.size(), sizeof base_);
    std::strcpy(base_, dir_.c_str());
    ASSERT_TRUE(PathExists(PathOf("Rc/Mdl")));  // made with the default texture
    // SvrPath is one shared instance from GetInst, so each test creates it with this directory and
    // TearDown destroys it again.
    path_->Create(base_);
  }
  void TearDown() override {
    path_->Destroy();
    KernelTestDir::TearDown();
  }

  static std::string Cwd() { return plat::sys::WorkingDirectory(); }

  char base_[512] = {};
  SvrPath* path_ = SvrPath::GetInst();
};

TEST_F(PathServer, SetPathEntersDirectoriesByMode) {
  struct Case {
    std::string path;
    unsigned mode;
    bool answer;
    std::string where;  // relative to the base; "" for the base itself
  } cases[] = {
      {".", 0, true, ""},
      {".", 1, true, ""},
      {".", 2, true, ""},
      {"/Rc", 0, true, "/Rc"},
      {"/rc/MDL", 0, true, "/Rc/Mdl"},  // letter case does not matter
      {dir_ + "/Rc/Mdl", 1, true, "/Rc/Mdl"},
      {"/Rc", 2, false, ""},
      {"/Missing", 0, false, ""},
      {dir_ + "/Missing", 1, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " mode " + std::to_string(c.mode));
    // Every case starts at the base, so a failed SetPath can be seen to leave the working
    // directory where it was.
    ASSERT_TRUE(path_->SetPathToBase());
    // Mode 0 joins the path to the base and mode 1 takes it as a full path; mode 2 accepts "." but
    // refuses "/Rc". A missing directory fails in both modes tried.
    EXPECT_EQ(path_->SetPath(c.path, c.mode), c.answer);
    EXPECT_EQ(Cwd(), dir_ + c.where);
  }
}

TEST_F(PathServer, PopReturnsToWhatPushSavedAlsoAfterAFailedSetPath) {
  ASSERT_TRUE(path_->SetPath("/Rc", SvrPath::kFromBase));
  path_->Push();
  ASSERT_TRUE(path_->SetPath("/Rc/Mdl", SvrPath::kFromBase));
  path_->Push();
  // The failed SetPath neither pushes nor disturbs the stack, so the two Pops below still find
  // /Rc/Mdl and then /Rc.
  EXPECT_FALSE(path_->SetPath("/Missing", SvrPath::kFromBase));
  ASSERT_TRUE(path_->SetPathToBase());

  path_->Pop();
  EXPECT_EQ(Cwd(), dir_ + "/Rc/Mdl");
  path_->Pop();
  EXPECT_EQ(Cwd(), dir_ + "/Rc");
  path_->Pop();  // empty stack: nothing happens
  EXPECT_EQ(Cwd(), dir_ + "/Rc");
}

TEST_F(PathServer, PushSavesADeepWorkingDirectoryWhole) {
  // The path is longer than 300 characters; Pop must restore it exactly after SetPathToBase has
  // moved away.
  std::string deep = MakeDeepDirectory(300);
  ASSERT_GT(deep.size(), 300u);
  ASSERT_TRUE(plat::sys::SetWorkingDirectory(deep));

  path_->Push();
  ASSERT_TRUE(path_->SetPathToBase());
  path_->Pop();

  EXPECT_EQ(Cwd(), deep);
}

TEST_F(PathServer, DestroyForgetsTheStackAndStaysPut) {
  path_->Push();
  ASSERT_TRUE(path_->SetPath("/Rc", SvrPath::kFromBase));
  // Destroy drops the saved entry without returning to it, so the working directory stays in /Rc
  // and the later Pop has nothing to restore.
  path_->Destroy();
  EXPECT_EQ(Cwd(), dir_ + "/Rc");
  path_->Pop();
  EXPECT_EQ(Cwd(), dir_ + "/Rc");
}

TEST_F(PathServer, GivesTheBasePath) {
  char out[512];
  // Filling with 'z' shows that GetBasePath writes its own terminator.
  std::memset(out, 'z', sizeof out);
  path_->GetBasePath(out);
  EXPECT_STREQ(out, dir_.c_str());
  EXPECT_EQ(path_->GetBasePath(), dir_);
}

TEST(PathSplitting, GivesDirectoryNameTitleAndExtension) {
  struct Case {
    const char* path;
    const char* dir;
    const char* file_name;
    const char* title;
    const char* ext;
  } cases[] = {
      {"/Rc/Mdl/model.tar.gz", "/Rc/Mdl/", "model.tar.gz", "model.tar", ".gz"},
      {"C:\\Game\\Rc\\tex.v2.jpg", "C:\\Game\\Rc\\", "tex.v2.jpg", "tex.v2", ".jpg"},
      {"Rc\\Locale/SysMsg0.ini", "Rc\\Locale/", "SysMsg0.ini", "SysMsg0", ".ini"},
      {"noext", "", "noext", "noext", ""},
      {"/Rc/", "/Rc/", "", "", ""},
      {"", "", "", "", ""},
  };
  SvrPath* path = SvrPath::GetInst();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Both '/' and '\\' separate, even mixed; the directory keeps its trailing separator, the
    // title loses only the last extension, and the extension keeps its dot. Text with no separator
    // has an empty directory.
    EXPECT_EQ(path->GetDir(std::string(c.path)), c.dir);
    EXPECT_EQ(path->GetFileName(std::string(c.path)), c.file_name);
    EXPECT_EQ(path->GetFileTitle(std::string(c.path)), c.title);
    EXPECT_EQ(path->GetFileExt(std::string(c.path)), c.ext);

    // The character forms write into a buffer of kPartBufferSize and must agree with the string
    // forms.
    char out[SvrPath::kPartBufferSize];
    path->GetDir(c.path, out);
    EXPECT_STREQ(out, c.dir);
    path->GetFileName(c.path, out);
    EXPECT_STREQ(out, c.file_name);
    path->GetFileTitle(c.path, out);
    EXPECT_STREQ(out, c.title);
    path->GetFileExt(c.path, out);
    EXPECT_STREQ(out, c.ext);
  }
}

TEST(PathSplitting, CharacterFormsStayWithinTheirBuffer) {
  const std::string name(400, 'n');
  const std::string path = "/Rc/" + name + ".ini";
  char out[SvrPath::kPartBufferSize + 16];
  std::memset(out, '#', sizeof out);

  // A 400-character title is cut to kPartBufferSize − 1 characters plus the terminator, and the
  // byte just past the buffer keeps its '#'.
  SvrPath::GetInst()->GetFileTitle(path.c_str(), out);

  EXPECT_EQ(std::string(out), std::string(SvrPath::kPartBufferSize - 1, 'n'));
  EXPECT_EQ(out[SvrPath::kPartBufferSize], '#');
  EXPECT_EQ(SvrPath::GetInst()->GetFileTitle(path), name);  // the text form is whole
}

}  // namespace
