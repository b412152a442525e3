#pragma once
// What the desktop draws around a window beyond what SDL sets.
struct SDL_Window;

namespace plat::win::detail {

// A window of fixed size: no maximise button and no resizing by the window
// manager. Does nothing where the desktop has no such hints.
void RemoveMaximizeButton(SDL_Window* window);

}  // namespace plat::win::detail
