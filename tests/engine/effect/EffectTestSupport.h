#pragma once
// What the effect tests share: a started engine (recording device) in a
// fresh working directory, the engine's generator seeded, and file helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Kernel.h"
#include "KernelTestDir.h"
#include "platform/sys/file.h"
#include "platform/sys/random.h"

namespace effect_test {

class EffectTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(Kernel::Init(nullptr));
    plat::sys::SeedRandom(1234);
  }
  void TearDown() override {
    Kernel::Uninit();
    KernelTestDir::TearDown();
  }
  std::vector<uint8_t> FileBytes(const std::string& name) const {
    std::vector<uint8_t> bytes;
    plat::sys::ReadWholeFile(PathOf(name), &bytes);
    return bytes;
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    ASSERT_TRUE(plat::sys::WriteWholeFile(PathOf(name), bytes.data(), bytes.size()));
  }
  void WriteText(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(plat::sys::WriteWholeFile(PathOf(name), text.data(), text.size()));
  }
};

}  // namespace effect_test
