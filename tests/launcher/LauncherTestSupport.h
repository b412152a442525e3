#pragma once
// What the launcher tests share: a staged machine in a fresh folder holding
// the launcher's files.
#include <gtest/gtest.h>

#include <string>

#include "FakeMachine.h"
#include "file_text.h"
#include "scoped_temp_dir.h"

namespace launcher_testing {

// Every report and box key the launcher reads, each with the text "text of <key>".
inline std::string TextsFile(const std::string& tag = "text of ") {
  std::string text = "[System]\r\n";
  for (const char* key : {"MSG00", "MSG01", "MSG11", "MSG21", "MSG31", "MSG32", "MSG42", "MSG51", "MSG52", "MSG54",
                          "MSG58", "MSG90", "MSG91", "MSG92"}) {
    text += std::string(key) + "=" + tag + key + "\r\n";
  }
  return text;
}

inline std::string LimitsFile(int lower_cpu, int upper_cpu, int lower_mem, int upper_mem) {
  return "[Limit]\r\nLowerCPU=" + std::to_string(lower_cpu) + "\r\nUpperCPU=" + std::to_string(upper_cpu) +
         "\r\nLowerMem=" + std::to_string(lower_mem) + "\r\nUpperMem=" + std::to_string(upper_mem) + "\r\n";
}

class LauncherTest : public ::testing::Test {
 protected:
  void WriteFile(const std::string& name, const std::string& text) { WriteFileText(dir_ / name, text); }
  std::string ReadFile(const std::string& name) const { return ReadFileText(dir_ / name); }

  ScopedTempDir dir_;
  testing_machine::FakeMachine machine_;
};

}  // namespace launcher_testing
