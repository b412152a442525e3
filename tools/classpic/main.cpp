// ClassPic <colour> <man|woman|plain> <size> <image file>
//
// Draws a class picture: a light figure (head, body, arms and legs; the
// woman's body widens into a skirt) standing on a background of the class's
// colour (ARGB, hex), size x size pixels at the top left of a 256 x 256
// interface sheet (elements take their pixels from such sheets), in the
// format the extension names. "plain" leaves the figure out (a sheet for
// elements that tint it with their own colour).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ImageWriters.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;
constexpr uint32_t kFigure = 0xFFF0E6D2u;
constexpr long kMinSize = 16, kMaxSize = 256;
constexpr uint32_t kSheet = 256;

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s <colour ARGB hex> <man|woman|plain> <size %ld-%ld> <image file>\n", program, kMinSize,
               kMaxSize);
  return kUsageError;
}

// Whether (x, y), in fractions of the picture, lies on the figure.
bool OnFigure(double x, double y, bool woman) {
  const double dx = x - 0.5;
  if (dx * dx + (y - 0.2) * (y - 0.2) < 0.1 * 0.1) return true;                     // head
  if (y >= 0.32 && y < 0.62) {
    const double half = woman ? 0.09 + (y - 0.32) * 0.5 : 0.12;                      // body or skirt
    if (dx > -half && dx < half) return true;
    if (y < 0.5 && dx > -0.25 && dx < 0.25 && (dx < -0.18 || dx > 0.18)) return true;  // arms
  }
  if (y >= 0.62 && y < 0.92) return (dx > -0.1 && dx < -0.03) || (dx > 0.03 && dx < 0.1);  // legs
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Usage(argv[0]);
  char* end = nullptr;
  const unsigned long colour = std::strtoul(argv[1], &end, 16);
  const std::string gender = argv[2];
  const long size = std::strtol(argv[3], nullptr, 10);
  if (*end != '\0' || colour > 0xFFFFFFFFul || (gender != "man" && gender != "woman" && gender != "plain") || size < kMinSize ||
      size > kMaxSize) {
    return Usage(argv[0]);
  }
  const uint32_t side = static_cast<uint32_t>(size);
  imagewrite::Bitmap image = imagewrite::Solid(kSheet, kSheet, 0);
  for (uint32_t y = 0; y < side; ++y) {
    for (uint32_t x = 0; x < side; ++x) {
      const bool figure = gender != "plain" && OnFigure((x + 0.5) / side, (y + 0.5) / side, gender == "woman");
      image.argb[static_cast<size_t>(y) * kSheet + x] = figure ? kFigure : static_cast<uint32_t>(colour);
    }
  }
  const std::string path = argv[4];
  const imagewrite::Bytes bytes = imagewrite::ByExtension(path, image);
  if (bytes.empty()) {
    std::fprintf(stderr, "ClassPic: %s: unknown image extension\n", path.c_str());
    return kUsageError;
  }
  if (!imagewrite::WriteFile(path, bytes)) {
    std::fprintf(stderr, "ClassPic: cannot write %s\n", path.c_str());
    return kFailure;
  }
  return 0;
}
