/*
 * Tests Library loading a shared library by system name or by path, finding its symbols, reporting
 * failures through LastError, and unloading. Moving a Library moves the loaded library with it.
 * IsLoadedInProcess asks the dynamic loader whether the library is still mapped without loading
 * it.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/sys/library.h"
#include "scoped_temp_dir.h"

namespace fs = std::filesystem;
using plat::sys::Library;
using testing::HasSubstr;

namespace {

using AnswerFunction = int();

// True while the process has the library at `path` loaded.
bool IsLoadedInProcess(const std::string& path) {
  // RTLD_NOLOAD gives a handle only for a library already loaded, but it adds a reference, so the
  // handle is closed again.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  ::dlclose(handle);
  return true;
}

}  // namespace

TEST(SysLibrary, SystemLibraryByNameGivesItsFunctions) {
  Library library;
  ASSERT_TRUE(library.Load("libm.so.6")) << library.LastError();
  auto* cosine = library.FindFunction<double(double)>("cos");
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  // A successful lookup leaves LastError empty.
  EXPECT_TRUE(library.LastError().empty());

  EXPECT_EQ(library.FindSymbol("no_such_symbol_here"), nullptr);
  EXPECT_THAT(library.LastError(), HasSubstr("no_such_symbol_here"));
  EXPECT_TRUE(library.Free());
  // A second Free fails because nothing is loaded, and lookups after Free return null.
  EXPECT_FALSE(library.Free());
  EXPECT_EQ(library.FindSymbol("cos"), nullptr);
}

TEST(SysLibrary, MissingLibraryFailsWithItsName) {
  for (const char* name : {"libplatform-test-missing.so.3", "./missing\\Nowhere.dll"}) {
    Library library;
    EXPECT_FALSE(library.Load(name));
    EXPECT_FALSE(library.IsLoaded());
    // For the path with a backslash, only its final name has to appear in the error.
    EXPECT_THAT(library.LastError(), HasSubstr(name[0] == '.' ? "Nowhere.dll" : name));
  }
}

TEST(SysLibrary, PathIsFoundInAnyLetterCaseWithEitherSeparator) {
  ScopedTempDir dir;
  fs::create_directory("Plugins");
  // The plugin is copied under a folder and file name in other letter cases than the ones asked
  // for below.
  fs::copy_file(LIBRARY_TEST_PLUGIN, "Plugins/Answer.DLL");

  Library library;
  ASSERT_TRUE(library.Load(".\\plugins\\answer.dll")) << library.LastError();
  auto* answer = library.FindFunction<AnswerFunction>("LibraryTestAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
}

TEST(SysLibrary, OwnershipMovesAndTheLastOwnerUnloads) {
  ScopedTempDir dir;
  std::string path = (dir.path() / "answer.so").string();
  fs::copy_file(LIBRARY_TEST_PLUGIN, path);
  {
    Library first;
    ASSERT_TRUE(first.Load(path));
    Library second(std::move(first));
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_TRUE(second.IsLoaded());
    Library third;
    third = std::move(second);
    ASSERT_NE(third.FindFunction<AnswerFunction>("LibraryTestAnswer"), nullptr);
    EXPECT_TRUE(IsLoadedInProcess(path));
  }
  // All three objects are gone here; only third held the library, and its end unloaded it from the
  // process.
  EXPECT_FALSE(IsLoadedInProcess(path));
}
