#pragma once
// A temporary folder with zlib bound, and the small file helpers the
// compression tests share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "file_text.h"
#include "scoped_temp_dir.h"
#include "squell/squell.h"

class SquellTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(InitDll(), 1); }
  void TearDown() override { CloseDll(); }

  ScopedTempDir dir_;
};

inline std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Every name in the current folder, so a test sees stray temporary files.
inline std::set<std::string> FolderEntries() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

// Runs a shell command; its standard output, and its exit status in *status.
inline std::string CommandOutput(const std::string& command, int* status) {
  std::string output;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    *status = -1;
    return output;
  }
  char chunk[65536];
  size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, count);
  int raw = ::pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

inline uint32_t LittleEndian32(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}
