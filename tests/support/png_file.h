#pragma once
// Snapshots for a person to look at: pixels as a PNG file.
#include <png.h>

#include <cstdint>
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
  return png_image_write_to_file(&image, path.c_str(), 0, argb.data(), 0, nullptr) != 0;
}

}  // namespace test_support
