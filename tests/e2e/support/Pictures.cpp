/*
 * Reads PNG snapshots into Pictures and measures them: how much of a rectangle is near a colour,
 * stands out from a backdrop column, is light or dark, or changed between two frames. Each measure
 * first clips its rectangle with Clipped, so areas partly off the picture are allowed. Colours are
 * compared by ColourDistance, which ignores alpha.
 */
#include "Pictures.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace e2e {

namespace {

// The part of `area` inside the picture.
Rect Clipped(const Picture& picture, Rect area) {
  // When the area lies wholly outside, right can end below left or bottom above top; the loops
  // then run no row, and the shares check for it before dividing.
  return {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, picture.width),
          std::min(area.bottom, picture.height)};
}

// How many pixels of a rectangle have channels whose sum passes `test`.
template <typename Test>
std::size_t CountPixels(const Picture& picture, Rect area, Test test) {
  const Rect r = Clipped(picture, area);
  std::size_t counted = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const std::uint32_t pixel = picture.at(x, y);
      counted += test(static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF))) ? 1 : 0;
    }
  }
  return counted;
}

}  // namespace

Picture ReadPicture(const std::string& path) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // A file that cannot be opened or decoded gives the picture as default-built, with no pixels
  // set.
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr) == 0) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.argb = std::move(argb);
  return picture;
}

int ColourDistance(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16}) {
    // The largest difference of the blue, green and red bytes: 0x3355CC against 0x3358C0 differs
    // by 12, 3 and 0, so 12.
    const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    largest = std::max(largest, std::abs(difference));
  }
  return largest;
}

double ShareNear(const Picture& picture, Rect area, std::uint32_t colour, int tolerance) {
  const Rect r = Clipped(picture, area);
  if (r.right <= r.left || r.bottom <= r.top) return 0.0;
  std::size_t near = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) near += ColourDistance(picture.at(x, y), colour) <= tolerance ? 1 : 0;
  }
  return static_cast<double>(near) / static_cast<double>((r.right - r.left) * (r.bottom - r.top));
}

double ShareStandingOut(const Picture& picture, Rect area, int backdrop_column, int tolerance) {
  const Rect r = Clipped(picture, area);
  if (r.right <= r.left || r.bottom <= r.top || backdrop_column < 0 || backdrop_column >= picture.width) return 0.0;
  std::size_t standing_out = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    // The backdrop is taken anew for each row, so a backdrop that shades from top to bottom still
    // counts as background.
    const std::uint32_t backdrop = picture.at(backdrop_column, y);
    for (int x = r.left; x < r.right; ++x) standing_out += ColourDistance(picture.at(x, y), backdrop) > tolerance ? 1 : 0;
  }
  return static_cast<double>(standing_out) / static_cast<double>((r.right - r.left) * (r.bottom - r.top));
}

std::size_t LightPixels(const Picture& picture, Rect area) {
  // A sum over 450 means the channels average above 150; DarkPixels' sum under 150 means they
  // average below 50.
  return CountPixels(picture, area, [](int sum) { return sum > 450; });
}

std::size_t DarkPixels(const Picture& picture, Rect area) {
  return CountPixels(picture, area, [](int sum) { return sum < 150; });
}

std::size_t ColourCount(const Picture& picture) {
  std::set<std::uint32_t> colours;
  // Keeping only the top four bits of each channel merges near shades: 0x3355CC and 0x3A5FC3 both
  // count as 0x3050C0.
  for (std::uint32_t pixel : picture.argb) colours.insert(pixel & 0x00F0F0F0u);
  return colours.size();
}

std::size_t ChangedPixels(const Picture& before, const Picture& after, Rect area, int tolerance) {
  // Pictures of different sizes give 0, the same answer as identical frames.
  if (before.width != after.width || before.height != after.height) return 0;
  const Rect r = Clipped(before, area);
  std::size_t changed = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      changed += ColourDistance(before.at(x, y), after.at(x, y)) > tolerance ? 1 : 0;
    }
  }
  return changed;
}

}  // namespace e2e
