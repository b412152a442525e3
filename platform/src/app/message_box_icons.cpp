// The icons of message boxes, drawn here as small shapes: a red disc with a
// cross (stop), a yellow triangle with an exclamation mark (warning), blue
// discs with an "i" (information) and a question mark (question). Each pixel
// is sampled 4 x 4 times, so the edges are smooth.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/app/message_box.h"

namespace plat::app {
namespace {

constexpr int kSize = 32;
constexpr int kSamples = 4;
constexpr float kRim = 1.3f;  // width of the darker outline

struct Vec {
  float x;
  float y;
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float SegmentDistance(Vec p, Vec a, Vec b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return Length(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Distance to an arc of a circle running from `from` to `to` degrees (y
// downwards, so 270 is the top), `to` > `from`.
float ArcDistance(Vec p, Vec centre, float radius, float from, float to) {
  constexpr float kDegrees = 57.29578f;
  float angle = std::atan2(p.y - centre.y, p.x - centre.x) * kDegrees;
  while (angle < from) angle += 360.0f;
  if (angle <= to) return std::fabs(Length(p.x - centre.x, p.y - centre.y) - radius);
  auto end = [&](float degrees) {
    const float r = degrees / kDegrees;
    return Length(p.x - (centre.x + radius * std::cos(r)), p.y - (centre.y + radius * std::sin(r)));
  };
  return std::min(end(from), end(to));
}

// What covers one sample point: nothing, the body's outline, its face, or the sign.
enum class Layer { kNone, kRim, kFace, kSign };

struct Style {
  uint32_t rim;
  uint32_t face;
  uint32_t sign;
};

// The body: a disc or a triangle; distance inside the edge (negative outside).
float DiscInside(Vec p) { return 15.0f - Length(p.x - 16.0f, p.y - 16.0f); }

float TriangleInside(Vec p) {
  static constexpr Vec kCorners[] = {{16.0f, 1.5f}, {31.0f, 29.5f}, {1.0f, 29.5f}};
  float inside = 1e9f;
  for (int i = 0; i < 3; ++i) {
    const Vec a = kCorners[i], b = kCorners[(i + 1) % 3];
    const float nx = b.y - a.y, ny = a.x - b.x;  // the edge's inward normal for this winding
    const float length = Length(nx, ny);
    inside = std::min(inside, -((p.x - a.x) * nx + (p.y - a.y) * ny) / length);
  }
  return inside;
}

// The sign's stroke: distance from its centre line (inside when below the half width).
float CrossSign(Vec p) {
  return std::min(SegmentDistance(p, {10.5f, 10.5f}, {21.5f, 21.5f}), SegmentDistance(p, {21.5f, 10.5f}, {10.5f, 21.5f})) -
         2.0f;
}

float ExclamationSign(Vec p) {
  return std::min(SegmentDistance(p, {16.0f, 10.5f}, {16.0f, 19.5f}) - 1.9f, Length(p.x - 16.0f, p.y - 24.5f) - 2.0f);
}

float InformationSign(Vec p) {
  return std::min(Length(p.x - 16.0f, p.y - 8.5f) - 2.3f, SegmentDistance(p, {16.0f, 13.5f}, {16.0f, 24.0f}) - 2.0f);
}

float QuestionSign(Vec p) {
  const float hook = std::min({ArcDistance(p, {16.0f, 11.5f}, 4.8f, 180.0f, 405.0f),
                               SegmentDistance(p, {19.4f, 14.9f}, {16.0f, 17.8f}),
                               SegmentDistance(p, {16.0f, 17.8f}, {16.0f, 19.8f})});
  return std::min(hook - 1.8f, Length(p.x - 16.0f, p.y - 25.0f) - 2.0f);
}

struct IconShape {
  float (*body)(Vec);
  float (*sign)(Vec);
  Style style;
};

bool ShapeOf(MessageBoxIcon icon, IconShape* out) {
  switch (icon) {
    case MessageBoxIcon::kError: *out = {DiscInside, CrossSign, {0x8E1B1B, 0xD83A34, 0xFFFFFF}}; return true;
    case MessageBoxIcon::kWarning: *out = {TriangleInside, ExclamationSign, {0x8A6A00, 0xF7C928, 0x000000}}; return true;
    case MessageBoxIcon::kInformation: *out = {DiscInside, InformationSign, {0x143F7A, 0x2D6FC4, 0xFFFFFF}}; return true;
    case MessageBoxIcon::kQuestion: *out = {DiscInside, QuestionSign, {0x143F7A, 0x2D6FC4, 0xFFFFFF}}; return true;
    case MessageBoxIcon::kNone: break;
  }
  return false;
}

}  // namespace

DialogBitmap MessageBoxIconPicture(MessageBoxIcon icon) {
  IconShape shape{};
  if (!ShapeOf(icon, &shape)) return DialogBitmap();
  std::vector<uint32_t> pixels(static_cast<size_t>(kSize) * kSize, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Colours summed with their coverage, then divided by it.
      float r = 0, g = 0, b = 0, covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec p{x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples};
          const float inside = shape.body(p);
          if (inside < 0) continue;
          const uint32_t rgb = shape.sign(p) <= 0 ? shape.style.sign : inside < kRim ? shape.style.rim : shape.style.face;
          r += static_cast<float>((rgb >> 16) & 0xFF);
          g += static_cast<float>((rgb >> 8) & 0xFF);
          b += static_cast<float>(rgb & 0xFF);
          covered += 1;
        }
      }
      if (covered == 0) continue;
      const auto channel = [covered](float sum) { return static_cast<uint32_t>(std::lround(sum / covered)); };
      const auto alpha = static_cast<uint32_t>(std::lround(255.0f * covered / (kSamples * kSamples)));
      pixels[static_cast<size_t>(y) * kSize + x] = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  }
  return DialogBitmap::FromPixels(kSize, kSize, pixels);
}

}  // namespace plat::app
