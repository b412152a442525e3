// TexGen <pattern> <width> <height> <image file>
//
// Draws a pattern into an image file whose format follows its extension
// (.jpg, .png, .bmp, .tga, .ppm, .dds). Patterns:
//   checker   grey and light grey squares of 8 pixels (the default texture)
//   gradient  red across, green down, blue along the diagonal, opaque
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ImageWriters.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr uint32_t kCheckerCell = 8;
constexpr uint32_t kMaxExtent = 4096;

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s <pattern> <width> <height> <image file>\n"
               "  pattern: checker or gradient; width and height 1 to %u;\n"
               "  the format follows the extension: .jpg .png .bmp .tga .ppm .dds\n",
               program, kMaxExtent);
  return kUsageError;
}

bool ParseExtent(const char* text, uint32_t* out) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || value < 1 || value > static_cast<long>(kMaxExtent)) {
    return false;
  }
  *out = static_cast<uint32_t>(value);
  return true;
}

uint32_t Checker(uint32_t x, uint32_t y, uint32_t, uint32_t) {
  return ((x / kCheckerCell + y / kCheckerCell) % 2 == 0) ? 0xFF808080u : 0xFFC0C0C0u;
}

uint32_t Gradient(uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
  const uint32_t r = x * 255 / (w > 1 ? w - 1 : 1);
  const uint32_t g = y * 255 / (h > 1 ? h - 1 : 1);
  const uint32_t b = (x + y) * 255 / (w + h > 2 ? w + h - 2 : 1);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Usage(argv[0]);
  const std::string pattern = argv[1];
  uint32_t (*draw)(uint32_t, uint32_t, uint32_t, uint32_t) = nullptr;
  if (pattern == "checker") draw = Checker;
  if (pattern == "gradient") draw = Gradient;
  uint32_t width = 0, height = 0;
  if (draw == nullptr || !ParseExtent(argv[2], &width) || !ParseExtent(argv[3], &height)) return Usage(argv[0]);

  imagewrite::Bitmap image = imagewrite::Solid(width, height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) image.argb[static_cast<size_t>(y) * width + x] = draw(x, y, width, height);
  }
  const std::string path = argv[4];
  const imagewrite::Bytes bytes = imagewrite::ByExtension(path, image);
  if (bytes.empty()) {
    std::fprintf(stderr, "TexGen: %s: unknown image extension\n", path.c_str());
    return kUsageError;
  }
  if (!imagewrite::WriteFile(path, bytes)) {
    std::fprintf(stderr, "TexGen: cannot write %s\n", path.c_str());
    return kFailure;
  }
  return 0;
}
