// SDL_ttf and fontconfig are opened by the first text that needs them, not
// by the program's start: a program that draws no text never loads them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/font.h"

namespace {

bool Loaded(const char* library) {
  void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

constexpr const char* kFaceLibrary = "libSDL2_ttf-2.0.so.0";
constexpr const char* kConfigLibrary = "libfontconfig.so.1";
// Two Hangul syllables and a Latin letter, in code page 949.
constexpr char kMixedText[] = "\xC7\xD1\xB1\xDB" "A";

TEST(FontLoading, TheFirstDialogFontLoadsTheLibrariesAndMeasures) {
  ASSERT_FALSE(Loaded(kFaceLibrary)) << "loaded with the program";
  ASSERT_FALSE(Loaded(kConfigLibrary)) << "loaded with the program";

  const plat::app::Font& font = plat::app::Font::Get("", 12);
  EXPECT_TRUE(Loaded(kFaceLibrary));
  EXPECT_TRUE(Loaded(kConfigLibrary));
  ASSERT_TRUE(font.Loaded()) << "no face covering Korean is installed";
  EXPECT_GT(font.Height(), 0);
  EXPECT_GT(font.TextWidth(kMixedText), font.TextWidth("A"));
}

// The configuration read beside the program's start is the one the lookups
// then use: they wait for it rather than read it again.
TEST(FontLoading, LookupsPreparedEarlyWaitForTheConfigurationAndFindAFace) {
  plat::app::Font::PrepareLookups();
  plat::app::Font::PrepareLookups();  // a second call starts nothing more
  const plat::app::FaceFile face = plat::app::Font::FindFile("");
  ASSERT_FALSE(face.path.empty()) << "no face covering Korean is installed";
  EXPECT_TRUE(std::filesystem::is_regular_file(face.path)) << face.path;
  EXPECT_TRUE(Loaded(kConfigLibrary));
  EXPECT_EQ(plat::app::Font::FindFile("").path, face.path);
}

}  // namespace
