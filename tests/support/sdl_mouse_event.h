#pragma once
// A person's left button or mouse move at a point of a native window, as SDL
// delivers it: for tests that feed the platform's loop from below.
#include <SDL.h>

inline SDL_Event SdlMouseEvent(Uint32 windowId, Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = windowId;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.windowID = windowId;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}
