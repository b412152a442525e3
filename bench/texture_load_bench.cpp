// Loading a 256 x 256 texture the way the engine does (read the file,
// restore a scrambled container, decode, convert to an A4R4G4B4 mip chain,
// upload by drawing with it once) against only reading the file's bytes.
// The counter load_vs_read is the ratio of the two times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageWriters.h"
#include "ImgFormat.h"
#include "platform/gfx/driver.h"
#include "platform/gfxutil/texture_loader.h"
#include "platform/sys/file.h"
#include "platform/win/window.h"

namespace {

using namespace plat::gfx;
namespace gfxutil = plat::gfxutil;

constexpr uint32_t kExtent = 256;

struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

// A picture with detail, so that the compressed formats have work to do.
imagewrite::Bitmap Picture() {
  imagewrite::Bitmap b = imagewrite::Solid(kExtent, kExtent, 0);
  for (uint32_t y = 0; y < kExtent; ++y) {
    for (uint32_t x = 0; x < kExtent; ++x) {
      const uint32_t r = (x * 3 + y) & 0xFF, g = (x ^ y) & 0xFF, bl = (x * y / 64) & 0xFF;
      b.argb[y * kExtent + x] = 0xFF000000u | r << 16 | g << 8 | bl;
    }
  }
  return b;
}

struct Sample {
  const char* name;
  imagewrite::Bytes (*make)(const imagewrite::Bitmap&);
  bool wrapped;  // in the scrambled container
};

const Sample kSamples[] = {
    {"jpeg", [](const imagewrite::Bitmap& b) { return imagewrite::Jpeg(b, 90); }, false},
    {"jpeg_in_container", [](const imagewrite::Bitmap& b) { return imagewrite::Jpeg(b, 90); }, true},
    {"png", [](const imagewrite::Bitmap& b) { return imagewrite::Png(b); }, false},
    {"bmp", [](const imagewrite::Bitmap& b) { return imagewrite::Bmp(b, 24); }, false},
    {"tga", [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, 32, false); }, false},
    {"dds", [](const imagewrite::Bitmap& b) { return imagewrite::DdsArgb(b); }, false},
};

// The sample files, written once into a temporary folder removed at exit.
struct SampleDir {
  SampleDir() : dir(std::filesystem::temp_directory_path() / ("ostravel-texture-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
    const imagewrite::Bitmap picture = Picture();
    for (const Sample& s : kSamples) {
      imagewrite::Bytes bytes = s.make(picture);
      if (s.wrapped) {
        imagewrite::Bytes file;
        Tolm::img::BuildFile(bytes.data(), bytes.size(), &file);
        bytes = file;
      }
      imagewrite::WriteFile((dir / s.name).string(), bytes);
    }
  }
  ~SampleDir() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
};

std::string SamplePath(const Sample& sample) {
  static const SampleDir samples;
  return (samples.dir / sample.name).string();
}

// The OpenGL device on a hidden offscreen window, made once.
struct Screen {
  Screen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    plat::win::WindowDesc desc;
    desc.rect = plat::win::Rect{0, 0, 64, 64};
    window = plat::win::CreateWindow(desc);
    driver = CreateDriver(Backend::kOpenGl, &error);
    DeviceParams params;
    params.window = window;
    params.width = params.height = 64;
    if (driver != nullptr) device = driver->CreateDevice(params, &error);
    if (device != nullptr) device->SetVertexFormat(0x144);
  }
  plat::win::WindowHandle window = nullptr;
  std::unique_ptr<Driver> driver;
  std::unique_ptr<Device> device;
  std::string error;
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

bool ReadOnce(const std::string& path, std::vector<uint8_t>* bytes) { return plat::sys::ReadWholeFile(path, bytes); }

bool LoadOnce(Device& device, const std::string& path, bool wrapped) {
  std::vector<uint8_t> bytes;
  if (!plat::sys::ReadWholeFile(path, &bytes)) return false;
  const uint8_t* image = bytes.data();
  size_t size = bytes.size();
  std::vector<uint8_t> restored;
  if (wrapped) {
    base::ByteCursor cursor(bytes.data(), bytes.size());
    if (Tolm::img::ReadFile(cursor, &restored) != Tolm::img::Problem::kNone) return false;
    image = restored.data();
    size = restored.size();
  }
  std::string error;
  auto texture = gfxutil::CreateTextureFromFileInMemory(device, image, size, gfxutil::TextureLoadOptions{}, &error);
  if (texture == nullptr) return false;
  // Drawing with it sends the levels to the graphics library.
  const ScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                {1, 0, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                                {0, 1, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                                {1, 1, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
  device.BeginScene();
  device.SetTexture(texture.get());
  device.DrawPrimitiveUP(PrimitiveType::kTriangleStrip, 2, quad, sizeof(ScreenVertex));
  device.SetTexture(nullptr);
  device.EndScene();
  return true;
}

double ReadSeconds(const std::string& path) {
  std::vector<uint8_t> bytes;
  int rounds = 0;
  const auto start = std::chrono::steady_clock::now();
  auto now = start;
  do {
    ReadOnce(path, &bytes);
    ++rounds;
    now = std::chrono::steady_clock::now();
  } while (now - start < std::chrono::milliseconds(200));
  return std::chrono::duration<double>(now - start).count() / rounds;
}

void BM_ReadBytes(benchmark::State& state) {
  const Sample& sample = kSamples[state.range(0)];
  const std::string path = SamplePath(sample);
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    if (!ReadOnce(path, &bytes)) state.SkipWithError("cannot read the sample");
  }
  state.SetLabel(sample.name);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadTexture(benchmark::State& state) {
  const Sample& sample = kSamples[state.range(0)];
  Screen& screen = TheScreen();
  if (screen.device == nullptr) {
    state.SkipWithError(("no OpenGL device: " + screen.error).c_str());
    return;
  }
  const std::string path = SamplePath(sample);
  const double read_seconds = ReadSeconds(path);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!LoadOnce(*screen.device, path, sample.wrapped)) state.SkipWithError("cannot load the sample");
  }
  const double load_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                              static_cast<double>(state.iterations());
  state.SetLabel(sample.name);
  state.counters["load_vs_read"] = load_seconds / read_seconds;
}

void AllSamples(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < std::size(kSamples); ++i) b->Arg(static_cast<int64_t>(i));
}

BENCHMARK(BM_ReadBytes)->Apply(AllSamples)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTexture)->Apply(AllSamples)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
