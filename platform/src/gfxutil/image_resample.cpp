// Scaling of ARGB bitmaps: no filter, nearest pixel, or the area average
// (done per axis: each destination pixel weighs the source pixels by how
// much of each it covers).
#include <algorithm>
#include <cmath>

#include "gfxutil/image_codecs.h"

namespace plat::gfxutil {
namespace {

constexpr uint32_t kFilterDefault = 0xFFFFFFFFu;  // the library's "default": triangle

struct Tap {
  uint32_t source;
  float weight;
};

// For each of `to` destination pixels along an axis, the source pixels it
// covers out of `from`, weights summing to 1.
std::vector<std::vector<Tap>> AreaTaps(uint32_t from, uint32_t to) {
  std::vector<std::vector<Tap>> taps(to);
  const double scale = static_cast<double>(from) / to;
  for (uint32_t d = 0; d < to; ++d) {
    const double begin = d * scale, end = (d + 1) * scale;
    for (uint32_t s = static_cast<uint32_t>(begin); s < from && s < end; ++s) {
      const double covered = std::min<double>(s + 1, end) - std::max<double>(s, begin);
      if (covered > 0.0) taps[d].push_back(Tap{s, static_cast<float>(covered / scale)});
    }
  }
  return taps;
}

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

Bitmap AreaAverage(const Bitmap& source, uint32_t width, uint32_t height) {
  const auto x_taps = AreaTaps(source.width, width);
  const auto y_taps = AreaTaps(source.height, height);
  // Columns first: source rows narrowed to the new width, four floats a pixel.
  std::vector<float> narrowed(static_cast<size_t>(width) * source.height * 4, 0.0f);
  for (uint32_t y = 0; y < source.height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      float* out = &narrowed[(static_cast<size_t>(y) * width + x) * 4];
      for (const Tap& tap : x_taps[x]) {
        const uint32_t pixel = source.At(tap.source, y);
        for (int c = 0; c < 4; ++c) out[c] += tap.weight * Channel(pixel, 24 - 8 * c);
      }
    }
  }
  Bitmap result = codec::MakeBitmap(width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (const Tap& tap : y_taps[y]) {
        const float* in = &narrowed[(static_cast<size_t>(tap.source) * width + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += tap.weight * in[c];
      }
      uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) {
        const uint32_t value = static_cast<uint32_t>(std::clamp(sum[c] + 0.5f, 0.0f, 255.0f));
        pixel |= value << (24 - 8 * c);
      }
      result.argb[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  return result;
}

Bitmap Nearest(const Bitmap& source, uint32_t width, uint32_t height) {
  Bitmap result = codec::MakeBitmap(width, height);
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t sy = static_cast<uint32_t>((2ull * y + 1) * source.height / (2ull * height));
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t sx = static_cast<uint32_t>((2ull * x + 1) * source.width / (2ull * width));
      result.argb[static_cast<size_t>(y) * width + x] = source.At(sx, sy);
    }
  }
  return result;
}

// The top-left part that fits; the rest transparent black.
Bitmap Unscaled(const Bitmap& source, uint32_t width, uint32_t height) {
  Bitmap result = codec::MakeBitmap(width, height);
  for (uint32_t y = 0; y < std::min(height, source.height); ++y) {
    std::copy_n(&source.argb[static_cast<size_t>(y) * source.width], std::min(width, source.width),
                &result.argb[static_cast<size_t>(y) * width]);
  }
  return result;
}

}  // namespace

bool ResampleBitmap(const Bitmap& source, uint32_t width, uint32_t height, uint32_t filter, Bitmap* out) {
  if (width == 0 || height == 0 || source.width == 0 || source.height == 0 ||
      source.argb.size() != static_cast<size_t>(source.width) * source.height) {
    return false;
  }
  const uint32_t kind = filter == kFilterDefault ? filter::kTriangle : filter & 0xFF;
  if (source.width == width && source.height == height && kind >= filter::kNone && kind <= filter::kBox) {
    *out = source;
    return true;
  }
  switch (kind) {
    case filter::kNone:
      *out = Unscaled(source, width, height);
      return true;
    case filter::kPoint:
      *out = Nearest(source, width, height);
      return true;
    case filter::kLinear:
    case filter::kTriangle:
    case filter::kBox:
      *out = AreaAverage(source, width, height);
      return true;
    default:
      return false;
  }
}

}  // namespace plat::gfxutil
