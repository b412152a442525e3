// Scaling of ARGB bitmaps: no filter, nearest pixel, or the area average
// (done per axis: each destination pixel weighs the source pixels by how
// much of each it covers). Halvings, the steps of a mip chain, take a path
// of their own in integers that gives the very same pixels.
#include <algorithm>
#include <cmath>
#include <utility>

#include "gfxutil/image_codecs.h"
#include "gfxutil/pixel_rows.h"

namespace plat::gfxutil {
namespace {

constexpr uint32_t kFilterDefault = 0xFFFFFFFFu;  // the library's "default": triangle

struct Tap {
  uint32_t source;
  float weight;
};

// For each of `to` destination pixels along an axis, the source pixels it
// covers out of `from`, weights summing to 1: destination d has the taps
// taps[first[d]] up to taps[first[d + 1]].
struct AxisTaps {
  std::vector<Tap> taps;
  std::vector<uint32_t> first;

  void Build(uint32_t from, uint32_t to) {
    taps.clear();
    first.assign(1, 0);
    const double scale = static_cast<double>(from) / to;
    for (uint32_t d = 0; d < to; ++d) {
      const double begin = d * scale, end = (d + 1) * scale;
      for (uint32_t s = static_cast<uint32_t>(begin); s < from && s < end; ++s) {
        const double covered = std::min<double>(s + 1, end) - std::max<double>(s, begin);
        if (covered > 0.0) taps.push_back(Tap{s, static_cast<float>(covered / scale)});
      }
      first.push_back(static_cast<uint32_t>(taps.size()));
    }
  }
};

// Kept between calls on a thread, so a mip chain allocates them once.
struct Scratch {
  AxisTaps x;
  AxisTaps y;
  std::vector<float> narrowed;
};

Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// `out` resized to width x height; its pixels are left for the caller to write.
void Reshape(Bitmap* out, uint32_t width, uint32_t height) {
  out->width = width;
  out->height = height;
  out->argb.resize(static_cast<size_t>(width) * height);
}

void AreaAverage(const Bitmap& source, uint32_t width, uint32_t height, Bitmap* out) {
  Scratch& scratch = ThreadScratch();
  scratch.x.Build(source.width, width);
  scratch.y.Build(source.height, height);
  // Columns first: source rows narrowed to the new width, four floats a pixel.
  std::vector<float>& narrowed = scratch.narrowed;
  narrowed.assign(static_cast<size_t>(width) * source.height * 4, 0.0f);
  for (uint32_t y = 0; y < source.height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      float* sum = &narrowed[(static_cast<size_t>(y) * width + x) * 4];
      for (uint32_t t = scratch.x.first[x]; t < scratch.x.first[x + 1]; ++t) {
        const Tap& tap = scratch.x.taps[t];
        const uint32_t pixel = source.At(tap.source, y);
        for (int c = 0; c < 4; ++c) sum[c] += tap.weight * Channel(pixel, 24 - 8 * c);
      }
    }
  }
  Reshape(out, width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (uint32_t t = scratch.y.first[y]; t < scratch.y.first[y + 1]; ++t) {
        const Tap& tap = scratch.y.taps[t];
        const float* in = &narrowed[(static_cast<size_t>(tap.source) * width + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += tap.weight * in[c];
      }
      uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) {
        const uint32_t value = static_cast<uint32_t>(std::clamp(sum[c] + 0.5f, 0.0f, 255.0f));
        pixel |= value << (24 - 8 * c);
      }
      out->argb[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
}

// Whether each axis is kept or exactly halved (but not both kept).
bool IsHalving(const Bitmap& source, uint32_t width, uint32_t height) {
  const bool x_ok = source.width == width || source.width == 2 * width;
  const bool y_ok = source.height == height || source.height == 2 * height;
  return x_ok && y_ok && (source.width != width || source.height != height);
}

// The area average of a halving in integers. With weights of 1/2 or 1 every
// step of the float average is exact, so it comes to the sum of the covered
// pixels divided by their count, rounded half up: what this computes, two
// channels at a time in 16-bit lanes (a sum of four fits easily).
constexpr uint32_t kLanes = 0x00FF00FFu;

uint32_t Mean(const uint32_t* pixels, uint32_t count, uint32_t shift) {
  uint32_t even = 0;  // blue and red
  uint32_t odd = 0;   // green and alpha
  for (uint32_t i = 0; i < count; ++i) {
    even += pixels[i] & kLanes;
    odd += (pixels[i] >> 8) & kLanes;
  }
  const uint32_t half = (1u << shift >> 1) * 0x00010001u;
  return ((even + half) >> shift & kLanes) | ((odd + half) >> shift & kLanes) << 8;
}

// Both axes halved, the steps of a square mip chain.
void HalveBoth(const Bitmap& source, uint32_t width, uint32_t height, Bitmap* out) {
  Reshape(out, width, height);
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t* row0 = &source.argb[static_cast<size_t>(y) * 2 * source.width];
    rows::HalveBoth(row0, row0 + source.width, width, &out->argb[static_cast<size_t>(y) * width]);
  }
}

void Halve(const Bitmap& source, uint32_t width, uint32_t height, Bitmap* out) {
  const uint32_t fx = source.width / width;
  const uint32_t fy = source.height / height;
  if (fx == 2 && fy == 2) {
    HalveBoth(source, width, height, out);
    return;
  }
  const uint32_t count = fx * fy;
  const uint32_t shift = count == 4 ? 2 : 1;
  Reshape(out, width, height);
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t* row0 = &source.argb[static_cast<size_t>(y) * fy * source.width];
    const uint32_t* row1 = row0 + (fy == 2 ? source.width : 0);
    uint32_t* to = &out->argb[static_cast<size_t>(y) * width];
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t sx = x * fx;
      // The covered pixels, first `count` of them.
      const uint32_t pixels[4] = {row0[sx], fx == 2 ? row0[sx + 1] : row1[sx], row1[sx], row1[sx + fx - 1]};
      to[x] = Mean(pixels, count, shift);
    }
  }
}

void Nearest(const Bitmap& source, uint32_t width, uint32_t height, Bitmap* out) {
  Reshape(out, width, height);
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t sy = static_cast<uint32_t>((2ull * y + 1) * source.height / (2ull * height));
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t sx = static_cast<uint32_t>((2ull * x + 1) * source.width / (2ull * width));
      out->argb[static_cast<size_t>(y) * width + x] = source.At(sx, sy);
    }
  }
}

