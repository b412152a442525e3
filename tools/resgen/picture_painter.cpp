// The looks of generated pictures: fills, shaded buttons, gradients, icon tiles.
#include "picture_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/canvas.h"
#include "platform/app/font.h"
#include "platform/sys/text.h"

namespace resgen {
namespace {

using plat::app::Canvas;
using plat::app::Color;
using plat::win::Rect;

// An icon's background before its tile is drawn; PaintPicture afterwards sets every pixel of this
// colour to 0, which clears the corners around the tile.
constexpr uint32_t kTransparentKey = 0xFF00FF;

// Multiplies each of the three colour channels by percent/100 and clamps the result to 255, so
// 0x804020 at 150 gives 0xC06030; the top byte of the result is always zero.
uint32_t Scale(uint32_t rgb, int percent) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int channel = static_cast<int>((rgb >> shift) & 0xFF) * percent / 100;
    out |= static_cast<uint32_t>(std::clamp(channel, 0, 255)) << shift;
  }
  return out;
}

// Blends each channel linearly at step out of steps, so step 0 gives from and step equal to steps
// gives to; steps below 1 count as 1, which keeps a one-row gradient from dividing by zero.
uint32_t Mix(uint32_t from, uint32_t to, int step, int steps) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((from >> shift) & 0xFF);
    const int b = static_cast<int>((to >> shift) & 0xFF);
    out |= static_cast<uint32_t>(a + (b - a) * step / std::max(1, steps)) << shift;
  }
  return out;
}

// Weighted brightness of red, green and blue in thousandths: 0x808080 comes to 128, which is under
// 140, so text on it is drawn white.
bool IsDark(uint32_t rgb) {
  const int luminance = (299 * static_cast<int>((rgb >> 16) & 0xFF) + 587 * static_cast<int>((rgb >> 8) & 0xFF) +
                         114 * static_cast<int>(rgb & 0xFF)) / 1000;
  return luminance < 140;
}

void VerticalGradient(Canvas& canvas, const Rect& rect, uint32_t top, uint32_t bottom) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    // Steps run from 0 to Height()-1, so the first row is exactly top and the last row exactly
    // bottom.
    canvas.HorizontalLine(rect.left, rect.right, y, Color{Mix(top, bottom, y - rect.top, rect.Height() - 1)});
  }
}

// A tile with corners rounded by `radius`, the rest of the canvas untouched.
void RoundedTile(Canvas& canvas, int width, int height, uint32_t color) {
  // A fifth of the shorter side and at least 1, so a 40 by 40 icon gets radius 8.
  const int radius = std::max(1, std::min(width, height) / 5);
  for (int y = 0; y < height; ++y) {
    const int from_edge = std::min(y, height - 1 - y);
    int inset = 0;
    if (from_edge < radius) {
      // Measured from the circle's centre to the middle of the row: with radius 8, row 0 has dy
      // 7.5, the circle's half width rounds to 3 and the row is inset by 5, while row 7 is inset
      // by 0.
      const double dy = radius - from_edge - 0.5;
      inset = radius - static_cast<int>(std::lround(std::sqrt(std::max(0.0, radius * radius - dy * dy))));
    }
    // Shades from 125 percent of the colour at the top to the colour itself at the bottom; pixels
    // outside inset to width-inset keep the transparent key.
    canvas.HorizontalLine(inset, width - inset, y, Color{Mix(Scale(color, 125), color, y, height - 1)});
  }
}

void Label(Canvas& canvas, const PictureDesc& picture, uint32_t background, int offset) {
  if (picture.label_utf8.empty()) return;
  // The font size follows the height, clamped to 7..20 points: height 24 gives 9 and height 80
  // gives 20.
  const int points = std::clamp(picture.height * 3 / 8, 7, 20);
  const plat::app::Font& font = plat::app::Font::Get("Gulim", points);
  // The offset moves the whole text box right and down, which is how a pressed button's label sits
  // one pixel lower.
  const Rect box{offset, offset, picture.width + offset, picture.height + offset};
  // The UTF-8 text goes through Utf8ToCp949 before drawing; it is white on a dark background and
  // black otherwise.
  canvas.DrawText(font, plat::sys::Utf8ToCp949(picture.label_utf8), box, Color{IsDark(background) ? 0xFFFFFFu : 0u},
                  plat::app::text::kCenter | plat::app::text::kVCenter | plat::app::text::kMultiLine);
}

// Labels at their own places, in the size of dialog text.
void PlacedLabels(Canvas& canvas, const PictureDesc& picture, uint32_t background) {
  if (picture.placed_labels.empty()) return;
  // All placed labels share one fixed size whatever the picture's height, and each is drawn from
  // its top left corner.
  const plat::app::Font& font = plat::app::Font::Get("Gulim", 9);
  for (const PlacedLabel& label : picture.placed_labels) {
    canvas.DrawTextAt(font, plat::sys::Utf8ToCp949(label.text_utf8), plat::win::Point{label.x, label.y},
                      Color{IsDark(background) ? 0xFFFFFFu : 0u});
  }
}

}  // namespace

plat::app::DialogBitmap PaintPicture(const PictureDesc& picture) {
  Canvas canvas;
  // An empty bitmap gives empty BMP bytes, and ResGen's main reports those as a picture it cannot
  // draw.
  if (!canvas.Resize(picture.width, picture.height)) return plat::app::DialogBitmap();
  const Rect all{0, 0, picture.width, picture.height};
  switch (picture.style) {
    case Style::kFill:
      canvas.Fill(all, Color{picture.color});
      canvas.Frame(all, Color{Scale(picture.color, 60)});
      Label(canvas, picture, picture.color, 0);
      break;
    case Style::kButton:
      VerticalGradient(canvas, all, Scale(picture.color, 130), picture.color);
      canvas.Frame(all, Color{Scale(picture.color, 55)});
      canvas.HorizontalLine(1, picture.width - 1, 1, Color{Scale(picture.color, 150)});
      Label(canvas, picture, picture.color, 0);
      break;
    case Style::kPressed:
      VerticalGradient(canvas, all, Scale(picture.color, 70), Scale(picture.color, 90));
      canvas.Frame(all, Color{Scale(picture.color, 45)});
      Label(canvas, picture, picture.color, 1);
      break;
    case Style::kGradient:
      // The label colour is chosen against the top colour only.
      VerticalGradient(canvas, all, picture.color, picture.second_color);
      Label(canvas, picture, picture.color, 0);
      break;
    case Style::kIcon:
      canvas.Fill(all, Color{kTransparentKey});
      RoundedTile(canvas, picture.width, picture.height, picture.color);
      Label(canvas, picture, picture.color, 0);
      break;
  }
  // Placed labels are drawn last, over every style, and their colour is judged against
  // picture.color.
  PlacedLabels(canvas, picture, picture.color);
  plat::app::DialogImage image = canvas.Snapshot();
  // Only icons clear the key; comparing the low 24 bits matches it whatever top byte the snapshot
  // holds.
  if (picture.style == Style::kIcon) {
    for (uint32_t& pixel : image.pixels) {
      if ((pixel & 0xFFFFFF) == kTransparentKey) pixel = 0;
    }
  }
  return plat::app::DialogBitmap::FromPixels(image.width, image.height, image.pixels);
}

}  // namespace resgen
