// ImgPack pack <image file> <container file>
// ImgPack unpack <container file> <image file>
//
// pack scrambles an image file (BMP, JPEG, PNG, TGA, DDS or PPM) into the
// "ZeltIMG" container the engine's textures are stored in; it refuses a file
// the texture loader could not read. unpack restores the image file. The
// output is written beside its target and renamed over it when whole.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ImgFormat.h"
#include "platform/gfxutil/image.h"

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

bool ReadFile(const std::string& path, std::vector<u8>* out) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  out->clear();
  u8 chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) out->insert(out->end(), chunk, chunk + got);
  const bool ok = std::ferror(in) == 0;
  std::fclose(in);
  return ok;
}

bool WriteFile(const std::string& path, const std::vector<u8>& bytes) {
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  ok = std::fclose(out) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

int Pack(const std::string& from, const std::string& to) {
  std::vector<u8> image;
  if (!ReadFile(from, &image)) return Fail("cannot read " + from + ": " + std::strerror(errno));
  plat::gfxutil::Image decoded;
  std::string reason;
  if (!plat::gfxutil::DecodeImage(image.data(), image.size(), &decoded, &reason)) {
    return Fail(from + " is not an image the engine reads (" + reason + ")");
  }
  std::vector<u8> container;
  if (!Tolm::img::BuildFile(image.data(), image.size(), &container)) {
    return Fail(from + " is too large for the container (4 GiB and more)");
  }
  if (!WriteFile(to, container)) return Fail("cannot write " + to + ": " + std::strerror(errno));
  return 0;
}

int Unpack(const std::string& from, const std::string& to) {
  std::vector<u8> container;
  if (!ReadFile(from, &container)) return Fail("cannot read " + from + ": " + std::strerror(errno));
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
  if (!WriteFile(to, image)) return Fail("cannot write " + to + ": " + std::strerror(errno));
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
