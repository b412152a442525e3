#pragma once
// What a top-level window shows on top of the 3D device's picture: a strip
// across the top of the window that the picture leaves free (a menu bar) and
// pictures laid over it (an open menu). The device asks for it at each
// Present; the window's owner provides it.
//
// The provider reads the window and its menu, which belong to the thread
// that set it (the UI thread). Only that thread runs it: each run leaves a
// copy, and any other thread that presents (a loading screen's) gets the
// last copy, so it touches nothing the UI thread may be changing.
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
  int top_inset = 0;      // rows at the top the device's picture leaves free
  int client_height = 0;  // the window's client height the rows and patches are measured in
  std::vector<OverlayPatch> patches;
};

using OverlayProvider = std::function<WindowOverlay()>;

// Replaces the window's provider and runs it once; an empty one removes it.
// Call it on the thread that owns the window.
PLATFORM_API void SetWindowOverlay(win::WindowHandle top_level, OverlayProvider provider);
// Empty (no inset, no patches) for a window without a provider. On the
// thread that set the provider a fresh overlay; on any other, the last one
// made there.
PLATFORM_API WindowOverlay GetWindowOverlay(win::WindowHandle top_level);

}  // namespace plat::app
