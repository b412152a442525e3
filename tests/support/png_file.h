#pragma once
// Snapshots for a person to look at: pixels as a PNG file.
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Rows top-down, 0xAARRGGBB; false when the file cannot be written.
inline bool WritePng(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  if (argb.size() != static_cast<size_t>(width) * height) return false;
  return png_image_write_to_file(&image, path.c_str(), 0, argb.data(), 0, nullptr) != 0;
}

// Keeps a finished frame as <folder>/<file> for a person to look at, made
// opaque: what a back buffer holds in alpha is not what the screen shows.
inline bool SaveSnapshot(const std::string& folder, const std::string& file, uint32_t width, uint32_t height,
                         std::vector<uint32_t> argb) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (uint32_t& pixel : argb) pixel |= 0xFF000000u;
  return !error && WritePng(folder + "/" + file, width, height, argb);
}

}  // namespace test_support
