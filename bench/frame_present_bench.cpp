// The game's idle frame (clear and present an 800 x 600 back buffer in a
// window whose client area is the frame's 812 x 650) against a clear and
// present of the same back buffer in a window of its own size, interleaved,
// in processor time of the whole process (the rasteriser's threads too):
// the counter idle_vs_same_size (run:
// bench/measure frame_present).
#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "interleaved.h"
#include "platform/gfx/driver.h"
#include "platform/win/window.h"

namespace {

using namespace plat::gfx;

struct Screen {
  Screen(int client_width, int client_height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    plat::win::WindowDesc desc;
    desc.rect = plat::win::Rect{0, 0, client_width, client_height};
    window = plat::win::CreateWindow(desc);
    driver = CreateDriver(Backend::kOpenGl, &error);
    DeviceParams params;
    params.window = window;
    params.width = 800;
    params.height = 600;
    if (driver != nullptr) device = driver->CreateDevice(params, &error);
  }
  // The frame and all its work: the software rasteriser clears and draws on
  // threads of its own after the calls return, in one queue for all the
  // process's contexts, so a step that did not wait was charged, from run to
  // run, with its own frame's work or with the other window's.
  bool Frame() {
    return device->BeginScene() && device->Clear(clear::kTarget, 0xFF203040, 1.0f, 0) && device->EndScene() &&
           device->Present() && Finish();
  }
  bool Finish() {
    if (!device->BeginScene()) return false;
    using GlFinish = void(APIENTRY*)();
    static const auto finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish != nullptr) finish();
    return device->EndScene() && finish != nullptr;
  }
  plat::win::WindowHandle window = nullptr;
  std::unique_ptr<Driver> driver;
  std::unique_ptr<Device> device;
  std::string error;
};

void BM_IdleFrame(benchmark::State& state) {
  static Screen game(812, 650);
  static Screen same(800, 600);
  if (game.device == nullptr || same.device == nullptr) {
    state.SkipWithError(("no OpenGL device: " + game.error + same.error).c_str());
    return;
  }
  bool ok = true;
  bench::RunInterleaved(
      state, "idle_vs_same_size", [&] { ok = same.Frame() && ok; }, [&] { ok = game.Frame() && ok; },
      bench::Timing::kProcessCpu);
  if (!ok) state.SkipWithError("a frame failed");
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
