// SDL video start-up, the SDL windows behind top-level windows, and the display checks.
#include "win/native_window.h"

#include <SDL.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "platform/sys/debug.h"
#include "platform/sys/text.h"
#include "win/full_screen.h"
#include "win/native.h"
#include "win/native_decorations.h"

namespace plat::win {
namespace {

struct Video {
  std::mutex mutex;
  bool tried = false;
  std::atomic<bool> started{false};
  std::atomic<uint32_t> wake_type{SDL_USEREVENT};
};

Video& TheVideo() {
  static auto* video = new Video;
  return *video;
}

// The screen a window-less run reports.
constexpr Rect kFallbackScreen{0, 0, 1024, 768};

// SDL unloads the GL driver with the last GL window; windows come and go
// (dialogs, a recreated device), and reloading the driver each time is slow.
// An unloaded driver's leftovers would also show as leaks nobody can name.
void HoldGlLibrary() {
  static bool held = false;
  if (!held) held = SDL_GL_LoadLibrary(nullptr) == 0;
}

}  // namespace

bool EnsureVideo() {
  Video& video = TheVideo();
  std::lock_guard<std::mutex> lock(video.mutex);
  if (!video.tried) {
    video.tried = true;
    // SDL's own SIGINT handler would turn Ctrl+C into a quit event that no
    // window answers; the default action ends the program as people expect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      const Uint32 type = SDL_RegisterEvents(1);
      if (type != static_cast<Uint32>(-1)) video.wake_type = type;
      video.started = true;
      // The 3D device draws into buffers of its own and the 2D windows need
      // no depth: a window's own depth buffer would be memory nobody reads.
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    } else {
      sys::DebugOutput(std::string("no video, windows stay off screen: ") + SDL_GetError() + "\n");
    }
  }
  return video.started;
}

bool HasDisplay() {
  if (!EnsureVideo()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  return strcasecmp(driver, "offscreen") != 0 && strcasecmp(driver, "dummy") != 0;
}

Rect GetScreenRect() {
  Rect screen;
  if (detail::FullScreenRect(&screen)) return screen;
  return detail::DesktopRect();
}

SDL_Window* GetNativeWindow(WindowHandle top_level) {
  detail::WindowRecord* record = detail::Find(top_level);
  if (record == nullptr || record->parent != nullptr) return nullptr;
  detail::EnsureNative(*record);
  return record->native;
}

namespace detail {

bool VideoStarted() { return TheVideo().started; }

Rect DesktopRect() {
  SDL_Rect bounds;
  if (!EnsureVideo() || SDL_GetDisplayBounds(0, &bounds) != 0) return kFallbackScreen;
  return Rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

bool EnsureNative(WindowRecord& record) {
  if (record.native != nullptr) return true;
  if (record.parent != nullptr || record.destroying || !EnsureVideo()) return false;
  // Made hidden and shown once the desktop knows its owner and its
  // decorations, which window managers read when a window first shows.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (record.style & style::kResizable) flags |= SDL_WINDOW_RESIZABLE;
  if (record.style & style::kPopup) flags |= SDL_WINDOW_BORDERLESS;
  // Made at the desktop's size from the start: a driver may keep the size a
  // window's drawing surface was made with.
  if (IsFullScreen(record.handle)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const std::string title = sys::Cp949ToUtf8(record.text);
  const Rect& r = record.rect;
  const int width = std::max(1, r.Width());
  const int height = std::max(1, r.Height());
  // The 3D device makes its GL context on this window later; a driver without
  // GL still gets a window.
  record.native = SDL_CreateWindow(title.c_str(), r.left, r.top, width, height, flags | SDL_WINDOW_OPENGL);
  if (record.native != nullptr) {
    HoldGlLibrary();
  } else {
    record.native = SDL_CreateWindow(title.c_str(), r.left, r.top, width, height, flags);
  }
  if (record.native == nullptr) {
    sys::DebugOutput(std::string("cannot create a desktop window: ") + SDL_GetError() + "\n");
    return false;
  }
  ApplyOwnerToNative(record);
  if (!(record.style & (style::kResizable | style::kPopup))) RemoveMaximizeButton(record.native);
  if (record.style & style::kVisible) SDL_ShowWindow(record.native);
  return true;
}

void DestroyNative(WindowRecord& record) {
  if (record.native == nullptr) return;
  SDL_DestroyWindow(record.native);
  record.native = nullptr;
}

void UpdateNativeTitle(const WindowRecord& record) {
  if (record.native == nullptr) return;
  SDL_SetWindowTitle(record.native, sys::Cp949ToUtf8(record.text).c_str());
}

void UpdateNativeGeometry(const WindowRecord& record) {
  // Full screen the desktop window stays over the whole desktop.
  if (record.native == nullptr || IsFullScreen(record.handle)) return;
  const Rect& r = record.rect;
  SDL_SetWindowPosition(record.native, r.left, r.top);
  SDL_SetWindowSize(record.native, std::max(1, r.Width()), std::max(1, r.Height()));
}

void UpdateNativeVisibility(const WindowRecord& record) {
  if (record.native == nullptr) return;
  if (record.style & style::kVisible) {
    SDL_ShowWindow(record.native);
  } else {
    SDL_HideWindow(record.native);
  }
}

WindowHandle TopLevelFromNativeId(uint32_t native_id) {
  for (WindowHandle handle : TopLevels()) {
    const WindowRecord* record = Find(handle);
    if (record != nullptr && record->native != nullptr && SDL_GetWindowID(record->native) == native_id) {
      return handle;
    }
  }
  return nullptr;
}

void PushWakeEvent() {
  SDL_Event event{};
  event.type = TheVideo().wake_type;
  SDL_PushEvent(&event);
}

}  // namespace detail
}  // namespace plat::win
