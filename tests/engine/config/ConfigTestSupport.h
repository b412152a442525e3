#pragma once
// Fixtures of the text pipeline tests: scrambled files written in code, and
// the kernel started in a fresh directory so engine paths resolve there.
#include <string>
#include <vector>

#include "EtxFormat.h"
#include "KernelTestDir.h"

// The container bytes of a text.
std::string EtxBytes(const std::string& text, Tolm::etx::Form form = Tolm::etx::Form::kAdditive,
                     u8 key = 0x11);
// Writes the container (directories made as needed); the path is relative
// to the working directory ("Rc/a.ini") or absolute.
void WriteEtx(const std::string& path, const std::string& text,
              Tolm::etx::Form form = Tolm::etx::Form::kAdditive, u8 key = 0x11);
void WritePlain(const std::string& path, const std::string& bytes);

// The kernel started (no window) in the test directory.
class EngineTest : public KernelTestDir {
 protected:
  void SetUp() override;

  // Error file lines written since SetUp (or the last MarkErrors).
  std::vector<std::string> NewErrors() const;
  void MarkErrors();

 private:
  size_t error_mark_ = 0;
};
