// zlib bound at run time: a missing library or function is reported, never
// answered with unbound functions.
#include <string>

#include "squell_test_support.h"
#include "zlib_api.h"

using testing::HasSubstr;

// One case is a library that cannot be loaded at all; the other loads but lacks the gzip
// functions.
TEST(SquellBinding, MissingLibraryOrFunctionFailsAndBindsNothing) {
  struct Case {
    const char* library;
    const char* errorMentions;
  } cases[] = {
      {"libsquell-test-missing.so.0", "can't load zlib: libsquell-test-missing.so.0"},
      {"libm.so.6", "can't find gzread in zlib"},  // a real library without the gzip functions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    squell::ZlibApi zlib;
    std::string error;
    // Load fails and reports why in error.
    EXPECT_FALSE(zlib.Load(c.library, &error));
    EXPECT_THAT(error, HasSubstr(c.errorMentions));
    // After a failed Load no function is bound, and Unload returns false because nothing was
    // loaded.
    EXPECT_FALSE(zlib.IsBound());
    EXPECT_EQ(zlib.gzread, nullptr);
    EXPECT_EQ(zlib.gzopen, nullptr);
    EXPECT_FALSE(zlib.Unload());
  }
}

TEST(SquellBinding, SystemZlibBindsEveryFunctionAndUnloadsOnce) {
  squell::ZlibApi zlib;
  std::string error;
  ASSERT_TRUE(zlib.Load("libz.so.1", &error)) << error;
  EXPECT_NE(zlib.gzopen, nullptr);
  EXPECT_NE(zlib.gzread, nullptr);
  EXPECT_NE(zlib.gzwrite, nullptr);
  EXPECT_NE(zlib.gzerror, nullptr);
  EXPECT_NE(zlib.gzclose, nullptr);
  EXPECT_NE(zlib.gzdirect, nullptr);
  // The first Unload succeeds and clears the bound functions; a second Unload returns false.
  EXPECT_TRUE(zlib.Unload());
  EXPECT_EQ(zlib.gzopen, nullptr);
  EXPECT_FALSE(zlib.Unload());
}

TEST(SquellExports, InitDllAndCloseDllFollowTheLoadedState) {
  // CloseDll returns 0 when nothing is loaded and nonzero when it actually unloads.
  EXPECT_EQ(CloseDll(), 0) << "nothing loaded yet";
  EXPECT_EQ(InitDll(), 1);
  EXPECT_EQ(InitDll(), 1) << "a second call keeps the binding";
  EXPECT_NE(CloseDll(), 0);
  EXPECT_EQ(CloseDll(), 0);
  EXPECT_EQ(InitDll(), 1) << "and it loads again after closing";
  EXPECT_NE(CloseDll(), 0);
}