// The top-left part that fits; the rest transparent black.
void Unscaled(const Bitmap& source, uint32_t width, uint32_t height, Bitmap* out) {
  Reshape(out, width, height);
  std::fill(out->argb.begin(), out->argb.end(), 0u);
  for (uint32_t y = 0; y < std::min(height, source.height); ++y) {
    std::copy_n(&source.argb[static_cast<size_t>(y) * source.width], std::min(width, source.width),
                &out->argb[static_cast<size_t>(y) * width]);
  }
}

bool Valid(const Bitmap& source, uint32_t width, uint32_t height) {
  return width != 0 && height != 0 && source.width != 0 && source.height != 0 &&
         source.argb.size() == static_cast<size_t>(source.width) * source.height;
}

uint32_t FilterKind(uint32_t filter) { return filter == kFilterDefault ? filter::kTriangle : filter & 0xFF; }

bool Known(uint32_t kind) { return kind >= filter::kNone && kind <= filter::kBox; }

void Scale(const Bitmap& source, uint32_t width, uint32_t height, uint32_t kind, Bitmap* out) {
  switch (kind) {
    case filter::kNone:
      Unscaled(source, width, height, out);
      return;
    case filter::kPoint:
      Nearest(source, width, height, out);
      return;
    default:  // linear, triangle, box
      if (IsHalving(source, width, height)) {
        Halve(source, width, height, out);
      } else {
        AreaAverage(source, width, height, out);
      }
      return;
  }
}

}  // namespace

const Bitmap* codec::ResampleInto(const Bitmap& source, uint32_t width, uint32_t height, uint32_t filter,
                                  Bitmap* scratch) {
  const uint32_t kind = FilterKind(filter);
  if (!Valid(source, width, height) || !Known(kind)) return nullptr;
  if (source.width == width && source.height == height) return &source;
  Scale(source, width, height, kind, scratch);
  return scratch;
}

bool ResampleBitmap(const Bitmap& source, uint32_t width, uint32_t height, uint32_t filter, Bitmap* out) {
  const uint32_t kind = FilterKind(filter);
  if (!Valid(source, width, height) || !Known(kind)) return false;
  if (out == &source) {
    Bitmap scaled;
    if (ResampleBitmap(source, width, height, filter, &scaled)) *out = std::move(scaled);
    return true;
  }
  if (source.width == width && source.height == height) {
    *out = source;
  } else {
    Scale(source, width, height, kind, out);
  }
  return true;
}

}  // namespace plat::gfxutil
