// A library the end-to-end suites preload into each program they run
// (LD_PRELOAD goes from the launcher to the login and from the login to the
// game): it stands in for the person at the screen. Each program listens on
// <E2E_HOOK_DIR>/<program name>.sock for one-line commands and answers each
// with one line:
//   pid                        "ok <process id>"
//   windows                    "ok <id>=<title>;..." the windows there are
//   key <keycode> <1|0>        an SDL key press or release
//   text <utf-8>               typed text
//   move|down|up <window> <x> <y> [<button>]   the mouse in a window
//   close <window>             the window's close button
//   shot <window> <file.png>   the window's next presented frame as a PNG
// Input goes in as SDL events, so it takes the programs' own native path (a
// message for the loop wakes it, as it waits for native events only where
// there is a display); frames are read where the program presents them.
// With E2E_DESKTOP=<width>x<height> the program runs on a desktop of that
// size: SDL tells it so, and a full-screen window is made that large, as a
// window manager there makes it (SDL's offscreen driver has a fixed desktop
// of 1024 x 768).
#include <SDL.h>
#include <dlfcn.h>
#include <errno.h>
#include <png.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/messages.h"
#include "platform/win/queue.h"

namespace {

struct ShotRequest {
  Uint32 window = 0;
  std::string path;
  bool pending = false;
  bool written = false;
};
// Built on first use: the listener's thread starts from a constructor of this
// library and may ask for the windows before this file's globals are built.
// Never destroyed: the detached listener may still answer a test while the
// program runs its exit handlers.
struct HookState {
  std::mutex mutex;
  std::condition_variable shot_done;
  std::map<Uint32, std::string> windows;  // SDL window id -> title
  ShotRequest shot;
};
HookState& State() {
  static auto* const state = new HookState;
  return *state;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The desktop E2E_DESKTOP names; false when it names none.
bool ChosenDesktop(int* width, int* height) {
  const char* text = std::getenv("E2E_DESKTOP");
  return text != nullptr && std::sscanf(text, "%dx%d", width, height) == 2 && *width > 0 && *height > 0;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// Called where a frame is about to be shown; `read` fills top-down RGBA rows.
template <typename Read>
void TakeShotIfAsked(Uint32 window, int width, int height, Read read) {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (!State().shot.pending || State().shot.window != window) return;
    path = State().shot.path;
  }
  bool written = false;
  if (width > 0 && height > 0) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    read(rgba);
    // What the window shows is opaque, whatever the buffer keeps in alpha.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0xFF;
    written = WritePng(path, width, height, rgba);
  }
  std::lock_guard<std::mutex> lock(State().mutex);
  State().shot.pending = false;
  State().shot.written = written;
  State().shot_done.notify_all();
}

// The loop takes native events when it looks for work.
void WakeLoop() { plat::win::Post(nullptr, plat::win::msg::kNull, 0, 0); }

void PushWindowEvent(Uint32 window, SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = window;
  event.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&event);
  WakeLoop();
}

std::string Shot(Uint32 window, const std::string& path) {
  std::unique_lock<std::mutex> lock(State().mutex);
  State().shot = ShotRequest{window, path, true, false};
  lock.unlock();
  // Dialogs present only when they paint.
  PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
  lock.lock();
  if (!State().shot_done.wait_for(lock, std::chrono::seconds(10), [] { return !State().shot.pending; })) {
    State().shot.pending = false;
    return "error no frame was presented";
  }
  return State().shot.written ? "ok" : "error the picture could not be written";
}

std::string Windows() {
  std::lock_guard<std::mutex> lock(State().mutex);
  std::string answer = "ok ";
  for (const auto& [id, title] : State().windows) answer += std::to_string(id) + "=" + title + ";";
  return answer;
}

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

void PushText(const std::string& text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text.c_str(), sizeof(event.text.text) - 1);
  SDL_PushEvent(&event);
}

Uint8 ButtonOf(int number) {
  switch (number) {
    case 2:
      return SDL_BUTTON_RIGHT;
    case 3:
      return SDL_BUTTON_MIDDLE;
    default:
      return SDL_BUTTON_LEFT;
  }
}

