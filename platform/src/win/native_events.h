#pragma once
// SDL events into window messages.
#include <SDL.h>

namespace plat::win::detail {

// Handles every SDL event waiting (nothing before video has started).
void PumpNativeEvents();
void HandleNativeEvent(const SDL_Event& event);

}  // namespace plat::win::detail
