// ImgPack pack <image file> <container file>
// ImgPack unpack <container file> <image file>
//
// pack scrambles an image file (BMP, JPEG, PNG, TGA, DDS or PPM) into the
// "ZeltIMG" container the engine's textures are stored in; it refuses a file
// the texture loader could not read. unpack restores the image file. The
// output is written beside its target and renamed over it when whole.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ImgFormat.h"
#include "platform/gfxutil/image.h"
#include "platform/sys/file.h"

namespace {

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
  if (!Tolm::img::BuildFile(image.data(), image.size(), &container)) {
    return Fail(from + " is too large for the container (4 GiB and more)");
  }
  if (!plat::sys::WriteWholeFile(to, container.data(), container.size())) return Fail("cannot write " + to + ": " + std::strerror(errno));
  return 0;
}

int Unpack(const std::string& from, const std::string& to) {
  std::vector<u8> container;
  if (!plat::sys::ReadWholeFile(from, &container)) return Fail("cannot read " + from + ": " + std::strerror(errno));
  if (container.size() < Tolm::img::kHeaderSize || !Tolm::img::HasTag(container.data(), container.size())) {
    return Fail(from + " is not a scrambled image file (no ZeltIMG header)");
  }
  const size_t available = container.size() - Tolm::img::kHeaderSize;
  const u32 length = Tolm::img::ReadLength(container.data());
  if (length > available) {
    return Fail(from + ": the body length " + std::to_string(length) + " is more than the file holds (" +
                std::to_string(available) + " bytes)");
  }
  std::vector<u8> image(container.begin() + Tolm::img::kHeaderSize,
                        container.begin() + Tolm::img::kHeaderSize + length);
  Tolm::img::ImgDescrambler().Restore(image.data(), image.size());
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
