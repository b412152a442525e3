// CharTex shadow <extent> <image file>
// CharTex icons <extent> <image file>
//
// Writes the character's shadow or its status icon sheet in the format the
// file's extension names (.tga keeps the alpha the engine needs).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CharTexWriters.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr long kMaxExtent = 1024;

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s <shadow|icons> <extent 4 to %ld> <image file>\n", program, kMaxExtent);
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage(argv[0]);
  const std::string kind = argv[1];
  char* end = nullptr;
  errno = 0;
  const long extent = std::strtol(argv[2], &end, 10);
  if (end == argv[2] || *end != '\0' || errno == ERANGE || extent < 4 || extent > kMaxExtent) return Usage(argv[0]);
  imagewrite::Bitmap image;
  if (kind == "shadow") {
    image = chartex::ShadowPicture(static_cast<uint32_t>(extent));
  } else if (kind == "icons") {
    image = chartex::StatusIconSheet(static_cast<uint32_t>(extent));
  } else {
    return Usage(argv[0]);
  }
  const std::string path = argv[3];
  const imagewrite::Bytes bytes = imagewrite::ByExtension(path, image);
  if (bytes.empty()) {
    std::fprintf(stderr, "CharTex: %s: unknown image extension\n", path.c_str());
    return kUsageError;
  }
  if (!imagewrite::WriteFile(path, bytes)) {
    std::fprintf(stderr, "CharTex: cannot write %s\n", path.c_str());
    return kFailure;
  }
  return 0;
}
