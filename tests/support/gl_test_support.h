#pragma once
// A GL device on a hidden offscreen window, pixel reads and PNG snapshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/driver.h"
#include "platform/win/window.h"
#include "png_file.h"
#include "scoped_temp_dir.h"
#include "vertices.h"

namespace gfx_test {

using test_support::WritePng;

struct Rgb {
  int r, g, b;
};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
Rgb ToRgb(uint32_t argb);
// True when every channel is within `tolerance`.
bool Near(uint32_t argb, Rgb expected, int tolerance = 3);

class GlDeviceTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kWidth = 96;
  static constexpr uint32_t kHeight = 64;

  void SetUp() override;
  void TearDown() override;

  // The engine's fixed render defaults.
  void EngineDefaults();
  // Reads the whole back buffer into frame_.
  void Read();
  uint32_t At(int x, int y) const { return frame_[static_cast<size_t>(y) * kWidth + x]; }
  // Writes the frame to the test's directory, and to build/gfx-snapshots
  // when `keep` (representative pictures for a person to look at).
  void Snapshot(const std::string& name, bool keep = false);
  bool DrawQuad(const ScreenQuad& quad);

  ScopedTempDir dir_;
  plat::win::WindowHandle window_ = nullptr;
  std::unique_ptr<plat::gfx::Driver> driver_;
  std::unique_ptr<plat::gfx::Device> device_;
  std::vector<uint32_t> frame_;
};

}  // namespace gfx_test
