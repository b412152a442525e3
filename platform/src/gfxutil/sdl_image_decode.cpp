// BMP, TGA and PNM through SDL2_image. Each header is looked at here first,
// so that an image larger than any texture, or one whose pixels the file
// cannot hold, is refused before SDL allocates for it.
#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstring>

#include "gfxutil/image_codecs.h"

namespace plat::gfxutil::codec {
namespace {

// Size of the BMP file header; the info header's own size field begins right after it, at offset
// 14.
constexpr size_t kBmpFileHeader = 14;
// Size of the fixed TGA header, which comes before the ID field and the colour map.
constexpr size_t kTgaHeader = 18;

using SdlLoader = SDL_Surface* (*)(SDL_RWops*);

// Always gives false through Fail, so callers can write `return Truncated(...)` or chain it after
// `||`.
bool Truncated(std::string* error, const char* format) {
  return Fail(error, std::string(format) + ": the file is too short for its pixels");
}

// The surface as ARGB words; any SDL pixel format.
bool FromSurface(SDL_Surface* loaded, Bitmap* out, std::string* error) {
  // Whatever format the loader produced, the copy loop below only has to handle 4-byte pixels;
  // this temporary surface is freed on every path that follows.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return Fail(error, std::string("cannot convert the pixels: ") + SDL_GetError());
  *out = MakeBitmap(static_cast<uint32_t>(argb->w), static_cast<uint32_t>(argb->h));
  // If the surface cannot be locked, *out keeps its size but is not filled from the surface, and
  // the call reports failure.
  bool copied = SDL_LockSurface(argb) == 0;
  if (copied) {
    const uint8_t* row = static_cast<const uint8_t*>(argb->pixels);
    // Rows are copied one at a time because the surface pitch may be wider than width * 4, while
    // the bitmap rows are packed.
    for (uint32_t y = 0; y < out->height; ++y, row += argb->pitch) {
      std::memcpy(&out->argb[static_cast<size_t>(y) * out->width], row, out->width * sizeof(uint32_t));
    }
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return copied || Fail(error, "cannot read the converted pixels");
}

bool LoadWithSdl(const uint8_t* data, size_t size, SdlLoader loader, ImageFileFormat format, Image* out,
                 std::string* error) {
  // SDL_RWFromConstMem takes an int size, so a larger buffer could not be passed whole.
  if (size > static_cast<size_t>(INT32_MAX)) return Fail(error, "the file is too large");
  SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (source == nullptr) return Fail(error, std::string("SDL: ") + SDL_GetError());
  SDL_Surface* loaded = loader(source);
  // The stream is closed here once the loader returns, whether it succeeded or not.
  SDL_RWclose(source);
  if (loaded == nullptr) {
    return Fail(error, std::string(ImageFileFormatName(format)) + ": " + SDL_GetError());
  }
  Bitmap bitmap;
  // The decoded size is checked as well as the header's, before FromSurface allocates; `loaded` is
  // freed on both outcomes.
  const bool converted = CheckExtent(loaded->w, loaded->h, error) && FromSurface(loaded, &bitmap, error);
  SDL_FreeSurface(loaded);
  if (!converted) return false;
  // *out changes only on success, so a failed decode leaves the caller's Image as it was.
  out->file_format = format;
  out->levels.clear();
  out->levels.push_back(std::move(bitmap));
  return true;
}

// --- BMP ---

bool CheckBmpHeader(const uint8_t* data, size_t size, std::string* error) {
  // 26 bytes cover the file header and a 12-byte core info header, which is enough for the info
  // size at 14 and the core fields.
  if (size < kBmpFileHeader + 12) return Fail(error, "BMP: the file ends inside its header");
  const uint32_t info_size = Le32(data + 14);
  const uint32_t pixel_offset = Le32(data + 10);
  int64_t width;
  int64_t height;
  uint32_t bits;
  uint32_t compression = 0;
  // The core header holds width, height and bit count as 16-bit fields at 18, 20 and 24.
  if (info_size == 12) {  // the old core header
    width = Le16(data + 18);
    height = Le16(data + 20);
    bits = Le16(data + 24);
  } else {
    // Longer headers need 34 bytes: 32-bit width and height at 18 and 22, the bit count at 28, and
    // the compression at 30 when the header is at least 20 bytes long.
    if (info_size < 16 || size < kBmpFileHeader + 20) return Fail(error, "BMP: the file ends inside its header");
    width = static_cast<int32_t>(Le32(data + 18));
    height = static_cast<int32_t>(Le32(data + 22));
    bits = Le16(data + 28);
    if (info_size >= 20) compression = Le32(data + 30);
  }
  // Width and height are int64_t, so negating even the most negative 32-bit height cannot
  // overflow.
  if (height < 0) height = -height;  // rows stored top-down
  if (!CheckExtent(width, height, error)) return false;
  constexpr uint32_t kUncompressed = 0, kBitFields = 3;
  // Only uncompressed and bit-field pixels have a size fixed by the header; other compressions
  // reach SDL without this size check.
  if ((compression == kUncompressed || compression == kBitFields) && bits > 0 && bits <= 32) {
    // Each row is padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes a row.
    const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    // pixel_offset > size is tested first so that size - pixel_offset cannot wrap.
    if (pixel_offset > size || stride * static_cast<uint64_t>(height) > size - pixel_offset) {
      return Truncated(error, "BMP");
    }
  }
  return true;
}

// --- TGA ---

struct TgaHeader {
  uint32_t id_length, colour_map_type, image_type, map_length, map_entry_bits, width, height, depth, descriptor;
};

// Fields are read from offsets 0, 1, 2, 5, 7, 12, 14, 16 and 17 of the 18-byte header.
TgaHeader ReadTgaHeader(const uint8_t* p) {
  return TgaHeader{p[0], p[1], p[2], Le16(p + 5), p[7], Le16(p + 12), Le16(p + 14), p[16], p[17]};
}

bool IsOneOf(uint32_t value, std::initializer_list<uint32_t> allowed) {
  for (uint32_t a : allowed) {
    if (value == a) return true;
  }
  return false;
}

bool ValidTgaHeader(const TgaHeader& h) {
  // The descriptor's top two bits must be clear, and the image type may set only bits 0, 1 and 3,
  // so only kinds 1, 2 and 3 are accepted.
  if (h.colour_map_type > 1 || (h.descriptor & 0xC0) != 0) return false;
  const uint32_t kind = h.image_type & 0x7;  // bit 3: run-length encoded
  if ((h.image_type & ~0xBu) != 0 || kind == 0) return false;
  if (kind == 1) {  // colour-mapped
    return h.colour_map_type == 1 && h.map_length > 0 && IsOneOf(h.map_entry_bits, {15, 16, 24, 32}) &&
           IsOneOf(h.depth, {8, 16});
  }
  // A true-colour or greyscale file may still carry a colour map, but its entry size must be one
  // of the listed sizes.
  if (h.colour_map_type == 1 && !IsOneOf(h.map_entry_bits, {15, 16, 24, 32})) return false;
  if (kind == 2) return IsOneOf(h.depth, {15, 16, 24, 32});
  return kind == 3 && IsOneOf(h.depth, {8, 16});
}

// --- PNM ---

// The next header number after blanks and "#" comments; false at the end
// or at anything else.
bool NextPnmNumber(const uint8_t* data, size_t size, size_t* at, uint64_t* value) {
  // *at and *value are written only on success, so a failed read leaves the position unchanged.
  size_t i = *at;
  for (;;) {
    while (i < size && std::isspace(data[i])) ++i;
    if (i < size && data[i] == '#') {
      while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
      continue;
    }
    break;
  }
  if (i >= size || !std::isdigit(data[i])) return false;
  uint64_t number = 0;
  while (i < size && std::isdigit(data[i])) {
    number = number * 10 + (data[i] - '0');
    // Capping at 32 bits keeps the running value from overflowing, and an oversized number fails
    // instead of wrapping.
    if (number > 0xFFFFFFFFu) return false;
    ++i;
  }
  *at = i;
  *value = number;
  return true;
}

bool CheckPnmHeader(const uint8_t* data, size_t size, std::string* error) {
  // The digit after the magic picks the variant; 1 and 4 are bitmaps with no largest-value field,
  // so maxval stays 1 for them.
  const char kind = static_cast<char>(data[1]);
  const bool bitmap = kind == '1' || kind == '4';
  size_t at = 2;
  uint64_t width = 0, height = 0, maxval = 1;
  if (!NextPnmNumber(data, size, &at, &width) || !NextPnmNumber(data, size, &at, &height) ||
      (!bitmap && !NextPnmNumber(data, size, &at, &maxval))) {
    return Fail(error, "PPM: the header is cut short or damaged");
  }
  if (!CheckExtent(static_cast<int64_t>(width), static_cast<int64_t>(height), error)) return false;
  if (maxval == 0) return Fail(error, "PPM: the largest value is 0");
  const uint64_t samples = width * height * (kind == '3' || kind == '6' ? 3 : 1);
  const uint64_t remaining = size - at;
  uint64_t needed;
  switch (kind) {
    case '4':
      // Packed rows round up to whole bytes: width 10 needs 2 bytes a row.
      needed = (width + 7) / 8 * height;
      break;  // packed bits
    case '5':
    case '6':
      // Samples above 255 take two bytes each.
      needed = samples * (maxval > 255 ? 2 : 1);
      break;  // binary samples
    case '1':
      needed = samples;
      break;  // '0' or '1', blanks optional
    default:
      // Each text sample takes at least one digit, with a blank between neighbours: a 2 x 2 kind-3
      // image has 12 samples and needs at least 23 bytes.
      needed = samples * 2 - 1;
      break;  // numbers and blanks
  }
  return needed <= remaining || Truncated(error, "PPM");
}

}  // namespace

bool LooksLikeTga(const uint8_t* data, size_t size) {
  // With no signature to go on, a file counts as TGA only when all 18 header bytes are present and
  // consistent.
  return size >= kTgaHeader && ValidTgaHeader(ReadTgaHeader(data));
}

bool DecodeBmp(const uint8_t* data, size_t size, Image* out, std::string* error) {
  return CheckBmpHeader(data, size, error) &&
         LoadWithSdl(data, size, IMG_LoadBMP_RW, ImageFileFormat::kBmp, out, error);
}

bool DecodeTga(const uint8_t* data, size_t size, Image* out, std::string* error) {
  if (!LooksLikeTga(data, size)) return Fail(error, "TGA: not a TGA header");
  const TgaHeader h = ReadTgaHeader(data);
  if (!CheckExtent(h.width, h.height, error)) return false;
  // Rounded up to whole bytes, so depth 15 takes 2.
  const uint64_t pixel_bytes = (h.depth + 7) / 8;
  const uint64_t map_bytes = h.colour_map_type == 1 ? h.map_length * ((h.map_entry_bits + 7) / 8) : 0;
  const uint64_t pixels = static_cast<uint64_t>(h.width) * h.height;
  const bool run_length = (h.image_type & 0x8) != 0;
  // A run-length packet carries at most 128 pixels.
  const uint64_t data_bytes = run_length ? (pixels + 127) / 128 * (1 + pixel_bytes) : pixels * pixel_bytes;
  // For example, 1000 run-length pixels at 24 bits need at least (1000 + 127) / 128 = 8 packets of
  // 1 + 3 bytes, 32 bytes past the header, ID and map.
  if (kTgaHeader + h.id_length + map_bytes + data_bytes > size) return Truncated(error, "TGA");
  return LoadWithSdl(data, size, IMG_LoadTGA_RW, ImageFileFormat::kTga, out, error);
}

bool DecodePnm(const uint8_t* data, size_t size, Image* out, std::string* error) {
  // Every PNM variant is recorded as kPpm.
  return CheckPnmHeader(data, size, error) &&
         LoadWithSdl(data, size, IMG_LoadPNM_RW, ImageFileFormat::kPpm, out, error);
}

}  // namespace plat::gfxutil::codec
