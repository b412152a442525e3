// PNM files: bitmaps (P1, P4; 1 is black), greymaps (P2, P5) and pixmaps
// (P3, P6), as ASCII numbers (P1-P3) or bytes (P4-P6), with a largest value
// of 1 to 255. Each value widens to 8 bits as value * 255 / largest, rounded
// down. Every file the engine has read before gives the pixels it always
// gave, quirks included (see the notes below).
#include <vector>

#include "gfxutil/image_codecs.h"

namespace plat::gfxutil::codec {
namespace {

enum class PnmMap { kBitmap, kGreymap, kPixmap };

struct PnmHeader {
  PnmMap map = PnmMap::kBitmap;
  bool ascii = false;
  uint32_t width = 0, height = 0, largest = 1;

  uint64_t Values() const { return static_cast<uint64_t>(width) * height * (map == PnmMap::kPixmap ? 3 : 1); }
};

bool IsPnmBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsPnmDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Blanks and "#" comments (each to its line's end), then a number's digits.
// The byte after them is left for the caller.
bool ReadPnmNumber(ByteReader* reader, uint32_t* value) {
  uint8_t c;
  for (;;) {
    if (!reader->Peek(&c)) return false;
    if (c == '#') {
      do {
        if (!reader->Next(&c)) return false;
      } while (c != '\n' && c != '\r');
    } else if (IsPnmBlank(c)) {
      reader->Skip(1);
    } else {
      break;
    }
  }
  if (!IsPnmDigit(c)) return false;
  constexpr uint32_t kMostBeforeADigit = INT32_MAX / 10;  // keeps every number within 31 bits
  uint32_t number = 0;
  while (reader->Peek(&c) && IsPnmDigit(c)) {
    if (number >= kMostBeforeADigit) return false;
    number = number * 10 + (c - '0');
    reader->Skip(1);
  }
  *value = number;
  return true;
}

// A number and the one byte after it, taken whatever it is: binary pixels
// start right after the header's last number and that byte. Where another
// header number follows, the byte must be a blank or a "#"; a "#" taken so
// starts no comment, the line after it is read on.
bool ReadPnmEndedNumber(ByteReader* reader, uint32_t* value, bool another_follows = false) {
  uint8_t after = ' ';
  if (!ReadPnmNumber(reader, value)) return false;
  if (another_follows && !(reader->Peek(&after) && (IsPnmBlank(after) || after == '#'))) return false;
  reader->Skip(1);
  return true;
}

// A P1 pixel: the next '0' or '1'. Every other byte is passed over, blanks
// and comments alike (a comment's own 0s and 1s count as pixels).
bool NextPnmBit(ByteReader* reader, uint8_t* bit) {
  uint8_t c;
  do {
    if (!reader->Next(&c)) return false;
  } while (c != '0' && c != '1');
  *bit = static_cast<uint8_t>(c - '0');
  return true;
}

bool ReadPnmHeader(ByteReader* reader, PnmHeader* h, std::string* error) {
  const uint8_t* magic = reader->Take(2);
  if (magic == nullptr || magic[0] != 'P' || magic[1] < '1' || magic[1] > '6') {
    return Fail(error, "PPM: not a PNM header");
  }
  const uint32_t number = magic[1] - '1';
  h->ascii = number < 3;
  h->map = static_cast<PnmMap>(number % 3);
  const bool bitmap = h->map == PnmMap::kBitmap;
  if (!ReadPnmEndedNumber(reader, &h->width, true) || !ReadPnmEndedNumber(reader, &h->height, !bitmap) ||
      (!bitmap && !ReadPnmEndedNumber(reader, &h->largest))) {
    return Fail(error, "PPM: the header is cut short or damaged");
  }
  if (!CheckExtent(h->width, h->height, error)) return false;
  if (h->largest == 0) return Fail(error, "PPM: the largest value is 0");
  if (h->largest > 255) {
    return Fail(error,
                "PPM: values of more than 8 bits (largest " + std::to_string(h->largest) + ") are not supported");
  }
  return true;
}

// The fewest bytes the pixels can take, checked before anything is made.
uint64_t LeastPnmPixelBytes(const PnmHeader& h) {
  if (!h.ascii) {
    return h.map == PnmMap::kBitmap ? (static_cast<uint64_t>(h.width) + 7) / 8 * h.height : h.Values();
  }
  if (h.map == PnmMap::kBitmap) return h.Values();  // '0' or '1', blanks optional
  return h.Values() * 2 - 1;                        // numbers with a blank between
}

// Every stored value in order, each kept to its low byte (bitmaps: 0 or 1).
bool ReadPnmValues(const PnmHeader& h, ByteReader* reader, std::vector<uint8_t>* values, std::string* error) {
  if (!h.ascii && h.map != PnmMap::kBitmap) {
    const uint8_t* stored = reader->Take(h.Values());
    if (stored == nullptr) return TooShort(error, "PPM");
    values->assign(stored, stored + h.Values());
    return true;
  }
  values->resize(h.Values());
  if (!h.ascii) {  // packed bits, first pixel in the top bit, rows whole bytes
    const uint32_t row_bytes = (h.width + 7) / 8;
    for (uint32_t y = 0; y < h.height; ++y) {
      const uint8_t* row = reader->Take(row_bytes);
      if (row == nullptr) return TooShort(error, "PPM");
      for (uint32_t x = 0; x < h.width; ++x) {
        (*values)[static_cast<size_t>(y) * h.width + x] = (row[x / 8] >> (7 - x % 8)) & 1;
      }
    }
  } else {
    for (uint8_t& value : *values) {
      uint32_t number = 0;
      const bool read = h.map == PnmMap::kBitmap ? NextPnmBit(reader, &value) : ReadPnmEndedNumber(reader, &number);
      if (!read) {
        return reader->Left() == 0 ? TooShort(error, "PPM") : Fail(error, "PPM: a pixel value is not a number");
      }
      if (h.map != PnmMap::kBitmap) value = static_cast<uint8_t>(number);
    }
  }
  return true;
}

}  // namespace

bool DecodePnm(const uint8_t* data, size_t size, Image* out, std::string* error) {
  ByteReader reader(data, size);
  PnmHeader h;
  if (!ReadPnmHeader(&reader, &h, error)) return false;
  if (LeastPnmPixelBytes(h) > reader.Left()) return TooShort(error, "PPM");
  std::vector<uint8_t> values;
  if (!ReadPnmValues(h, &reader, &values, error)) return false;

  // What each stored byte shows. A value above the largest is not refused:
  // its widened value wraps to 8 bits, as such files have always shown.
  uint8_t level[256];
  for (uint32_t v = 0; v < 256; ++v) level[v] = static_cast<uint8_t>(v * 255 / h.largest);
  if (h.map == PnmMap::kBitmap) {
    level[0] = 0xFF;
    level[1] = 0;
  }
  Bitmap bitmap = MakeBitmap(h.width, h.height);
  const uint8_t* value = values.data();
  for (uint32_t& pixel : bitmap.argb) {
    if (h.map == PnmMap::kPixmap) {
      pixel = 0xFF000000u | uint32_t{level[value[0]]} << 16 | uint32_t{level[value[1]]} << 8 | level[value[2]];
      value += 3;
    } else {
      pixel = 0xFF000000u | level[*value++] * 0x010101u;
    }
  }
  out->file_format = ImageFileFormat::kPpm;
  out->levels.clear();
  out->levels.push_back(std::move(bitmap));
  return true;
}

}  // namespace plat::gfxutil::codec
