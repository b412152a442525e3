#pragma once
// The engine started on a hidden frame window with the OpenGL device, for
// tests that look at real frames. Files the engine must find when it starts
// are written in BeforeStart(); a fixture's own SetUp calls this one first
// and stops on a fatal failure.
#include <cstdint>
#include <vector>

#include "KernelTestDir.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/device.h"

class GlKernelTest : public KernelTestDir {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual void BeforeStart() {}

  plat::app::FrameWindow frame_;
  plat::gfx::Device* device_ = nullptr;
};

// Ends the engine's scene, reads the finished back buffer (empty when it
// cannot be read) and flips it.
std::vector<uint32_t> FinishFrame();
