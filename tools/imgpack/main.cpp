// ImgPack pack <image file> <container file>
// ImgPack unpack <container file> <image file>
//
// pack scrambles an image file (BMP, JPEG, PNG, TGA, DDS or PPM) into the
// "ZeltIMG" container the engine's textures are stored in; it refuses a file
// the texture loader could not read. unpack restores the image file. The
// output is written beside its target and renamed over it when whole.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/ImgContainer.h"
#include "platform/gfxutil/image.h"
#include "platform/sys/file.h"

namespace {

using u8 = std::uint8_t;

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s pack <image file> <container file>\n"
               "       %s unpack <container file> <image file>\n",
               program, program);
  return kUsageError;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "ImgPack: %s\n", message.c_str());
  return kFailure;
}

int Pack(const std::string& from, const std::string& to) {
  std::vector<u8> image;
  if (!plat::sys::ReadWholeFile(from, &image)) return Fail("cannot read " + from + ": " + std::strerror(errno));
  plat::gfxutil::Image decoded;
  std::string reason;
  if (!plat::gfxutil::DecodeImage(image.data(), image.size(), &decoded, &reason)) {
    return Fail(from + " is not an image the engine reads (" + reason + ")");
  }
  std::vector<u8> container;
  if (!base::img::BuildFile(image.data(), image.size(), &container)) {
    return Fail(from + " is too large for the container (4 GiB and more)");
  }
  if (!plat::sys::WriteWholeFile(to, container.data(), container.size())) return Fail("cannot write " + to + ": " + std::strerror(errno));
  return 0;
}

int Unpack(const std::string& from, const std::string& to) {
  std::vector<u8> container;
  if (!plat::sys::ReadWholeFile(from, &container)) return Fail("cannot read " + from + ": " + std::strerror(errno));
  base::ByteCursor cursor(container.data(), container.size());
  std::vector<u8> image;
  switch (base::img::ReadFile(cursor, &image)) {
    case base::img::Problem::kNone:
      break;
    case base::img::Problem::kNoTag:
    case base::img::Problem::kShortHeader:
      return Fail(from + " is not a scrambled image file (no ZeltIMG header)");
    case base::img::Problem::kShortBody:
      return Fail(from + ": the body length " + std::to_string(base::img::ReadLength(container.data())) +
                  " is more than the file holds (" + std::to_string(container.size() - base::img::kHeaderSize) +
                  " bytes)");
  }
  if (!plat::sys::WriteWholeFile(to, image.data(), image.size())) return Fail("cannot write " + to + ": " + std::strerror(errno));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage(argv[0]);
  const std::string command = argv[1];
  if (command == "pack") return Pack(argv[2], argv[3]);
  if (command == "unpack") return Unpack(argv[2], argv[3]);
  return Usage(argv[0]);
}
