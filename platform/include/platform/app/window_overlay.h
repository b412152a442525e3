#pragma once
// What a top-level window shows on top of the 3D device's picture: a strip
// across the top of the window that the picture leaves free (a menu bar) and
// pictures laid over it (an open menu). The device asks for it at each
// Present; the window's owner provides it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::app {

struct OverlayPatch {
  win::Rect rect;                // in the window's client coordinates
  std::vector<uint32_t> argb;    // rect.Width() * rect.Height(), rows top-down, opaque
};

struct WindowOverlay {
  int top_inset = 0;  // rows at the top the device's picture leaves free
  std::vector<OverlayPatch> patches;
};

using OverlayProvider = std::function<WindowOverlay()>;

// Replaces the window's provider; an empty one removes it. Safe from any thread.
PLATFORM_API void SetWindowOverlay(win::WindowHandle top_level, OverlayProvider provider);
// Empty (no inset, no patches) for a window without a provider.
PLATFORM_API WindowOverlay GetWindowOverlay(win::WindowHandle top_level);

}  // namespace plat::app
