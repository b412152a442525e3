// TexGen <pattern> <width> <height> <image file>
//
// Draws a pattern into an image file whose format follows its extension
// (.jpg, .png, .bmp, .tga, .ppm, .dds). Patterns:
//   checker   grey and light grey squares of 8 pixels (the default texture)
//   gradient  red across, green down, blue along the diagonal, opaque
//   panel     a window frame for a 256-pixel frame texture: the 192-pixel
//             square the window layer cuts into nine pieces, dark and
//             translucent, with a thin light border and a title band
//   buttons   button faces for 256-pixel textures drawn one to one: faces
//             of 108, 88 and 68 pixels by 20, one every 32 rows from (1, 1),
//             and under them a sunken text field of 248 by 18 at (1, 97)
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
               "  pattern: checker, gradient, panel or buttons; width and height 1 to %u;\n"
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

// The window layer stretches the 192-pixel square of a 256-pixel frame
// texture over a window in nine pieces of 64: the border sits on the square's
// outer texels, and on texel 192 too, which the far pieces reach.
constexpr uint32_t kPanelSquare = 193;
constexpr uint32_t kPanelTitleRows = 22;  // under the layout's 24-pixel title bars
constexpr uint32_t kPanelBorder = 0xFFB49B64;
constexpr uint32_t kPanelInnerLine = 0x60FFFFFF;
constexpr uint32_t kPanelTitle = 0xE01E283A;
constexpr uint32_t kPanelFill = 0xD0080A10;

uint32_t Panel(uint32_t x, uint32_t y, uint32_t, uint32_t) {
  if (x >= kPanelSquare || y >= kPanelSquare) return 0;
  const uint32_t last = kPanelSquare - 1;
  if (x == 0 || y == 0 || x + 1 >= last || y + 1 >= last) return kPanelBorder;
  if (y == kPanelTitleRows) return kPanelInnerLine;
  return y < kPanelTitleRows ? kPanelTitle : kPanelFill;
}

// A face's left, top, width and height in the picture.
struct FaceRect {
  uint32_t x, y, w, h;
};
constexpr FaceRect kButtonFaces[] = {{1, 1, 108, 20}, {1, 33, 88, 20}, {1, 65, 68, 20}};
constexpr uint32_t kFaceTop = 0xF0465A78;
constexpr uint32_t kFaceBottom = 0xF0232D3E;
constexpr uint32_t kFaceLight = 0xFFC8B482;
constexpr uint32_t kFaceShade = 0xFF5A4A2C;

// One channel of a vertical blend, t of 255 along the way.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t t, unsigned shift) {
  const uint32_t ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
  return (ca * (255 - t) + cb * t) / 255 << shift;
}

// Where a line is typed: sunk into the panel (shaded top and left edges, a
// lit bottom and right), lighter than the panel so that it shows empty.
constexpr FaceRect kTextField = {1, 97, 248, 18};
constexpr uint32_t kFieldFill = 0xF02A3446;

uint32_t TextField(uint32_t dx, uint32_t dy) {
  if (dy == 0 || dx == 0) return kFaceShade;
  if (dy + 1 == kTextField.h || dx + 1 == kTextField.w) return kFaceLight;
  return kFieldFill;
}

// A raised face: lit top and left edges, shaded bottom and right, a fill
// darkening downwards; transparent between the faces and the field.
uint32_t Buttons(uint32_t x, uint32_t y, uint32_t, uint32_t) {
  const FaceRect& field = kTextField;
  if (x >= field.x && y >= field.y && x < field.x + field.w && y < field.y + field.h) {
    return TextField(x - field.x, y - field.y);
  }
  for (const FaceRect& f : kButtonFaces) {
    if (x < f.x || y < f.y || x >= f.x + f.w || y >= f.y + f.h) continue;
    const uint32_t dx = x - f.x, dy = y - f.y;
    if (dy == 0 || dx == 0) return kFaceLight;
    if (dy + 1 == f.h || dx + 1 == f.w) return kFaceShade;
    const uint32_t t = dy * 255 / (f.h - 1);
    uint32_t colour = 0;
    for (unsigned shift : {0u, 8u, 16u, 24u}) colour |= Blend(kFaceTop, kFaceBottom, t, shift);
    return colour;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Usage(argv[0]);
  const std::string pattern = argv[1];
  uint32_t (*draw)(uint32_t, uint32_t, uint32_t, uint32_t) = nullptr;
  if (pattern == "checker") draw = Checker;
  if (pattern == "gradient") draw = Gradient;
  if (pattern == "panel") draw = Panel;
  if (pattern == "buttons") draw = Buttons;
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
