#pragma once
// Runs each test in a fresh temporary directory as its working directory,
// holding the default texture the resource manager starts with (Rc/Mdl), the
// sound effect table the engine needs (Rc/SoundEffect.ini), a font
// description without fonts (Rc/Font/Default.ini) and a cursor description
// without images (Rc/Cursor/Default.ini), which [System] FontDesc and
// CursorDesc name unless the test's configuration names others, and
// leaves the kernel, the clock and the platform hooks as they were; the
// random numbers start from the same seed in every test. The engine's 3D
// device is the recording one unless a test chooses OpenGL.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "file_text.h"
#include "scoped_temp_dir.h"

class KernelTestDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A path inside the test directory.
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  // Creates nested directories of 100-character names under the current
  // directory until the path is longer than `length`; answers it.
  static std::string MakeDeepDirectory(size_t length);

  std::string dir_;

 private:
  std::unique_ptr<ScopedTempDir> temp_;
};

bool PathExists(const std::string& path);
inline std::string ReadFile(const std::string& path) { return ReadFileText(path); }
// The texts of a log file's lines, without time stamp and line end.
std::vector<std::string> LogTexts(const std::string& path);
// Takes every queued message; true when a quit request was among them.
bool DrainQuit();
