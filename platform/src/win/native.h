#pragma once
// For the platform's own modules (graphics, dialogs): the desktop window behind
// a top-level window, and whether a real display is there.
#include "platform/export.h"
#include "platform/win/window.h"

struct SDL_Window;

namespace plat::win {

// Starts SDL's video once. False when no video driver works at all; windows
// then still exist and take messages, they are just not on any screen.
PLATFORM_API bool EnsureVideo();
// True when windows reach a person: video works and the driver is neither
// "offscreen" nor "dummy".
PLATFORM_API bool HasDisplay();

// The SDL window of a top-level window, created on first use (OpenGL-capable
// where the driver allows). Null for child windows, stale handles, or without video.
PLATFORM_API SDL_Window* GetNativeWindow(WindowHandle top_level);

}  // namespace plat::win
