// Finds an image file's format from its bytes and hands it to its decoder.
#include <cstring>

#include "gfxutil/image_codecs.h"
#include "platform/sys/file.h"

namespace plat::gfxutil {
namespace {

// The size test comes first, so memcmp never reads past the buffer. Data shorter than the
// signature never matches.
bool StartsWith(const uint8_t* data, size_t size, const char* signature, size_t length) {
  return size >= length && std::memcmp(data, signature, length) == 0;
}

// Accepts 'P' followed by a digit from 1 to 6. This is the same range ReadPnmHeader accepts, so
// any data sent to the PNM decoder at least passes its magic check.
bool IsPnm(const uint8_t* data, size_t size) { return size >= 2 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6'; }

}  // namespace

// Any value outside the six listed enumerators falls out of the switch and gets "unknown".
const char* ImageFileFormatName(ImageFileFormat format) {
  switch (format) {
    case ImageFileFormat::kBmp:
      return "BMP";
    case ImageFileFormat::kJpg:
      return "JPEG";
    case ImageFileFormat::kTga:
      return "TGA";
    case ImageFileFormat::kPng:
      return "PNG";
    case ImageFileFormat::kDds:
      return "DDS";
    case ImageFileFormat::kPpm:
      return "PPM";
  }
  return "unknown";
}

// Signatures are tested in a fixed order, and TGA is tried only after every other test fails. The
// decoder writes into a local Image, and only a successful decode is moved into `out`. Any failure
// leaves `out` as it was, with the reason in `error`.
bool DecodeImage(const void* data, size_t size, Image* out, std::string* error) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  Image image;
  bool decoded;
  // Empty or null input is refused before any byte is read.
  if (size == 0 || bytes == nullptr) return codec::Fail(error, "no image data");
  if (StartsWith(bytes, size, "DDS ", 4)) {
    decoded = codec::DecodeDds(bytes, size, &image, error);
  } else if (StartsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) {
    decoded = codec::DecodePng(bytes, size, &image, error);
  } else if (StartsWith(bytes, size, "\xFF\xD8\xFF", 3)) {
    decoded = codec::DecodeJpeg(bytes, size, &image, error);
  } else if (StartsWith(bytes, size, "BM", 2)) {
    decoded = codec::DecodeBmp(bytes, size, &image, error);
  } else if (IsPnm(bytes, size)) {
    decoded = codec::DecodePnm(bytes, size, &image, error);
  } else if (codec::LooksLikeTga(bytes, size)) {
    decoded = codec::DecodeTga(bytes, size, &image, error);
  } else {
    return codec::Fail(error, "not an image file of a known format");
  }
  // The codec has already written its own reason to `error`.
  if (!decoded) return false;
  *out = std::move(image);
  return true;
}

// Reads the whole file into memory, then takes the same path as DecodeImage. A read failure names
// the path in the error.
bool DecodeImageFile(const std::string& path, Image* out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!sys::ReadWholeFile(path, &bytes)) return codec::Fail(error, "cannot read " + path);
  return DecodeImage(bytes.data(), bytes.size(), out, error);
}

namespace codec {

// Takes 64-bit values so that callers' unsigned 32-bit sizes and negative values both fit. For
// example, 0 x 10 fails as having no pixels, while 10 x 10 passes when kMaxImageExtent is at least
// 10.
bool CheckExtent(int64_t width, int64_t height, std::string* error) {
  if (width <= 0 || height <= 0) return Fail(error, "the image has no pixels");
  if (width > kMaxImageExtent || height > kMaxImageExtent) {
    return Fail(error, "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                           ", more than the largest texture (" + std::to_string(kMaxImageExtent) + ")");
  }
  return true;
}

Bitmap MakeBitmap(uint32_t width, uint32_t height) {
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  // The product is widened to size_t first so a large width times height does not wrap in 32 bits.
  // Every pixel starts as 0, which is transparent black.
  bitmap.argb.assign(static_cast<size_t>(width) * height, 0);
  return bitmap;
}

}  // namespace codec
}  // namespace plat::gfxutil
