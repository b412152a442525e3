// The OpenGL back end's driver: one adapter, described by probing GL once on
// a hidden window (so it works offscreen too) when it is first asked about.
// A device does not need the probe, so a program that only draws makes one
// context at its start, not two.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "gfx/device_caps.h"
#include "gfx/drivers.h"
#include "gfx/gl_device.h"
#include "gfx/gl_functions.h"
#include "win/native.h"

namespace plat::gfx::detail {
namespace {

struct GlProbe {
  std::string vendor;
  std::string renderer;
  std::string version;
  int major = 0;
  int minor = 0;
  uint32_t max_texture = 0;
};

std::string Text(const GLubyte* s) { return s == nullptr ? std::string() : reinterpret_cast<const char*>(s); }

// Mesa runs a context's GL calls on a thread of its own when asked (other
// drivers ignore the variable): the driver's work for each draw, vertex
// processing included on a software rasteriser, then leaves the thread that
// draws. The driver reads it as each context is made, so it is asked before
// the first one, and only when the user has not chosen.
void AskForThreadedDispatch() {
  static std::once_flag asked;
  std::call_once(asked, [] { ::setenv("mesa_glthread", "true", 0); });
}

bool LoadOpenGl(std::string* error) {
  if (!win::EnsureVideo()) {
    *error = std::string("no video for OpenGL: ") + SDL_GetError();
    return false;
  }
  // Kept loaded for the process: windows come and go, and reloading is slow.
  static const bool library_loaded = SDL_GL_LoadLibrary(nullptr) == 0;
  if (!library_loaded) {
    *error = std::string("OpenGL is not available: ") + SDL_GetError();
    return false;
  }
  return true;
}

// Reads the adapter's facts with a context of its own. A device's context
// current on this thread, inside a scene, is current again afterwards.
bool ProbeOpenGl(GlProbe* out) {
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) return false;
  SDL_Window* const previous_window = SDL_GL_GetCurrentWindow();
  SDL_GLContext const previous_context = SDL_GL_GetCurrentContext();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  bool ok = context != nullptr;
  if (ok) {
    GlFunctions gl;
    ok = gl.Load(nullptr);
    if (ok) {
      out->vendor = Text(gl.GetString(GL_VENDOR));
      out->renderer = Text(gl.GetString(GL_RENDERER));
      out->version = Text(gl.GetString(GL_VERSION));
      std::sscanf(out->version.c_str(), "%d.%d", &out->major, &out->minor);
      GLint size = 0;
      gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
      out->max_texture = static_cast<uint32_t>(std::max(size, 0));
    }
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(window);
  if (previous_context != nullptr) SDL_GL_MakeCurrent(previous_window, previous_context);
  return ok;
}

class OpenGlDriver final : public Driver {
 public:
  Backend GetBackend() const override { return Backend::kOpenGl; }
  uint32_t AdapterCount() const override { return 1; }

  bool GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier* out) const override {
    const GlProbe* probe = adapter == 0 && out != nullptr ? Probe() : nullptr;
    if (probe == nullptr) return false;
    *out = AdapterIdentifier{};
    out->description = probe->renderer;
    out->driver = probe->vendor + " OpenGL " + probe->version;
    out->driver_version_high = kDriverProduct << 16 | kDriverVersion;
    out->driver_version_low = static_cast<uint32_t>(probe->major) << 16 | static_cast<uint32_t>(probe->minor);
    return true;
  }

  bool GetDisplayMode(uint32_t adapter, DisplayMode* out) const override {
    if (adapter != 0 || out == nullptr) return false;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
      mode.w = 1024;
      mode.h = 768;
      mode.refresh_rate = 60;
    }
    *out = DisplayMode{static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
                       static_cast<uint32_t>(mode.refresh_rate), Format::kR5G6B5};
    return true;
  }

  bool GetDeviceCaps(uint32_t adapter, DeviceCaps* out) const override {
    const GlProbe* probe = adapter == 0 && out != nullptr ? Probe() : nullptr;
    if (probe == nullptr) return false;
    const Rasterizer rasterizer = IsSoftwareRenderer(probe->renderer) ? Rasterizer::kSoftware : Rasterizer::kHardware;
    *out = StandardCaps(std::min(probe->max_texture, kMaxSurfaceExtent), rasterizer);
    return true;
  }

  std::unique_ptr<Device> CreateDevice(const DeviceParams& params, std::string* error) override {
    std::string ignored;
    std::string& why = error != nullptr ? *error : ignored;
    if (params.adapter != 0) {
      why = "no adapter " + std::to_string(params.adapter);
      return nullptr;
    }
    if (!CheckDeviceExtent(params, &why)) return nullptr;
    // The desktop is shown as 16-bit, and a windowed device takes its format.
    if (!IsSixteenBitDisplayFormat(params.back_buffer_format)) {
      why = "back-buffer format " + std::to_string(static_cast<uint32_t>(params.back_buffer_format)) +
            " is not a 16-bit screen format";
      return nullptr;
    }
    return GlDevice::Create(params, &why);
  }

 private:
  // Null when no context could be made, or its OpenGL is too old.
  const GlProbe* Probe() const {
    std::call_once(probed_, [this] { probe_ok_ = ProbeOpenGl(&probe_); });
    return probe_ok_ ? &probe_ : nullptr;
  }

  mutable std::once_flag probed_;
  mutable GlProbe probe_;
  mutable bool probe_ok_ = false;
};

}  // namespace

std::unique_ptr<Driver> CreateOpenGlDriver(std::string* error) {
  AskForThreadedDispatch();
  if (!LoadOpenGl(error)) return nullptr;
  return std::make_unique<OpenGlDriver>();
}

}  // namespace plat::gfx::detail
