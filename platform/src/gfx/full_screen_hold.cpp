/*
 * Keeps a device's window in full screen while the hold lives: construction enters it at the back
 * buffer's size unless windowed or windowless, and release leaves it once. A move hands the window
 * over, leaving the source holding nothing.
 */
#include "gfx/full_screen_hold.h"

#include <utility>

#include "win/full_screen.h"

namespace plat::gfx::detail {

FullScreenHold::FullScreenHold(const DeviceParams& params) {
  if (params.windowed || params.window == nullptr) return;
  const win::Extent picture{static_cast<int32_t>(params.width), static_cast<int32_t>(params.height)};
  win::EnterFullScreen(params.window, picture);
  window_ = params.window;
}

FullScreenHold::~FullScreenHold() { Release(); }

FullScreenHold::FullScreenHold(FullScreenHold&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}

FullScreenHold& FullScreenHold::operator=(FullScreenHold&& other) noexcept {
  if (this != &other) {
    Release();
    window_ = std::exchange(other.window_, nullptr);
  }
  return *this;
}

void FullScreenHold::Release() {
  // Clearing window_ first makes any later Release do nothing.
  if (window_ != nullptr) win::LeaveFullScreen(std::exchange(window_, nullptr));
}

}  // namespace plat::gfx::detail
