// TGA files: true-colour (15/16, 24 and 32 bits), colour-mapped (8-bit
// indices into 15/16, 24 or 32-bit map entries) and 8-bit greyscale, plain
// or run-length encoded. Rows run bottom-up unless the descriptor's top-down
// bit is set. Every file the engine has read before gives the pixels it
// always gave, quirks included (see the conversions below); what that reading
// refused, or could only fill with bytes from past the file's end, is refused
// with a reason.
#include <algorithm>
#include <initializer_list>

#include "gfxutil/image_codecs.h"

namespace plat::gfxutil::codec {
namespace {

constexpr size_t kTgaHeader = 18;
constexpr uint32_t kTgaRunLength = 0x8;                         // image type bit
constexpr uint32_t kTgaRightToLeft = 0x10, kTgaTopDown = 0x20;  // descriptor bits
constexpr uint32_t kTgaColourMapped = 1, kTgaTrueColour = 2, kTgaGreyscale = 3;

struct TgaHeader {
  uint32_t id_length, colour_map_type, image_type, map_length, map_entry_bits, width, height, depth, descriptor;

  uint32_t Kind() const { return image_type & 0x7; }
  uint32_t PixelBytes() const { return (depth + 7) / 8; }
  uint32_t MapEntryBytes() const { return (map_entry_bits + 7) / 8; }
  uint64_t MapBytes() const { return colour_map_type == 1 ? static_cast<uint64_t>(map_length) * MapEntryBytes() : 0; }
};

TgaHeader ReadTgaHeader(const uint8_t* p) {
  return TgaHeader{p[0], p[1], p[2], Le16(p + 5), p[7], Le16(p + 12), Le16(p + 14), p[16], p[17]};
}

bool IsOneOf(uint32_t value, std::initializer_list<uint32_t> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// A header that holds together; the file has no signature besides.
bool ValidTgaHeader(const TgaHeader& h) {
  if (h.colour_map_type > 1 || (h.descriptor & 0xC0) != 0) return false;
  const uint32_t kind = h.Kind();
  if ((h.image_type & ~(0x3u | kTgaRunLength)) != 0 || kind == 0) return false;
  if (kind == kTgaColourMapped) {
    return h.colour_map_type == 1 && h.map_length > 0 && IsOneOf(h.map_entry_bits, {15, 16, 24, 32}) &&
           IsOneOf(h.depth, {8, 16});
  }
  if (h.colour_map_type == 1 && !IsOneOf(h.map_entry_bits, {15, 16, 24, 32})) return false;
  if (kind == kTgaTrueColour) return IsOneOf(h.depth, {15, 16, 24, 32});
  return IsOneOf(h.depth, {8, 16});
}

// Why a valid header is still not read; null when it is.
const char* UnsupportedTga(const TgaHeader& h) {
  if ((h.descriptor & kTgaRightToLeft) != 0) return "TGA: rows stored right to left are not supported";
  if (h.Kind() == kTgaColourMapped && h.depth != 8) return "TGA: colour indices of 16 bits are not supported";
  if (h.Kind() == kTgaColourMapped && h.map_length > 256) {
    return "TGA: a colour map of more than 256 entries is not supported";
  }
  if (h.Kind() == kTgaGreyscale && h.depth != 8) return "TGA: greyscale of 16 bits is not supported";
  return nullptr;
}

// `count` stored pixels as ARGB; `lookup` holds the colours of 1-byte pixels.
using TgaSpan = void (*)(const uint8_t* from, uint32_t count, const uint32_t* lookup, uint32_t* out);

void FromLookup(const uint8_t* from, uint32_t count, const uint32_t* lookup, uint32_t* out) {
  for (uint32_t i = 0; i < count; ++i) out[i] = lookup[from[i]];
}

// A 5-bit channel widened as v * 255 / 31, rounded down.
uint32_t Widen5(uint32_t v) { return (v & 0x1F) * 255 / 31; }

// 15 and 16 bits alike: 5 bits a channel, the 16th bit ignored (opaque).
void From555(const uint8_t* from, uint32_t count, const uint32_t*, uint32_t* out) {
  for (uint32_t i = 0; i < count; ++i, from += 2) {
    const uint32_t word = Le16(from);
    out[i] = 0xFF000000u | Widen5(word >> 10) << 16 | Widen5(word >> 5) << 8 | Widen5(word);
  }
}

void FromBgr(const uint8_t* from, uint32_t count, const uint32_t*, uint32_t* out) {
  for (uint32_t i = 0; i < count; ++i, from += 3) out[i] = 0xFF000000u | from[2] << 16 | from[1] << 8 | from[0];
}

void FromBgra(const uint8_t* from, uint32_t count, const uint32_t*, uint32_t* out) {
  for (uint32_t i = 0; i < count; ++i, from += 4) out[i] = Le32(from);
}

TgaSpan SpanFor(const TgaHeader& h) {
  switch (h.depth) {
    case 8:
      return FromLookup;
    case 15:
    case 16:
      return From555;
    case 24:
      return FromBgr;
    default:
      return FromBgra;
  }
}

// The colour of each 1-byte pixel, after the file's colour map where it is
// one (a greyscale file's map is passed over). Indices past the map are
// transparent black, and the map's first-entry number is not applied: index
// 0 is always the first entry stored.
bool ReadTgaLookup(const TgaHeader& h, ByteReader* reader, uint32_t lookup[256]) {
  if (h.Kind() == kTgaGreyscale) {
    for (uint32_t i = 0; i < 256; ++i) lookup[i] = 0xFF000000u | i * 0x010101u;
    reader->Skip(h.MapBytes());
    return true;
  }
  std::fill(lookup, lookup + 256, 0u);
  const uint32_t entry_bytes = h.MapEntryBytes();
  const uint8_t* entry = reader->Take(h.MapBytes());
  if (entry == nullptr) return false;
  int32_t see_through = -1;
  for (uint32_t i = 0; i < h.map_length; ++i, entry += entry_bytes) {
    if (entry_bytes == 2) {
      // Unlike a 16-bit pixel's, a 16-bit entry's channels are only shifted up.
      const uint32_t c = Le16(entry);
      lookup[i] = 0xFF000000u | ((c >> 7) & 0xF8) << 16 | ((c >> 2) & 0xF8) << 8 | ((c << 3) & 0xF8);
    } else {
      lookup[i] = 0xFF000000u | entry[2] << 16 | entry[1] << 8 | entry[0];
      if (entry_bytes == 4 && entry[3] < 128) see_through = static_cast<int32_t>(i);
    }
  }
  // 32-bit entries' alpha marks one colour key: the last entry below half
  // turns transparent (keeping its colour); every other entry is opaque.
  if (see_through >= 0) lookup[see_through] &= 0x00FFFFFFu;
  return true;
}

// The pixels in stored order into `out`'s rows. A plain file reads as one
// raw packet of every pixel. Run-length packets may cross rows; one that
// reaches past the last pixel ends there.
bool ReadTgaPixels(const TgaHeader& h, ByteReader* reader, const uint32_t* lookup, Bitmap* out) {
  const TgaSpan convert = SpanFor(h);
  const uint32_t pixel_bytes = h.PixelBytes();
  const bool run_length = (h.image_type & kTgaRunLength) != 0;
  uint32_t packet_left = run_length ? 0 : UINT32_MAX;
  bool repeat = false;
  uint32_t repeated = 0;
  for (uint32_t stored = 0; stored < h.height; ++stored) {
    const uint32_t y = (h.descriptor & kTgaTopDown) != 0 ? stored : h.height - 1 - stored;
    uint32_t* row = &out->argb[static_cast<size_t>(y) * h.width];
    for (uint32_t x = 0; x < h.width;) {
      if (packet_left == 0) {
        uint8_t packet;
        if (!reader->Next(&packet)) return false;
        repeat = (packet & 0x80) != 0;
        packet_left = (packet & 0x7Fu) + 1;
        if (repeat) {
          const uint8_t* from = reader->Take(pixel_bytes);
          if (from == nullptr) return false;
          convert(from, 1, lookup, &repeated);
        }
      }
      const uint32_t count = std::min(packet_left, h.width - x);
      if (repeat) {
        std::fill_n(row + x, count, repeated);
      } else {
        const uint8_t* from = reader->Take(static_cast<size_t>(count) * pixel_bytes);
        if (from == nullptr) return false;
        convert(from, count, lookup, row + x);
      }
      x += count;
      packet_left -= count;
    }
  }
  return true;
}

}  // namespace

bool LooksLikeTga(const uint8_t* data, size_t size) {
  return size >= kTgaHeader && ValidTgaHeader(ReadTgaHeader(data));
}

bool DecodeTga(const uint8_t* data, size_t size, Image* out, std::string* error) {
  if (!LooksLikeTga(data, size)) return Fail(error, "TGA: not a TGA header");
  const TgaHeader h = ReadTgaHeader(data);
  if (const char* reason = UnsupportedTga(h)) return Fail(error, reason);
  if (!CheckExtent(h.width, h.height, error)) return false;
  const uint64_t pixels = static_cast<uint64_t>(h.width) * h.height;
  // Checked before the bitmap is made: a run-length packet holds at most 128 pixels.
  const uint64_t least_pixel_bytes =
      (h.image_type & kTgaRunLength) != 0 ? (pixels + 127) / 128 * (1 + h.PixelBytes()) : pixels * h.PixelBytes();
  if (kTgaHeader + h.id_length + h.MapBytes() + least_pixel_bytes > size) return TooShort(error, "TGA");

  ByteReader reader(data + kTgaHeader, size - kTgaHeader);
  reader.Skip(h.id_length);
  uint32_t lookup[256] = {};
  if (h.depth == 8) {
    if (!ReadTgaLookup(h, &reader, lookup)) return TooShort(error, "TGA");
  } else {
    reader.Skip(h.MapBytes());
  }
  Bitmap bitmap = MakeBitmap(h.width, h.height);
  if (!ReadTgaPixels(h, &reader, lookup, &bitmap)) return TooShort(error, "TGA");
  out->file_format = ImageFileFormat::kTga;
  out->levels.clear();
  out->levels.push_back(std::move(bitmap));
  return true;
}

}  // namespace plat::gfxutil::codec
