#pragma once
// The kernel started in a fresh temporary directory on a main frame, as the
// game client starts it; stopped again after each test.
#include <string>
#include <vector>

#include "KernelTestDir.h"
#include "platform/app/frame_window.h"

class RuntimeKernel : public KernelTestDir {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Whether the frame is shown (and so active, with the keyboard focus).
  virtual bool FrameVisible() const { return false; }

  std::vector<std::string> LogLines() const { return LogTexts(PathOf("Varnoth.log")); }
  std::vector<std::string> ErrLines() const { return LogTexts(PathOf("Varnoth.err")); }

  plat::app::FrameWindow frame_;
};
