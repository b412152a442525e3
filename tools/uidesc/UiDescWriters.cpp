/*
 * Turns the interface's descriptions into CR LF INI text, wraps that text in the scrambled
 * container, and draws small pictures. Line and Key append every line, and FontDescIni and
 * CursorDescIni build their sections from them. Scrambled hands the finished text to
 * Tolm::etx::BuildFile with a fixed key in additive form. CursorPicture tests each point of the 32
 * x 32 grid against Inside, and HotSpotOf gives the matching hot spot for the same Shape. Picture
 * looks a rule up by name in kPictures and calls it at each pixel centre, mapped to [-1, 1].
 */
#include "UiDescWriters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "EtxFormat.h"

namespace uidesc {
namespace {

// Every scrambled file gets this one key, always with the additive form.
constexpr uint8_t kScrambleKey = 0x3C;
constexpr uint32_t kOutline = 0xFF000000;

// Every line, the last included, ends in CR LF, so each text ends with "\r\n".
void Line(std::string* out, const std::string& text) { *out += text + "\r\n"; }
void Key(std::string* out, const char* key, int value) { Line(out, std::string(key) + " = " + std::to_string(value)); }

// Whether the point of the 32 x 32 picture belongs to the shape.
bool Inside(Shape shape, int x, int y) {
  switch (shape) {
    case Shape::kArrow:  // a triangle from the top-left corner
      // Row 10 fills x 0 to 10, and row 20 only x 0 to 11, so the triangle narrows towards its
      // bottom.
      return x <= y && x + y / 2 < 22 && y < 24;
    case Shape::kHand:  // a finger above a palm
      return (x >= 12 && x < 17 && y < 14) || (x >= 6 && x < 26 && y >= 14 && y < 28);
    case Shape::kSword:  // a blade along the diagonal, a guard across it
      return (std::abs(x - y) <= 2 && x < 26) || (std::abs((x + y) - 40) <= 2 && std::abs(x - y) < 8);
    case Shape::kCross:
      return (std::abs(x - 15) <= 1 || std::abs(y - 15) <= 1) && std::abs(x - 15) < 13 && std::abs(y - 15) < 13;
    case Shape::kRing: {
      const int d = (x - 15) * (x - 15) + (y - 15) * (y - 15);
      // d is the squared distance from (15, 15): a ring of radius 8 to 12 and a dot of radius 2.
      return (d <= 144 && d >= 64) || d <= 4;  // a ring round a dot
    }
    case Shape::kTalk:  // a speech box with a tail
      // The tail narrows to the right: column 8 covers rows 20 to 25, column 13 only row 20.
      return (x >= 3 && x < 29 && y >= 4 && y < 20) || (x >= 8 && x < 14 && y >= 20 && y < 20 + (14 - x));
    case Shape::kGrab:
      // In rows 8 to 13, columns 10, 15, 20 and 25 stay empty, which parts the fingers.
      return x >= 6 && x < 26 && y >= 8 && y < 26 && !(y < 14 && (x % 5) == 0);
    case Shape::kForbidden: {
      const int d = (x - 15) * (x - 15) + (y - 15) * (y - 15);
      // A ring of radius 10 to 13, crossed inside by a bar along the diagonal.
      return (d <= 169 && d >= 100) || (d < 100 && std::abs(x - y) <= 2);
    }
  }
  // Reached only for a value outside the enumerators.
  return false;
}

}  // namespace

std::string FontDescIni(const std::vector<FontEntry>& fonts) {
  std::string out;
  Line(&out, "[MainInfo]");
  // Count equals the number of sections, which are numbered from 0, each after a blank line.
  Key(&out, "Count", static_cast<int>(fonts.size()));
  for (size_t n = 0; n < fonts.size(); ++n) {
    const FontEntry& f = fonts[n];
    Line(&out, "");
    Line(&out, "[Font_" + std::to_string(n) + "]");
    Key(&out, "Height", f.height);
    Key(&out, "Width", f.width);
    Key(&out, "Escapement", f.escapement);
    Key(&out, "Weight", f.weight);
    Key(&out, "Orientation", f.orientation);
    Key(&out, "Italic", f.italic);
    Key(&out, "Underline", f.underline);
    Key(&out, "StrikeOut", f.strike_out);
    Key(&out, "CharSet", f.char_set);
    Key(&out, "OutPrecision", f.out_precision);
    Key(&out, "ClipPrecision", f.clip_precision);
    Key(&out, "Quality", f.quality);
    Key(&out, "PitchAndFamily", f.pitch_and_family);
    Line(&out, "Facename = \"" + f.face + "\"");
  }
  return out;
}

std::string CursorDescIni(const std::vector<CursorEntry>& cursors) {
  std::string out;
  for (size_t n = 0; n < cursors.size(); ++n) {
    // No blank line comes before the first section, since this file has no [MainInfo] header.
    if (n > 0) Line(&out, "");
    Line(&out, "[Cursor_" + std::to_string(n) + "]");
    Key(&out, "HotSpotX", cursors[n].hot_x);
    Key(&out, "HotSpotY", cursors[n].hot_y);
    Line(&out, "TGA0 = " + cursors[n].picture);
  }
  return out;
}

imagewrite::Bytes Scrambled(const std::string& text) {
  imagewrite::Bytes out;
  Tolm::etx::BuildFile(text.data(), text.size(), kScrambleKey, Tolm::etx::Form::kAdditive, &out);
  return out;
}

imagewrite::Bitmap CursorPicture(Shape shape, uint32_t argb) {
  imagewrite::Bitmap picture = imagewrite::Solid(kCursorExtent, kCursorExtent, 0x00000000);
  const int n = static_cast<int>(kCursorExtent);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      if (Inside(shape, x, y)) {
        picture.argb[static_cast<size_t>(y) * kCursorExtent + static_cast<size_t>(x)] = argb;
        continue;
      }
      // A one-pixel outline around the shape keeps it visible on any ground.
      bool edge = false;
      // The loops stop at the first neighbour inside the shape; neighbours off the picture never
      // count.
      for (int dy = -1; dy <= 1 && !edge; ++dy) {
        for (int dx = -1; dx <= 1 && !edge; ++dx) {
          const int nx = x + dx, ny = y + dy;
          // An outline pixel is always a ground pixel next to the shape, so the outline never
          // covers the shape.
          edge = nx >= 0 && ny >= 0 && nx < n && ny < n && Inside(shape, nx, ny);
        }
      }
      if (edge) picture.argb[static_cast<size_t>(y) * kCursorExtent + static_cast<size_t>(x)] = kOutline;
    }
  }
  return picture;
}

