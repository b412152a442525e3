#pragma once
// Frames read back from the PNGs the input hook writes, and the few measures
// the end-to-end suites judge them by.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// A picture read back from a PNG: top-down rows of 0xAARRGGBB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  bool empty() const { return argb.empty(); }
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};
Picture ReadPicture(const std::string& path);

struct Rect {
  int left, top, right, bottom;
};

// How far apart two colours are: the largest difference of one channel.
int ColourDistance(std::uint32_t a, std::uint32_t b);
// The share (0..1) of a rectangle's pixels within `tolerance` of `colour`.
double ShareNear(const Picture& picture, Rect area, std::uint32_t colour, int tolerance);
// The share (0..1) of a rectangle's pixels that stand out by more than
// `tolerance` from the pixel of their own row at `backdrop_column`: a figure
// over a backdrop that changes only from row to row, whatever its colours.
double ShareStandingOut(const Picture& picture, Rect area, int backdrop_column, int tolerance);
// How many pixels of a rectangle are light (their channels add up to more
// than 450): text over the game's dark panels.
std::size_t LightPixels(const Picture& picture, Rect area);
// How many pixels of a rectangle are dark (their channels add up to less
// than 150): text and the caret in a light edit.
std::size_t DarkPixels(const Picture& picture, Rect area);
// How many distinct colours (in steps of 16 a channel) a picture shows: a
// black, blank or garbled frame has very few.
std::size_t ColourCount(const Picture& picture);
// How many pixels of a rectangle differ between two pictures of one size by
// more than `tolerance` in a channel.
std::size_t ChangedPixels(const Picture& before, const Picture& after, Rect area, int tolerance);

}  // namespace e2e
