#pragma once
// A full-screen device's hold on the screen: from the device's creation to
// its end the screen is its back buffer's size, as when a full-screen device
// changes the display's mode (win/full_screen.h).
#include "platform/gfx/device.h"

namespace plat::gfx::detail {

class FullScreenHold {
 public:
  FullScreenHold() = default;
  // Takes the screen for the window of a device that is not windowed.
  explicit FullScreenHold(const DeviceParams& params);
  ~FullScreenHold();
  FullScreenHold(FullScreenHold&& other) noexcept;
  FullScreenHold& operator=(FullScreenHold&& other) noexcept;
  FullScreenHold(const FullScreenHold&) = delete;
  FullScreenHold& operator=(const FullScreenHold&) = delete;

 private:
  void Release();

  win::WindowHandle window_ = nullptr;  // null when nothing is held
};

}  // namespace plat::gfx::detail
