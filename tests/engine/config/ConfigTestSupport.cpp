/*
 * Builds scrambled text containers in memory or on disk, and gives engine tests a started kernel
 * with a mark in its error file from which new error lines are counted.
 */
#include "ConfigTestSupport.h"

#include <filesystem>

#include "Kernel.h"

std::string EtxBytes(const std::string& text, Tolm::etx::Form form, u8 key) {
  std::vector<u8> bytes;
  Tolm::etx::BuildFile(text.data(), text.size(), key, form, &bytes);
  return std::string(bytes.begin(), bytes.end());
}

void WritePlain(const std::string& path, const std::string& bytes) {
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  // WriteFileText writes the file once its directories exist.
  WriteFileText(path, bytes);
}

void WriteEtx(const std::string& path, const std::string& text, Tolm::etx::Form form, u8 key) {
  WritePlain(path, EtxBytes(text, form, key));
}

void EngineTest::SetUp() {
  KernelTestDir::SetUp();
  // Kernel::Init runs after KernelTestDir::SetUp so that engine paths resolve in the fresh test
  // directory.
  ASSERT_TRUE(Kernel::Init(nullptr));
  // Errors written while the kernel starts are excluded from NewErrors.
  MarkErrors();
}

std::vector<std::string> EngineTest::NewErrors() const {
  std::vector<std::string> lines = LogTexts(PathOf("Varnoth.err"));
  // The std::min keeps a file shorter than the mark from indexing past its end; the result is then
  // empty.
  return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(error_mark_, lines.size())),
                                  lines.end());
}

void EngineTest::MarkErrors() { error_mark_ = LogTexts(PathOf("Varnoth.err")).size(); }
