#pragma once
// The engine started on a hidden frame window with the OpenGL device, for
// tests that look at real frames. Files the engine must find when it starts
// are written in BeforeStart(); a fixture's own SetUp calls this one first
// and stops on a fatal failure.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "KernelTestDir.h"
#include "PsrIni.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/device.h"

class GlKernelTest : public KernelTestDir {
 protected:
  // The size of the game's frame unless a fixture asks for another.
  explicit GlKernelTest(int clientWidth = 812, int clientHeight = 650)
      : clientWidth_(clientWidth), clientHeight_(clientHeight) {}

  void SetUp() override;
  void TearDown() override;
  virtual void BeforeStart() {}

  // Copies folders and files of the demo data the build installed into the
  // test directory at the same paths (in BeforeStart, for the engine to find).
  void CopyDemoData(std::initializer_list<const char*> paths);
  // Loads the demo valley (copy "Rc/Land" first) into the terrain server,
  // as the game does when the player enters it.
  void LoadDemoValley();

  plat::app::FrameWindow frame_;
  plat::gfx::Device* device_ = nullptr;

 private:
  const int clientWidth_, clientHeight_;
  PsrIni valley_;
};

// Ends the engine's scene, reads the finished back buffer (empty when it
// cannot be read) and flips it.
std::vector<uint32_t> FinishFrame();
