// PNG through libpng's simplified reader, which turns every colour type and
// depth into 8-bit BGRA (a little-endian 0xAARRGGBB word per pixel).
#include <png.h>

#include <cstring>

#include "gfxutil/image_codecs.h"

namespace plat::gfxutil::codec {

bool DecodePng(const uint8_t* data, size_t size, Image* out, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    return Fail(error, std::string("PNG: ") + png.message);
  }
  if (!CheckExtent(png.width, png.height, error)) {
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_BGRA;
  Bitmap bitmap = MakeBitmap(png.width, png.height);
  if (!png_image_finish_read(&png, nullptr, bitmap.argb.data(), 0, nullptr)) {
    std::string reason = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return Fail(error, reason);
  }
  png_image_free(&png);
  out->file_format = ImageFileFormat::kPng;
  out->levels.clear();
  out->levels.push_back(std::move(bitmap));
  return true;
}

}  // namespace plat::gfxutil::codec
