// Any bytes as a texture file, plain or in the scrambled container: the
// load always ends in a texture (the image's or the 32 x 32 placeholder),
// reads nothing past the bytes it was given and never moves its cursor past
// them. The first byte chooses how the rest is presented:
//   0: as it is
//   1: wrapped in a whole container (the image's true length)
//   2: wrapped with the length field taken from the next four bytes
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "ImgFormat.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "platform/gfx/driver.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool StartDevice() {
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kRecording);
  return SvrD3D::GetInst()->Init(nullptr, 64, 64, 16, true);
}

std::vector<u8> Present(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  const uint8_t mode = data[0] % 3;
  ++data;
  --size;
  if (mode == 0) return std::vector<u8>(data, data + size);
  if (mode == 1) {
    std::vector<u8> file;
    Check(Tolm::img::BuildFile(data, size, &file));
    return file;
  }
  u32 length = 0;
  for (int i = 0; i < 4 && size > 0; ++i, ++data, --size) length |= static_cast<u32>(*data) << (8 * i);
  std::vector<u8> file;
  Check(Tolm::img::BuildFile(data, size, &file));
  for (int i = 0; i < 4; ++i) file[8 + i] = static_cast<u8>(length >> (8 * i));
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = StartDevice();
  Check(started);
  const std::vector<u8> file = Present(data, size);
  // Exactly the file's bytes on the heap, so a read past them is caught.
  std::unique_ptr<u8[]> bytes(new u8[file.size()]);
  if (!file.empty()) std::memcpy(bytes.get(), file.data(), file.size());
  Tolm::ByteCursor cursor(bytes.get(), file.size());

  RcTex tex;
  tex.SetName("/fuzz.img");
  Check(tex.Load(cursor));
  Check(tex.Get_DDT() != nullptr);
  Check(tex.GetWidth() == tex.Get_DDS()->Width() && tex.GetHeight() == tex.Get_DDS()->Height());
  Check(cursor.Position() <= file.size() && !cursor.Failed());
  return 0;
}
