#pragma once
// The cursor server ends the program when the cursor description that
// [System] CursorDesc names cannot be loaded, an unset name included, as the
// installation's configuration always names one. Test directories get an
// empty description (no cursor images), and the configuration's default
// names it; a test's own configuration may name another.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EtxFormat.h"

inline constexpr const char* kDefaultCursorDesc = "/Rc/Cursor/Default.ini";

// Writes <base>/Rc/Cursor/Default.ini.
inline void WriteDefaultCursorDesc(const std::string& base) {
  const std::string text = "[Cursor_0]\r\n";  // no hot spot: the list ends before it
  std::vector<u8> file;
  Tolm::etx::BuildFile(text.data(), text.size(), 0x5A, Tolm::etx::Form::kAdditive, &file);
  const std::filesystem::path dir = std::filesystem::path(base) / "Rc" / "Cursor";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Default.ini", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}
