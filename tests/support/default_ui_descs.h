#pragma once
// The font and cursor servers end the program when the description that
// [System] FontDesc or CursorDesc names cannot be loaded, an unset name
// included, as the installation's configuration always names both. Test
// directories get empty descriptions (no font, no cursor images), and the
// configuration's defaults name them; a test's own configuration may name
// others.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EtxFormat.h"

inline constexpr const char* kDefaultFontDesc = "/Rc/Font/Default.ini";
inline constexpr const char* kDefaultCursorDesc = "/Rc/Cursor/Default.ini";

// Writes a description's text, scrambled as the installation's are, at
// <base><path>.
inline void WriteDefaultDescription(const std::string& base, const std::string& path, const std::string& text) {
  std::vector<u8> file;
  Tolm::etx::BuildFile(text.data(), text.size(), 0x5A, Tolm::etx::Form::kAdditive, &file);
  const std::filesystem::path at = std::filesystem::path(base + path);
  std::filesystem::create_directories(at.parent_path());
  std::ofstream(at, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// Writes <base>/Rc/Font/Default.ini and <base>/Rc/Cursor/Default.ini.
inline void WriteDefaultUiDescs(const std::string& base) {
  WriteDefaultDescription(base, kDefaultFontDesc, "[MainInfo]\r\nCount = 0\r\n");  // no font: no text is drawn
  WriteDefaultDescription(base, kDefaultCursorDesc, "[Cursor_0]\r\n");  // no hot spot: the list ends before it
}