// Arrow and sword point from (0, 0), the hand from the top of its finger (columns 12 to 16), and
// talk from inside its tail.
void HotSpotOf(Shape shape, int* x, int* y) {
  switch (shape) {
    case Shape::kArrow:
      *x = 0;
      *y = 0;
      return;
    case Shape::kHand:
      *x = 14;
      *y = 0;
      return;
    case Shape::kSword:
      *x = 0;
      *y = 0;
      return;
    case Shape::kTalk:
      *x = 8;
      *y = 24;
      return;
    // Cross, ring, grab and forbidden use the centre.
    default:
      *x = 15;
      *y = 15;
      return;
  }
}

namespace {

using PixelRule = uint32_t (*)(float x, float y);  // x, y in [-1, 1], y down

uint32_t Backdrop(float, float y) {
  // The band is the thin strip where y lies within 0.05 of 0.3; it adds 0x60 to each channel. For
  // example, blue there is 0x50 + 0x40 * 0.7, about 0x7C, plus 0x60, which is 0xDC and under the
  // cap.
  const uint32_t band = std::abs(y - 0.3f) < 0.05f ? 0x60 : 0;
  const auto blue = static_cast<uint32_t>(0x50 + 0x40 * (1.0f - std::abs(y)));
  return 0xFF000000u | (0x10 + band) << 16 | (0x18 + band) << 8 | std::min<uint32_t>(0xFF, blue + band);
}
// The middle half of the height is bright red; the rows above and below are darker.
uint32_t Bar(float, float y) { return std::abs(y) < 0.5f ? 0xFFFF3020u : 0xFFA01010u; }
uint32_t Dial(float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  if (r > 0.8f && r < 0.95f) return 0xFFD0B060u;
  // The marks fall on the two axes between radius 0.6 and 0.8, giving four marks.
  if (r >= 0.6f && r <= 0.8f && (std::abs(x) < 0.05f || std::abs(y) < 0.05f)) return 0xFFFFFFFFu;
  return 0x00000000u;
}
uint32_t Needle(float x, float y) {
  if (y < -0.7f || y > 0.0f) return 0x00000000u;
  // With y pointing down, the apex is at y = -0.7 and the half width grows to 0.14 at y = 0, so
  // the tip points up.
  return std::abs(x) <= (y + 0.7f) * 0.2f ? 0xFFE02020u : 0x00000000u;
}
uint32_t Spoke(float x, float y, bool diagonal) {
  const float r = std::sqrt(x * x + y * y);
  if (r > 0.9f) return 0x00000000u;
  if (r > 0.75f) return 0xFFC0C0C0u;
  // spin1 draws spokes on the axes and spin2 on the diagonals, so the two frames differ by 45
  // degrees.
  const bool on = diagonal ? std::abs(std::abs(x) - std::abs(y)) < 0.1f : (std::abs(x) < 0.07f || std::abs(y) < 0.07f);
  return on ? 0xFFF0D040u : 0x00000000u;
}
uint32_t Spin1(float x, float y) { return Spoke(x, y, false); }
uint32_t Spin2(float x, float y) { return Spoke(x, y, true); }

struct NamedPicture {
  const char* name;
  PixelRule rule;
};
constexpr NamedPicture kPictures[] = {{"backdrop", Backdrop}, {"bar", Bar},     {"dial", Dial},
                                      {"needle", Needle},     {"spin1", Spin1}, {"spin2", Spin2}};

}  // namespace

bool Picture(const std::string& name, uint32_t width, uint32_t height, imagewrite::Bitmap* out) {
  // On a zero extent or an unknown name, *out is left untouched.
  if (width == 0 || height == 0) return false;
  for (const NamedPicture& picture : kPictures) {
    if (name != picture.name) continue;
    *out = imagewrite::Solid(width, height, 0);
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < width; ++x) {
        // Pixel centres: with width 4, x = 0 maps to -0.75 and x = 3 to 0.75, so no pixel ever
        // samples exactly -1 or 1.
        const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
        const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f;
        out->argb[static_cast<size_t>(y) * width + x] = picture.rule(fx, fy);
      }
    }
    return true;
  }
  return false;
}

}  // namespace uidesc
