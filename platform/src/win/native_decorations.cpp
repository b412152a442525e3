// Window-manager hints SDL does not give: a window of fixed size shows no
// maximise button. Under X11 that is the Motif hints property, set through
// the X library SDL has loaded already; other drivers are left alone.
#include "win/native_decorations.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace plat::win::detail {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// The Motif window-manager hints, as window managers read them.
struct MotifHints {
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long input_mode;
  unsigned long status;
};
constexpr unsigned long kHintFunctions = 1ul << 0;
constexpr unsigned long kHintDecorations = 1ul << 1;
constexpr unsigned long kFunctionMove = 1ul << 2;
constexpr unsigned long kFunctionMinimize = 1ul << 3;
constexpr unsigned long kFunctionClose = 1ul << 5;
constexpr unsigned long kDecorationBorder = 1ul << 1;
constexpr unsigned long kDecorationTitle = 1ul << 3;
constexpr unsigned long kDecorationMenu = 1ul << 4;
constexpr unsigned long kDecorationMinimize = 1ul << 5;

struct XLibrary {
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using ChangeProperty = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
  InternAtom intern_atom = nullptr;
  ChangeProperty change_property = nullptr;

  static const XLibrary& Get() {
    static const XLibrary library = Load();
    return library;
  }

 private:
  static XLibrary Load() {
    XLibrary x;
    // SDL's X11 driver has loaded it; this takes another reference, never a second copy.
    void* handle = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return x;
    x.intern_atom = reinterpret_cast<InternAtom>(::dlsym(handle, "XInternAtom"));
    x.change_property = reinterpret_cast<ChangeProperty>(::dlsym(handle, "XChangeProperty"));
    return x;
  }
};

void SetFixedSizeHints(Display* display, Window window) {
  const XLibrary& x = XLibrary::Get();
  if (x.intern_atom == nullptr || x.change_property == nullptr) return;
  const Atom property = x.intern_atom(display, "_MOTIF_WM_HINTS", False);
  if (property == 0) return;
  MotifHints hints{};
  hints.flags = kHintFunctions | kHintDecorations;
  hints.functions = kFunctionMove | kFunctionMinimize | kFunctionClose;
  hints.decorations = kDecorationBorder | kDecorationTitle | kDecorationMenu | kDecorationMinimize;
  constexpr int kFormat = 32;  // the property's items are longs
  x.change_property(display, window, property, property, kFormat, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&hints), sizeof(hints) / sizeof(long));
}

#endif

}  // namespace

void RemoveMaximizeButton(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  SetFixedSizeHints(info.info.x11.display, info.info.x11.window);
#else
  (void)window;
#endif
}

}  // namespace plat::win::detail
