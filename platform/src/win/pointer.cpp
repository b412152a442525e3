#include "platform/win/pointer.h"

#include <SDL.h>

#include "platform/win/input.h"
#include "win/full_screen.h"
#include "win/input_translate.h"
#include "win/native.h"

namespace plat::win {

namespace {

SystemPointer g_pointer = SystemPointer::kArrow;

// SDL's video stays up once started, so the wait pointer is made once.
SDL_Cursor* WaitCursor() {
  static SDL_Cursor* const wait = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  return wait;
}

}  // namespace

void SetSystemPointer(SystemPointer pointer) {
  g_pointer = pointer;
  if (!HasDisplay()) return;  // the choice is kept for whoever asks
  switch (pointer) {
    case SystemPointer::kArrow:
      SDL_SetCursor(SDL_GetDefaultCursor());
      SDL_ShowCursor(SDL_ENABLE);
      break;
    case SystemPointer::kWait:
      SDL_SetCursor(WaitCursor() != nullptr ? WaitCursor() : SDL_GetDefaultCursor());
      SDL_ShowCursor(SDL_ENABLE);
      break;
    case SystemPointer::kNone:
      SDL_ShowCursor(SDL_DISABLE);
      break;
  }
}

SystemPointer GetSystemPointer() { return g_pointer; }

void SetCursorPos(Point screen) {
  if (GetCursorPos() == screen && GetDesktopPointerPos() == screen) return;
  detail::SetCursorScreenPos(screen);
  detail::SetDesktopPointerScreenPos(screen);
  // The desktop's own motion event follows, as after any move of the mouse.
  if (HasDisplay()) detail::WarpDesktopPointer(screen);
}

}  // namespace plat::win
