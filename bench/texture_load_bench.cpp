// Loading a 256 x 256 texture the way the engine does (map the file found
// by a name in another case, restore a scrambled container, decode, convert
// to an A4R4G4B4 mip chain, on the recording device: the work before a
// graphics library sees it) against decoding the same image alone
// (load_vs_decode); the same with the upload its first use makes (drawing
// with it once) against decoding alone (upload_vs_decode) and against only
// reading the file's bytes (load_vs_read). Each pair runs interleaved in one
// loop.
//
// The process keeps freed image buffers in its heap (see KeepFreedMemory):
// otherwise whether a decode pays page faults for its 256 KiB buffers depends
// on what the allocator gave back to the system before it, and the same
// decode alone measured up to ten times apart from one row to the next.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageWriters.h"
#include "ImgFormat.h"
#include "platform/gfx/driver.h"
#include "platform/gfxutil/texture_loader.h"
#include "interleaved.h"
#include "platform/gfxutil/image.h"
#include "platform/sys/file.h"
#include "platform/sys/mapped_file.h"
#include "platform/win/window.h"

namespace {

using namespace plat::gfx;
namespace gfxutil = plat::gfxutil;

constexpr uint32_t kExtent = 256;

// Large blocks come from the heap and freed memory stays there, so that every
// step finds its buffers already mapped, whichever step ran before it.
const bool kKeepsFreedMemory = [] {
  return mallopt(M_MMAP_THRESHOLD, 64 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 512 << 20) == 1;
}();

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

// The recording device: textures in memory only, as the engine holds them
// until their first use; no graphics library in the way.
struct MemoryDevice {
  MemoryDevice() {
    driver = CreateDriver(Backend::kRecording, &error);
    if (driver != nullptr) device = driver->CreateDevice(DeviceParams{}, &error);
  }
  std::unique_ptr<Driver> driver;
  std::unique_ptr<Device> device;
  std::string error;
};

Device* TheMemoryDevice() {
  static MemoryDevice memory;
  return memory.device.get();
}

bool ReadOnce(const std::string& path, std::vector<uint8_t>* bytes) { return plat::sys::ReadWholeFile(path, bytes); }

// The engine's load path: the file mapped by its name as the data spells it
// (here in upper case, the disk's in lower), restored from the container when
// it is one, decoded into an A4R4G4B4 mip chain and sent by drawing with it.
bool LoadOnce(Device& device, const std::string& path, bool wrapped, bool upload) {
  plat::sys::MappedFile view;
  if (view.Open(path) != plat::sys::MappedFile::Status::kOk) return false;
  const uint8_t* image = view.Data();
  size_t size = view.Size();
  std::vector<uint8_t> restored;
  if (wrapped) {
    base::ByteCursor cursor(view.Data(), view.Size());
    if (Tolm::img::ReadFile(cursor, &restored) != Tolm::img::Problem::kNone) return false;
    image = restored.data();
    size = restored.size();
  }
  std::string error;
  auto texture = gfxutil::CreateTextureFromFileInMemory(device, image, size, gfxutil::TextureLoadOptions{}, &error);
  if (texture == nullptr) return false;
  if (!upload) return true;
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

// Decoding the image alone, from bytes already in memory (restored when the
// sample is a container): the floor a load cannot go under.
struct DecodeOnly {
  explicit DecodeOnly(const Sample& sample) {
    ReadOnce(SamplePath(sample), &bytes);
    if (sample.wrapped) {
      std::vector<uint8_t> restored;
      base::ByteCursor cursor(bytes.data(), bytes.size());
      if (Tolm::img::ReadFile(cursor, &restored) == Tolm::img::Problem::kNone) bytes = restored;
    }
  }
  bool operator()() const {
    gfxutil::Image image;
    return gfxutil::DecodeImage(bytes.data(), bytes.size(), &image, nullptr);
  }
  std::vector<uint8_t> bytes;
};

std::string UpperCased(std::string path) {
  const size_t slash = path.rfind('/');
  for (size_t i = slash + 1; i < path.size(); ++i) {
    if (path[i] >= 'a' && path[i] <= 'z') path[i] = static_cast<char>(path[i] - 'a' + 'A');
  }
  return path;
}

// What a load is set against, each in the same loop as the load.
enum Against : int64_t {
  kDecodeLoad = 0,    // load_vs_decode: the engine's load into memory against decoding alone
  kDecodeUpload = 1,  // upload_vs_decode: the load and its first use (upload) against decoding alone
  kRead = 2,          // load_vs_read: the load and its upload against reading the file's bytes
};

void BM_LoadTexture(benchmark::State& state) {
  const Sample& sample = kSamples[state.range(0)];
  const auto against = static_cast<Against>(state.range(1));
  if (!kKeepsFreedMemory) {
    state.SkipWithError("the allocator's thresholds cannot be set");
    return;
  }
  Screen& screen = TheScreen();
  if (screen.device == nullptr) {
    state.SkipWithError(("no OpenGL device: " + screen.error).c_str());
    return;
  }
  const std::string path = SamplePath(sample);
  const std::string asked = UpperCased(path);
  const DecodeOnly decode(sample);
  std::vector<uint8_t> bytes;
  bool ok = true;
  const bool upload = against != kDecodeLoad;
  Device* device = upload ? screen.device.get() : TheMemoryDevice();
  if (device == nullptr) {
    state.SkipWithError("no recording device");
    return;
  }
  auto load = [&] { ok = LoadOnce(*device, asked, sample.wrapped, upload) && ok; };
  auto decode_alone = [&] { ok = decode() && ok; };
  switch (against) {
    case kDecodeLoad:
      bench::RunInterleaved(state, "load_vs_decode", decode_alone, load);
      break;
    case kDecodeUpload:
      bench::RunInterleaved(state, "upload_vs_decode", decode_alone, load, bench::Timing::kProcessCpu);
      break;
    case kRead:
      bench::RunInterleaved(state, "load_vs_read", [&] { ok = ReadOnce(path, &bytes) && ok; }, load,
                            bench::Timing::kProcessCpu);
      break;
  }
  if (!ok) state.SkipWithError("cannot load the sample");
  state.SetLabel(sample.name);
}

void AllSamples(benchmark::internal::Benchmark* b) {
  for (int64_t against : {kDecodeLoad, kDecodeUpload, kRead}) {
    for (size_t i = 0; i < std::size(kSamples); ++i) b->Args({static_cast<int64_t>(i), against});
  }
}

BENCHMARK(BM_LoadTexture)->Apply(AllSamples)->Unit(benchmark::kMicrosecond);

}  // namespace
