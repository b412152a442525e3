// BookPic <image file>
//
// Draws the magic book's interface sheet, 256 x 256 pixels, in the format
// the extension names: a locked book place (a padlock on a dark plate,
// 32 x 32) whose top-left corner is at pixel (0, 64), where the book's
// locked places take their picture from. The rest of the sheet is clear.
#include <cstdio>
#include <string>

#include "ImageWriters.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;
constexpr uint32_t kSheet = 256;
constexpr uint32_t kCell = 32;
constexpr uint32_t kTop = 64;
constexpr uint32_t kPlate = 0xFF303038u;
constexpr uint32_t kRim = 0xFF707080u;
constexpr uint32_t kLock = 0xFFE0C060u;
constexpr uint32_t kKeyhole = 0xFF202020u;

// The picture's colour at (x, y) of the 32 x 32 cell.
uint32_t LockedPlace(int x, int y) {
  if (x == 0 || y == 0 || x == 31 || y == 31) return kRim;
  const int dx = x - 16;
  if (y >= 15 && y <= 26 && dx >= -8 && dx <= 7) {  // the lock's body with its keyhole
    const bool hole = (dx >= -1 && dx <= 0 && y >= 18 && y <= 23);
    return hole ? kKeyhole : kLock;
  }
  // The shackle: the upper half of a ring of radius 5 to 7 around (16, 14),
  // standing on the body.
  const int dy = y - 14;
  const int r2 = dx * dx + dy * dy;
  return r2 >= 25 && r2 <= 49 && y <= 14 ? kLock : kPlate;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <image file>\n", argv[0]);
    return kUsageError;
  }
  imagewrite::Bitmap sheet = imagewrite::Solid(kSheet, kSheet, 0);
  for (uint32_t y = 0; y < kCell; ++y) {
    for (uint32_t x = 0; x < kCell; ++x) {
      sheet.argb[static_cast<size_t>(kTop + y) * kSheet + x] = LockedPlace(static_cast<int>(x), static_cast<int>(y));
    }
  }
  const std::string path = argv[1];
  const imagewrite::Bytes bytes = imagewrite::ByExtension(path, sheet);
  if (bytes.empty()) {
    std::fprintf(stderr, "BookPic: %s: unknown image extension\n", path.c_str());
    return kUsageError;
  }
  if (!imagewrite::WriteFile(path, bytes)) {
    std::fprintf(stderr, "BookPic: cannot write %s\n", path.c_str());
    return kFailure;
  }
  return 0;
}
