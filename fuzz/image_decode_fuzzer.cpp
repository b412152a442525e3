// Any bytes as an image file: decoding ends in a refusal with a reason or
// in consistent levels, and what decodes fills a whole texture chain and a
// scaled surface.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gfx/texture.h"
#include "platform/gfxutil/texture_loader.h"

namespace {

// Larger images are decoded but not chained, to keep each run short.
constexpr uint64_t kMaxChainedPixels = 1u << 20;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace gfxutil = plat::gfxutil;
  gfxutil::Image image;
  std::string error;
  if (!gfxutil::DecodeImage(data, size, &image, &error)) {
    Check(!error.empty() && image.levels.empty());
    return 0;
  }
  Check(!image.levels.empty());
  for (size_t i = 0; i < image.levels.size(); ++i) {
    const gfxutil::Bitmap& level = image.levels[i];
    Check(level.width >= 1 && level.height >= 1);
    Check(level.width <= gfxutil::kMaxImageExtent && level.height <= gfxutil::kMaxImageExtent);
    Check(level.argb.size() == static_cast<size_t>(level.width) * level.height);
    if (i > 0)
      Check(level.width == std::max(1u, image.Width() >> i) && level.height == std::max(1u, image.Height() >> i));
  }
  if (static_cast<uint64_t>(image.Width()) * image.Height() > kMaxChainedPixels) return 0;

  auto texture = plat::gfx::Texture::Create(image.Width(), image.Height(), 0, plat::gfx::Format::kA4R4G4B4);
  Check(texture != nullptr);
  Check(gfxutil::FillTexture(*texture, image, gfxutil::filter::kTriangle | gfxutil::filter::kMirror,
                             gfxutil::filter::kTriangle | gfxutil::filter::kMirror, &error));
  auto surface = plat::gfx::Surface::Create(7, 5, plat::gfx::Format::kR5G6B5);
  Check(gfxutil::LoadSurfaceFromFileInMemory(*surface, nullptr, data, size, nullptr, gfxutil::filter::kBox, &error));
  return 0;
}
