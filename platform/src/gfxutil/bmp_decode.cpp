// BMP through SDL's own loader. The header is looked at here first, so that
// an image larger than any texture, or one whose pixels the file cannot
// hold, is refused before SDL allocates for it.
#include <SDL.h>

#include <cstring>

#include "gfxutil/image_codecs.h"

namespace plat::gfxutil::codec {
namespace {

// Bytes before the info header, whose size field is read at offset 14.
constexpr size_t kBmpFileHeader = 14;

// Reads width, height, bit count and compression from either the 12-byte core header, with 16-bit
// fields, or a longer info header, with signed 32-bit extents.
bool CheckBmpHeader(const uint8_t* data, size_t size, std::string* error) {
  // 26 bytes cover the file header, the info size and all of the core header's fields.
  if (size < kBmpFileHeader + 12) return Fail(error, "BMP: the file ends inside its header");
  const uint32_t info_size = Le32(data + 14);
  const uint32_t pixel_offset = Le32(data + 10);
  int64_t width;
  int64_t height;
  uint32_t bits;
  uint32_t compression = 0;
  if (info_size == 12) {  // the old core header
    width = Le16(data + 18);
    height = Le16(data + 20);
    bits = Le16(data + 24);
  } else {
    // 34 bytes reach through the compression field at offsets 30 to 33, the last field read from
    // the longer header.
    if (info_size < 16 || size < kBmpFileHeader + 20) return Fail(error, "BMP: the file ends inside its header");
    width = static_cast<int32_t>(Le32(data + 18));
    height = static_cast<int32_t>(Le32(data + 22));
    bits = Le16(data + 28);
    if (info_size >= 20) compression = Le32(data + 30);
  }
  // The negation is done in 64 bits, so even the most negative 32-bit height turns positive.
  if (height < 0) height = -height;  // rows stored top-down
  if (!CheckExtent(width, height, error)) return false;
  constexpr uint32_t kUncompressed = 0, kBitFields = 3;
  // Only uncompressed and bit-field pixels have a size the header alone fixes; other compressions
  // are left for SDL to judge.
  if ((compression == kUncompressed || compression == kBitFields) && bits > 0 && bits <= 32) {
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, rounded up to 96 bits, a stride
    // of 12 bytes.
    const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    // pixel_offset is checked first so that size - pixel_offset cannot wrap below zero.
    if (pixel_offset > size || stride * static_cast<uint64_t>(height) > size - pixel_offset) {
      return TooShort(error, "BMP");
    }
  }
  return true;
}

// The surface as ARGB words; any SDL pixel format.
bool FromSurface(SDL_Surface* loaded, Bitmap* out, std::string* error) {
  // Converting to ARGB8888 first lets one row copy serve every source format.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return Fail(error, std::string("BMP: cannot convert the pixels: ") + SDL_GetError());
  *out = MakeBitmap(static_cast<uint32_t>(argb->w), static_cast<uint32_t>(argb->h));
  bool copied = SDL_LockSurface(argb) == 0;
  if (copied) {
    const uint8_t* row = static_cast<const uint8_t*>(argb->pixels);
    // The surface's rows are stepped by its pitch, which may include padding, while the bitmap
    // packs width words per row.
    for (uint32_t y = 0; y < out->height; ++y, row += argb->pitch) {
      std::memcpy(&out->argb[static_cast<size_t>(y) * out->width], row, out->width * sizeof(uint32_t));
    }
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  // The converted surface is freed on both paths; a failed lock becomes the error.
  return copied || Fail(error, "BMP: cannot read the converted pixels");
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Image* out, std::string* error) {
  if (!CheckBmpHeader(data, size, error)) return false;
  // SDL_RWFromConstMem takes an int size, so larger files are refused rather than passed on
  // truncated.
  if (size > static_cast<size_t>(INT32_MAX)) return Fail(error, "BMP: the file is too large");
  SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (source == nullptr) return Fail(error, std::string("BMP: ") + SDL_GetError());
  // The 1 hands the source to SDL to close, on success or failure, so it is not closed here.
  SDL_Surface* loaded = SDL_LoadBMP_RW(source, 1);
  if (loaded == nullptr) return Fail(error, std::string("BMP: ") + SDL_GetError());
  Bitmap bitmap;
  // The extent of the surface SDL built is checked as well, not only the extent the header gave.
  const bool converted = CheckExtent(loaded->w, loaded->h, error) && FromSurface(loaded, &bitmap, error);
  SDL_FreeSurface(loaded);
  if (!converted) return false;
  // out is touched only after decoding has succeeded, so every failure leaves it as it was.
  out->file_format = ImageFileFormat::kBmp;
  out->levels.clear();
  out->levels.push_back(std::move(bitmap));
  return true;
}

}  // namespace plat::gfxutil::codec
