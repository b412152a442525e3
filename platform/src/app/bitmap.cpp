// app::DialogBitmap: BMP pictures through SDL, kept as ARGB8888 surfaces.
#include "platform/app/bitmap.h"
#include "app/native_types.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "platform/sys/debug.h"
#include "platform/sys/path.h"

namespace plat::app {
namespace {

// Every bitmap is ARGB8888 so that drawing and reading pixels need one format.
SDL_Surface* ToArgb(SDL_Surface* loaded, const std::string& what) {
  // A failed load arrives here as null. The SDL error is logged and null is passed on, so the
  // caller ends up with an empty DialogBitmap.
  if (loaded == nullptr) {
    sys::DebugOutput("cannot load bitmap " + what + ": " + SDL_GetError() + "\n");
    return nullptr;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // The loaded surface is freed whether or not the conversion worked, so ToArgb owns its argument
  // on every path.
  SDL_FreeSurface(loaded);
  if (converted == nullptr) {
    sys::DebugOutput("cannot convert bitmap " + what + ": " + SDL_GetError() + "\n");
    return nullptr;
  }
  // BMPs without an alpha channel come out opaque; with one, they blend.
  SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
  return converted;
}

}  // namespace

// With no surface, Width and Height answer 0 and PixelAt answers 0.
DialogBitmap::DialogBitmap() = default;
// Takes over the surface, which the destructor frees. The surface may be null.
DialogBitmap::DialogBitmap(NativeSurface* surface) : surface_(surface) {}

DialogBitmap::~DialogBitmap() {
  if (surface_ != nullptr) SDL_FreeSurface(Sdl(surface_));
}

// The source is left empty, so only one object ever frees the surface.
DialogBitmap::DialogBitmap(DialogBitmap&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

DialogBitmap& DialogBitmap::operator=(DialogBitmap&& other) noexcept {
  // The self-move check keeps the object from freeing the surface it is about to keep.
  if (this != &other) {
    if (surface_ != nullptr) SDL_FreeSurface(Sdl(surface_));
    surface_ = std::exchange(other.surface_, nullptr);
  }
  return *this;
}

DialogBitmap DialogBitmap::FromBmpFile(const std::string& path) {
  const std::string resolved = sys::ResolvePath(path);
  // The path is resolved before loading, but the log names the path as the caller gave it.
  return DialogBitmap(AsNative(ToArgb(SDL_LoadBMP(resolved.c_str()), "\"" + path + "\"")));
}

DialogBitmap DialogBitmap::FromBmpBytes(const void* data, size_t size) {
  // SDL_RWFromConstMem takes an int size, so sizes above INT32_MAX are refused rather than
  // truncated.
  if (data == nullptr || size == 0 || size > INT32_MAX) {
    sys::DebugOutput("cannot load bitmap from memory: no data\n");
    return DialogBitmap();
  }
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes SDL_LoadBMP_RW close the stream itself, whether or not the load succeeds.
  return DialogBitmap(AsNative(ToArgb(SDL_LoadBMP_RW(stream, 1), "from memory")));
}

DialogBitmap DialogBitmap::FromPixels(int width, int height, const std::vector<uint32_t>& argb) {
  // The vector must hold exactly width times height pixels, row after row. For example, 3x2 needs
  // exactly 6 values.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return DialogBitmap();
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return DialogBitmap();
  // Rows are copied one by one because the surface pitch can be larger than width*4.
  for (int y = 0; y < height; ++y) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                argb.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return DialogBitmap(AsNative(surface));
}

int DialogBitmap::Width() const { return surface_ != nullptr ? Sdl(surface_)->w : 0; }
int DialogBitmap::Height() const { return surface_ != nullptr ? Sdl(surface_)->h : 0; }

uint32_t DialogBitmap::PixelAt(int x, int y) const {
  // Out-of-range coordinates and an empty bitmap answer 0, the same value as a transparent black
  // pixel.
  if (surface_ == nullptr || x < 0 || y < 0 || x >= Sdl(surface_)->w || y >= Sdl(surface_)->h) return 0;
  const auto* row = static_cast<const uint8_t*>(Sdl(surface_)->pixels) + static_cast<size_t>(y) * Sdl(surface_)->pitch;
  uint32_t pixel = 0;
  std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
  return pixel;
}

void DialogBitmap::SetColorKey(uint32_t rgb) {
  if (surface_ == nullptr) return;
  // rgb is packed as 0xRRGGBB; for example, 0xFF00FF splits into r=255, g=0, b=255. It is mapped
  // into the surface format so the key matches stored pixels.
  SDL_SetColorKey(Sdl(surface_), SDL_TRUE, SDL_MapRGB(Sdl(surface_)->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

std::vector<uint8_t> DialogBitmap::ToBmpBytes() const {
  std::vector<uint8_t> bytes;
  if (surface_ == nullptr) return bytes;
  // SDL writes the file into a growing memory stream of our own.
  const size_t capacity = 256 + static_cast<size_t>(Sdl(surface_)->w) * Sdl(surface_)->h * 4;
  bytes.resize(capacity);
  SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(capacity));
  if (stream == nullptr) return {};
  // The 0 tells SDL not to close the stream, so it is closed here on both the failure and the
  // success path.
  if (SDL_SaveBMP_RW(Sdl(surface_), stream, 0) != 0) {
    SDL_RWclose(stream);
    return {};
  }
  const Sint64 written = SDL_RWtell(stream);
  SDL_RWclose(stream);
  // SDL_RWtell reports how many bytes were written, and the vector is trimmed to that length.
  bytes.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return bytes;
}

}  // namespace plat::app
