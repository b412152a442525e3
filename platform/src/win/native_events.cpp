// SDL events (keys, text, mouse, window changes) turned into window messages.
#include "win/native_events.h"

#include <cmath>

#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "win/focus.h"
#include "win/full_screen.h"
#include "win/input_translate.h"
#include "win/native_window.h"
#include "win/window_geometry.h"

namespace plat::win::detail {
namespace {

int ButtonVk(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return vk::kLButton;
    case SDL_BUTTON_RIGHT:
      return vk::kRButton;
    case SDL_BUTTON_MIDDLE:
      return vk::kMButton;
    default:
      // Any other button, such as the side buttons, maps to 0.
      return 0;
  }
}

int WheelDelta(const SDL_MouseWheelEvent& wheel) {
  // preciseY carries fractional notches where the device gives them, and the whole-notch y is the
  // fallback. For example, 0.5 notch gives half of kWheelDelta, rounded to the nearest integer.
  const float notches = wheel.preciseY != 0.0f ? wheel.preciseY : static_cast<float>(wheel.y);
  const int delta = static_cast<int>(std::lround(notches * msg::kWheelDelta));
  // A flipped wheel is negated so the message gets the unflipped sign.
  return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -delta : delta;
}

// The person's mouse at a point of a window's desktop window: the
// desktop's pointer is there, and the window's messages take the client
// point shown under it.
Point FromDesktop(WindowHandle top_level, int x, int y) {
  // The conversion comes first because the desktop pointer position is computed from the client
  // point it returns.
  const Point client = DesktopToClient(top_level, Point{x, y});
  SetDesktopPointerScreenPos(ClientToScreen(top_level, client));
  return client;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  const WindowHandle top = TopLevelFromNativeId(event.windowID);
  // Events for a window with no matching top-level are dropped.
  if (top == nullptr) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // A close is only posted, so the window's own handling decides whether it goes.
      Post(top, msg::kClose, 0, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      ActivateTopLevel(top);
      // The desktop gave its focus to a window frozen by a box: the box comes up.
      RaiseOwnedWindow(top);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys held when focus leaves are released, since their key-ups go to another window.
      ReleaseHeldKeys();
      // The window is deactivated only if it is still the active one, because focus may already
      // have moved to another top-level.
      if (GetActiveWindow() == top) ActivateTopLevel(nullptr);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // An exposed desktop window repaints all of its top-level window.
      InvalidateWindow(top);
      break;
    case SDL_WINDOWEVENT_MOVED:
      MoveFromNative(top, Point{event.data1, event.data2});
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      ResizeFromNative(top, event.data1, event.data2);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      SendSizeState(top, msg::kSizeMinimized);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      SendSizeState(top, msg::kSizeRestored);
      break;
    default:
      break;
  }
}

}  // namespace

void PumpNativeEvents() {
  // This keeps SDL's event queue untouched until EnsureVideo has started it.
  if (!VideoStarted()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleNativeEvent(event);
}

void HandleNativeEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The repeat flag is passed along so that translation can tell auto-repeat from a fresh
      // press.
      TranslateKey(event.key.keysym.scancode, event.key.keysym.sym, event.type == SDL_KEYDOWN,
                   event.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      TranslateText(event.text.text);
      break;
    case SDL_TEXTEDITING:
      TranslateComposition(event.edit.text);
      break;
    case SDL_MOUSEMOTION:
      // Motion over no known window is dropped.
      if (WindowHandle top = TopLevelFromNativeId(event.motion.windowID)) {
        TranslateMouseMove(top, FromDesktop(top, event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (WindowHandle top = TopLevelFromNativeId(event.button.windowID)) {
        // clicks is SDL's count, for example 2 on a double click.
        TranslateMouseButton(top, FromDesktop(top, event.button.x, event.button.y), ButtonVk(event.button.button),
                             event.type == SDL_MOUSEBUTTONDOWN, event.button.clicks);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (WindowHandle top = TopLevelFromNativeId(event.wheel.windowID)) {
        TranslateMouseWheel(top, FromDesktop(top, event.wheel.mouseX, event.wheel.mouseY), WheelDelta(event.wheel));
      }
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    default:
      // SDL_QUIT included: each window closes on its own close request.
      break;
  }
}

}  // namespace plat::win::detail
