#pragma once
// The engine's resource manager needs its default texture
// "/Rc/Mdl/default.jpg" under the base directory to start cleanly, as the
// installation folder has it. Test directories get a small stand-in: the
// texture loader goes by the bytes, not by the name, so a 2 x 2 grey BMP
// serves.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<uint8_t> DefaultTextureBytes() {
  constexpr uint32_t kRowBytes = 8;  // 2 pixels of 3 bytes, padded to 4
  constexpr uint32_t kPixelOffset = 54;
  std::vector<uint8_t> bmp(kPixelOffset + 2 * kRowBytes, 0);
  auto put16 = [&](size_t at, uint32_t v) {
    bmp[at] = static_cast<uint8_t>(v);
    bmp[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, kPixelOffset);
  put32(14, 40);  // information header size
  put32(18, 2);   // width
  put32(22, 2);   // height
  put16(26, 1);   // planes
  put16(28, 24);  // bits a pixel
  for (size_t row = 0; row < 2; ++row) {
    for (size_t i = 0; i < 6; ++i) bmp[kPixelOffset + row * kRowBytes + i] = 0x80;
  }
  return bmp;
}

// Writes <base>/Rc/Mdl/default.jpg.
inline void WriteDefaultTexture(const std::string& base) {
  const std::filesystem::path dir = std::filesystem::path(base) / "Rc" / "Mdl";
  std::filesystem::create_directories(dir);
  const std::vector<uint8_t> bytes = DefaultTextureBytes();
  std::ofstream(dir / "default.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
