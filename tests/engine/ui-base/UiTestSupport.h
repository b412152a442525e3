#pragma once
// The engine started on OpenGL offscreen behind a hidden main frame, in a
// fresh directory holding a configuration that names a font description and
// a cursor description written by UiDesc, with the loading screen's and the
// compass's pictures; frames read back and saved as PNG snapshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KernelTestDir.h"
#include "UiDescWriters.h"
#include "platform/app/frame_window.h"

namespace ui_test {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
constexpr uint32_t kGround = 0xFF808080;  // mid grey: a black shadow shows on it

// Writes bytes to a path relative to the working directory, making its folders.
void WriteBytes(const std::string& path, const imagewrite::Bytes& bytes);
// The engine configuration with [System] FontDesc and CursorDesc (and
// [SvrD3D] ExclusiveMode when `full_screen`).
void WriteConfig(bool full_screen = false);
void WriteFontDesc(const std::vector<uidesc::FontEntry>& fonts, const std::string& path = "/Rc/Font/FontDesc.ini");
// Cursor n uses shape n; the description names them in that order.
void WriteCursors(int count);
void WriteLoadingPictures();

// Pixel box of everything in a frame within `tolerance` of the colour.
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  int count = 0;
  bool Empty() const { return count == 0; }
};
Box FindColour(const std::vector<uint32_t>& frame, uint32_t argb, int tolerance = 24, int width = kScreenW);

class UiTest : public KernelTestDir {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the data and starts the kernel; `write_data` false leaves the
  // directory for the test to fill first.
  void Start(bool full_screen = false);
  // Clears the back buffer to `ground` inside a scene the test then draws in.
  void BeginFrame(uint32_t ground = kGround);
  void EndFrame();
  std::vector<uint32_t> ReadFrame();
  void Snapshot(const std::string& name, const std::vector<uint32_t>& frame);
  uint32_t At(const std::vector<uint32_t>& frame, int x, int y) const {
    return frame[static_cast<size_t>(y) * kScreenW + static_cast<size_t>(x)];
  }
  std::vector<std::string> ErrLines() const { return LogTexts(PathOf("Varnoth.err")); }
  std::vector<std::string> LogLines() const { return LogTexts(PathOf("Varnoth.log")); }

  plat::app::FrameWindow frame_;
  bool started_ = false;
};

// The standard font set: 12 pixels, then a bold 16.
std::vector<uidesc::FontEntry> StandardFonts();

}  // namespace ui_test
