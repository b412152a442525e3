// ClassPic <colour> <man|woman|plain|digits> <size> <image file>
//
// Draws a class picture: a light figure (head, body, arms and legs; the
// woman's body widens into a skirt) standing on a background of the class's
// colour (ARGB, hex), size x size pixels at the top left of a 256 x 256
// interface sheet (elements take their pixels from such sheets), in the
// format the extension names. "plain" leaves the figure out (a sheet for
// elements that tint it with their own colour); "digits" draws the
// interface's digit row instead: 0 to 9 in cells of 8 x 12 pixels along the
// bottom of the sheet, in the colour, for the number elements.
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
  std::fprintf(stderr, "usage: %s <colour ARGB hex> <man|woman|plain|digits> <size %ld-%ld> <image file>\n", program, kMinSize,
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

// Digits of 3 x 5 dots, a row of three bits each, most significant left.
constexpr uint8_t kGlyphs[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

void DrawDigits(imagewrite::Bitmap& sheet, uint32_t colour) {
  for (uint32_t d = 0; d < 10; ++d) {
    for (uint32_t row = 0; row < 5; ++row) {
      for (uint32_t col = 0; col < 3; ++col) {
        if (((kGlyphs[d][row] >> (2 - col)) & 1) == 0) continue;
        for (uint32_t y = 0; y < 2; ++y) {
          for (uint32_t x = 0; x < 2; ++x) {
            sheet.argb[static_cast<size_t>(244 + 2 * row + y) * kSheet + d * 8 + 1 + 2 * col + x] = colour;
          }
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Usage(argv[0]);
  char* end = nullptr;
  const unsigned long colour = std::strtoul(argv[1], &end, 16);
  const std::string gender = argv[2];
  const long size = std::strtol(argv[3], nullptr, 10);
  if (*end != '\0' || colour > 0xFFFFFFFFul || (gender != "man" && gender != "woman" && gender != "plain" && gender != "digits") || size < kMinSize ||
      size > kMaxSize) {
    return Usage(argv[0]);
  }
  const uint32_t side = static_cast<uint32_t>(size);
  imagewrite::Bitmap image = imagewrite::Solid(kSheet, kSheet, 0);
  if (gender == "digits") DrawDigits(image, static_cast<uint32_t>(colour));
  for (uint32_t y = 0; gender != "digits" && y < side; ++y) {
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
