#pragma once
// The engine's resource manager also needs its default model
// "/Rc/Mdl/default.mdl". Test directories get the smallest model it takes:
// a skin without textures or parts and a skeleton of one still bone.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The version byte must be the configured [RcMDL] Version (0 by default).
inline std::vector<uint8_t> DefaultModelBytes(uint8_t version = 0) {
  std::vector<uint8_t> b = {'Z', 'e', 'l', 't', 'M', 'D', 'L', 0, version};
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto f32 = [&](float f) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    u16(static_cast<uint16_t>(bits));
    u16(static_cast<uint16_t>(bits >> 16));
  };
  u16(0);  // skin: one-sided
  u16(0);  //   rigid parts
  u16(0);  //   no textures
  u16(0);  //   no parts
  u16(1);  // skeleton: one frame
  u16(1);  //   one bone
  const char name[20] = "Root";
  b.insert(b.end(), name, name + sizeof name);
  u16(0xFFFF);  // no parent
  u16(0);       // no children
  u16(0);       // key track without keys, then its local matrix: identity
  for (int i = 0; i < 16; ++i) f32(i % 5 == 0 ? 1.0f : 0.0f);
  u16(0);  // no bounding volumes
  return b;
}

// Writes <base>/Rc/Mdl/default.mdl.
inline void WriteDefaultModel(const std::string& base, uint8_t version = 0) {
  const std::filesystem::path dir = std::filesystem::path(base) / "Rc" / "Mdl";
  std::filesystem::create_directories(dir);
  const std::vector<uint8_t> bytes = DefaultModelBytes(version);
  std::ofstream(dir / "default.mdl", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
