#pragma once
// The kernel started in a fresh temporary directory on a main frame, as the
// game client starts it; stopped again after each test.
#include <algorithm>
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
  // Whether the engine starts full screen ([SvrD3D] ExclusiveMode).
  virtual bool FullScreen() const { return false; }

  std::vector<std::string> LogLines() const { return LogTexts(PathOf("Varnoth.log")); }
  std::vector<std::string> ErrLines() const { return LogTexts(PathOf("Varnoth.err")); }
  // The error lines written since the kernel started (start-up reports excluded).
  std::vector<std::string> NewErrLines() const {
    std::vector<std::string> lines = ErrLines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(std::min(start_error_count_, lines.size())));
    return lines;
  }

  plat::app::FrameWindow frame_;

 private:
  size_t start_error_count_ = 0;
};