void PushMouse(const std::string& what, Uint32 window, int x, int y, int button) {
  SDL_Event event{};
  if (what == "move") {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.type = what == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window;
    event.button.button = ButtonOf(button);
    event.button.state = what == "down" ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

std::string Execute(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "windows") return Windows();
  if (command == "pid") return "ok " + std::to_string(::getpid());
  if (command == "key") {
    long key = 0;
    int down = 0;
    if (!(words >> key >> down)) return "error key <keycode> <1|0>";
    PushKey(static_cast<SDL_Keycode>(key), down != 0);
    WakeLoop();
    return "ok";
  }
  if (command == "text") {
    std::string text = line.size() > 5 ? line.substr(5) : std::string();
    if (text.empty() || text.size() >= SDL_TEXTINPUTEVENT_TEXT_SIZE) return "error text <1 to 31 bytes>";
    PushText(text);
    WakeLoop();
    return "ok";
  }
  Uint32 window = 0;
  if (command == "move" || command == "down" || command == "up") {
    int x = 0, y = 0, button = 1;
    if (!(words >> window >> x >> y)) return "error " + command + " <window> <x> <y> [<button>]";
    words >> button;
    PushMouse(command, window, x, y, button);
    WakeLoop();
    return "ok";
  }
  if (command == "close") {
    if (!(words >> window)) return "error close <window>";
    PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    return "ok";
  }
  if (command == "shot") {
    std::string path;
    if (!(words >> window >> path)) return "error shot <window> <file>";
    return Shot(window, path);
  }
  return "error unknown command";
}

void Serve(int listener) {
  for (;;) {
    const int client = ::accept(listener, nullptr, nullptr);
    if (client < 0) {
      if (errno == EINTR) continue;
      return;
    }
    std::string pending;
    char buffer[512];
    for (;;) {
      const ssize_t got = ::read(client, buffer, sizeof buffer);
      if (got <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(got));
      for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        const std::string answer = Execute(pending.substr(0, end)) + "\n";
        pending.erase(0, end + 1);
        // A test that stopped waiting has gone: that ends its connection,
        // never the program (no SIGPIPE).
        if (::send(client, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) break;
      }
    }
    ::close(client);
  }
}

// Starts the listener when a test asked for it.
__attribute__((constructor)) void StartListening() {
  const char* dir = std::getenv("E2E_HOOK_DIR");
  if (dir == nullptr || *dir == '\0') return;
  const std::string path = std::string(dir) + "/" + program_invocation_short_name + ".sock";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return;
  ::unlink(path.c_str());
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0) {
    ::close(listener);
    return;
  }
  std::thread(Serve, listener).detach();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h,
                                                                      Uint32 flags) {
  static const auto next = Next<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
  int desktop_w = 0, desktop_h = 0;
  const bool full_screen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (full_screen && ChosenDesktop(&desktop_w, &desktop_h)) {
    // The chosen desktop's window manager covers it with the window.
    flags &= ~static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    x = y = 0;
    w = desktop_w;
    h = desktop_h;
  }
  SDL_Window* window = next(title, x, y, w, h, flags);
  if (window != nullptr) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().windows[SDL_GetWindowID(window)] = title != nullptr ? title : "";
  }
  return window;
}

__attribute__((visibility("default"))) void SDL_DestroyWindow(SDL_Window* window) {
  static const auto next = Next<void (*)(SDL_Window*)>("SDL_DestroyWindow");
  if (window != nullptr) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().windows.erase(SDL_GetWindowID(window));
  }
  next(window);
}

__attribute__((visibility("default"))) int SDL_GetDisplayBounds(int display, SDL_Rect* rect) {
  static const auto next = Next<int (*)(int, SDL_Rect*)>("SDL_GetDisplayBounds");
  int width = 0, height = 0;
  if (display != 0 || rect == nullptr || !ChosenDesktop(&width, &height)) return next(display, rect);
  *rect = SDL_Rect{0, 0, width, height};
  return 0;
}

__attribute__((visibility("default"))) int SDL_GetDesktopDisplayMode(int display, SDL_DisplayMode* mode) {
  static const auto next = Next<int (*)(int, SDL_DisplayMode*)>("SDL_GetDesktopDisplayMode");
  const int answer = next(display, mode);
  int width = 0, height = 0;
  if (answer == 0 && display == 0 && mode != nullptr && ChosenDesktop(&width, &height)) {
    mode->w = width;
    mode->h = height;
  }
  return answer;
}

__attribute__((visibility("default"))) void SDL_SetWindowTitle(SDL_Window* window, const char* title) {
  static const auto next = Next<void (*)(SDL_Window*, const char*)>("SDL_SetWindowTitle");
  next(window, title);
  std::lock_guard<std::mutex> lock(State().mutex);
  State().windows[SDL_GetWindowID(window)] = title != nullptr ? title : "";
}

__attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto next = Next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  TakeShotIfAsked(SDL_GetWindowID(window), width, height, [&](std::vector<std::uint8_t>& rgba) {
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    using PixelStore = void (*)(unsigned, int);
    using GetInteger = void (*)(unsigned, int*);
    using BindFramebuffer = void (*)(unsigned, unsigned);
    const auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    const auto store = reinterpret_cast<PixelStore>(SDL_GL_GetProcAddress("glPixelStorei"));
    const auto get = reinterpret_cast<GetInteger>(SDL_GL_GetProcAddress("glGetIntegerv"));
    const auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    if (read == nullptr || store == nullptr || get == nullptr || bind == nullptr) return;
    constexpr unsigned kPackAlignment = 0x0D05, kRgba = 0x1908, kUnsignedByte = 0x1401;
    constexpr unsigned kReadFramebuffer = 0x8CA8, kReadFramebufferBinding = 0x8CAA;
    // What the window shows is the default framebuffer's back buffer,
    // whatever the program reads from otherwise.
    int bound = 0;
    get(kReadFramebufferBinding, &bound);
    bind(kReadFramebuffer, 0);
    store(kPackAlignment, 1);
    std::vector<std::uint8_t> bottom_up(rgba.size());
    read(0, 0, width, height, kRgba, kUnsignedByte, bottom_up.data());
    bind(kReadFramebuffer, static_cast<unsigned>(bound));
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
      std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                  &bottom_up[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
  });
  next(window);
}

__attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  if (window != nullptr) {
    TakeShotIfAsked(SDL_GetWindowID(window), width, height, [&](std::vector<std::uint8_t>& rgba) {
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4);
    });
  }
  next(renderer);
}

}  // extern "C"
