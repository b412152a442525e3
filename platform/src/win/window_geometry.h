#pragma once
// Rectangle changes that come from the desktop rather than from the program.
#include <cstdint>

#include "platform/win/window.h"

namespace plat::win::detail {

// The person moved or resized a top-level window: the record follows and the
// window hears kMove/kSize when something changed.
void MoveFromNative(WindowHandle top_level, Point position);
void ResizeFromNative(WindowHandle top_level, int width, int height);
// kSize with the given type (kSizeMinimized, kSizeRestored) and the current size.
void SendSizeState(WindowHandle top_level, uint32_t type);

}  // namespace plat::win::detail
