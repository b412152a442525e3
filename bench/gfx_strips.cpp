// One frame of many small textured strips on the OpenGL device, the way the
// engine draws its interface and sprites: the baseline for rendering work.
// Reports frames per second; run with SDL_VIDEODRIVER=offscreen for llvmpipe.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/driver.h"
#include "platform/win/window.h"

namespace {

using namespace plat::gfx;

struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

// state.range(0) is the number of strips drawn per frame (200 or 1000 as registered); each
// iteration draws one frame and presents it.
void BM_TexturedStrips(benchmark::State& state) {
  // Overwrite flag 0 keeps a video driver the caller already chose.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto strips = static_cast<int>(state.range(0));
  plat::win::WindowDesc desc;
  desc.rect = plat::win::Rect{0, 0, 800, 600};
  plat::win::WindowHandle window = plat::win::CreateWindow(desc);
  std::string error;
  auto driver = CreateDriver(Backend::kOpenGl, &error);
  DeviceParams params;
  params.window = window;
  auto device = driver != nullptr ? driver->CreateDevice(params, &error) : nullptr;
  // A missing driver or device skips the benchmark with the error text CreateDriver or
  // CreateDevice left.
  if (device == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The engine's usual states: modulate, blending and alpha test on.
  device->SetRenderState(RenderState::kLighting, 0);
  device->SetRenderState(RenderState::kZEnable, 0);
  device->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device->SetRenderState(RenderState::kSrcBlend, blend::kSrcAlpha);
  device->SetRenderState(RenderState::kDestBlend, blend::kInvSrcAlpha);
  device->SetRenderState(RenderState::kAlphaTestEnable, 1);
  device->SetRenderState(RenderState::kAlphaFunc, cmp::kNotEqual);
  device->SetStageState(StageState::kColorArg2, texarg::kDiffuse);
  device->SetStageState(StageState::kAlphaOp, texop::kModulate);
  device->SetStageState(StageState::kAlphaArg2, texarg::kDiffuse);
  std::vector<std::unique_ptr<Texture>> textures;
  for (int i = 0; i < 4; ++i) {
    textures.push_back(device->CreateTexture(32, 32, 0, Format::kA4R4G4B4));
    // Each texture gets a different fill: i=0 gives 0xF000003F, i=1 gives 0xF0000FC0, i=3 gives
    // 0xF0FC0000.
    textures.back()->Level(0)->Fill(0xF0000000u | (0x3Fu << (i * 6)));
  }
  device->SetVertexFormat(0x144);

  for (auto _ : state) {
    device->BeginScene();
    device->Clear(clear::kTarget | clear::kZBuffer, 0xFF203040, 1.0f, 0);
    for (int i = 0; i < strips; ++i) {
      // The wrap keeps each 32-pixel quad inside the 800x600 window: x is at most 767, so x+32 is
      // at most 799; for i=1, x=37 and y=53.
      const float x = static_cast<float>((i * 37) % 768);
      const float y = static_cast<float>((i * 53) % 568);
      // Corners in strip order (top-left, top-right, bottom-left, bottom-right) make two
      // triangles, hence the count 2 below.
      const ScreenVertex quad[4] = {{x, y, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                    {x + 32, y, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                                    {x, y + 32, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                                    {x + 32, y + 32, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
      // Textures go round in turn, so consecutive strips never share one.
      device->SetTexture(textures[static_cast<size_t>(i) % textures.size()].get());
      device->DrawPrimitiveUP(PrimitiveType::kTriangleStrip, 2, quad, sizeof(ScreenVertex));
    }
    device->EndScene();
    device->Present();
  }
  // kIsRate divides the iteration count by elapsed time, and each iteration is one presented
  // frame.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["strips"] = strips;
  // The device is released before the window it was created on is destroyed.
  device.reset();
  plat::win::DestroyWindow(window);
}
BENCHMARK(BM_TexturedStrips)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
