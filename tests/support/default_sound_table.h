#pragma once
// The engine does not start without its sound effect table
// "/Rc/SoundEffect.ini" under the base directory, as the installation folder
// has it. Test directories get a table of one effect whose wave is absent
// (a wave that is never played is never looked for).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EtxFormat.h"

// Writes <base>/Rc/SoundEffect.ini.
inline void WriteDefaultSoundTable(const std::string& base) {
  const std::string text = "[SoundEffect_0]\r\nSEName = SE_TEST\r\nSE0 = /Rc/Sound/Test.wav\r\nVOL = 0\r\n";
  std::vector<u8> file;
  Tolm::etx::BuildFile(text.data(), text.size(), 0x5A, Tolm::etx::Form::kAdditive, &file);
  const std::filesystem::path dir = std::filesystem::path(base) / "Rc";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "SoundEffect.ini", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}
