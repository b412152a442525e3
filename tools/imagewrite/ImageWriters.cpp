/*
 * Encodes bitmaps of one 0xAARRGGBB word per pixel into complete JPEG, PNG, BMP, TGA, PNM and DDS
 * files held in memory as Bytes. JPEG goes through libjpeg and PNG through libpng's simplified
 * API, while the BMP, TGA, PNM and DDS headers are built field by field with the little-endian
 * Put16 and Put32 helpers. The encoders share no state. A failure gives an empty vector, as does
 * an unknown extension in ByExtension, and WriteFile stores whatever bytes it is given.
 */
#include "ImageWriters.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/sys/file.h"

namespace imagewrite {
namespace {

// Little-endian: Put16(out, 0x1234) appends 34 12, and Put32 is two Put16 calls, low half first.
void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Takes the low three bytes of the word, blue then green then red, the byte order BMP and TGA
// store.
void PutBgr(Bytes& out, uint32_t argb) {
  out.push_back(static_cast<uint8_t>(argb));
  out.push_back(static_cast<uint8_t>(argb >> 8));
  out.push_back(static_cast<uint8_t>(argb >> 16));
}
// Only 4 adds the alpha byte; any other value writes three bytes.
void PutPixel(Bytes& out, uint32_t argb, int bytes) {
  PutBgr(out, argb);
  if (bytes == 4) out.push_back(static_cast<uint8_t>(argb >> 24));
}

// A colour as a TGA pixel or map entry of 2 (5 bits a channel and alpha's
// top bit), 3 or 4 bytes.
void PutTgaColour(Bytes& out, uint32_t argb, uint32_t bytes) {
  if (bytes == 2) {
    // Example: 0xFFFF8000 has alpha top bit 1, red 31, green 16 and blue 0, which packs to 0xFE00
    // and is stored as 00 FE.
    Put16(out, (argb >> 31) << 15 | (argb >> 19 & 0x1F) << 10 | (argb >> 11 & 0x1F) << 5 | (argb >> 3 & 0x1F));
  } else {
    PutPixel(out, argb, static_cast<int>(bytes));
  }
}

// `count` stored pixels of `unit` bytes as run-length packets: runs of equal
// pixels, and raw packets of the pixels between them.
void PutTgaPackets(Bytes& out, const uint8_t* pixels, size_t count, uint32_t unit) {
  const auto same = [&](size_t a, size_t b) { return std::memcmp(pixels + a * unit, pixels + b * unit, unit) == 0; };
  // A packet header holds its pixel count minus one in the low seven bits, so no packet exceeds
  // 128 pixels; the top bit marks a run. Pixels A B C C D give raw 01 A B, run 81 C, raw 00 D.
  for (size_t at = 0; at < count;) {
    size_t run = 1;
    while (at + run < count && run < 128 && same(at, at + run)) ++run;
    if (run > 1) {
      out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
      out.insert(out.end(), pixels + at * unit, pixels + (at + 1) * unit);
    } else {
      while (at + run < count && run < 128 && !(at + run + 1 < count && same(at + run, at + run + 1))) ++run;
      out.push_back(static_cast<uint8_t>(run - 1));
      out.insert(out.end(), pixels + at * unit, pixels + (at + run) * unit);
    }
    at += run;
  }
}

// pub comes first so the jpeg_error_mgr pointer in cinfo->err can be cast back to the whole struct
// in OnJpegError.
struct JpegErrors {
  jpeg_error_mgr pub;
  jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a long jump back to the
// setjmp in CompressJpeg.
[[noreturn]] void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1); }

// Everything libjpeg touches, so its long jump skips no destructor.
bool CompressJpeg(const Bitmap& image, int quality, jpeg_compress_struct* cinfo, JpegErrors* errors,
                  unsigned char** buffer, unsigned long* size) {
  // setjmp returns nonzero only when OnJpegError jumps back here; the function then reports
  // failure, and Jpeg still destroys cinfo.
  if (setjmp(errors->jump) != 0) return false;
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, buffer, size);
  cinfo->image_width = image.width;
  cinfo->image_height = image.height;
  cinfo->input_components = 4;
  cinfo->in_color_space = JCS_EXT_BGRA;  // a little-endian 0xAARRGGBB word per pixel
  jpeg_set_defaults(cinfo);
  // Quality outside 1 to 100 is clamped; TRUE keeps the quantisation tables baseline-compatible.
  jpeg_set_quality(cinfo, std::clamp(quality, 1, 100), TRUE);
  // jpeg_set_defaults subsamples chroma relative to luma; setting every factor to 1 keeps all
  // components at full resolution.
  for (int c = 0; c < cinfo->num_components; ++c) {
    cinfo->comp_info[c].h_samp_factor = 1;
    cinfo->comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    // Row y starts y * width words into argb; libjpeg only reads the row, so the bitmap is not
    // changed.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(
        const_cast<uint32_t*>(&image.argb[static_cast<size_t>(cinfo->next_scanline) * image.width]));
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

// Takes the text after the last dot of the whole path, lower-cased, and an empty string when there
// is no dot. A dot only in a directory name yields a suffix with a slash, which matches no format.
std::string LowerExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace

Bytes Jpeg(const Bitmap& image, int quality) {
  jpeg_compress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnJpegError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool done = CompressJpeg(image, quality, &cinfo, &errors, &buffer, &size);
  // Runs on success and after a long jump alike, so libjpeg's memory is released either way.
  jpeg_destroy_compress(&cinfo);
  Bytes out;
  // After a failure any partial output is dropped; the buffer is freed in both cases because
  // jpeg_mem_dest allocates it with malloc.
  if (done && buffer != nullptr) out.assign(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes Png(const Bitmap& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // The first call, with no buffer, only stores the needed size; a row stride of 0 lets libpng
  // derive it from width and format.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.argb.data(), 0, nullptr)) return {};
  Bytes out(size);
  // The second call writes into a buffer of that size and sets size to the bytes used, and out is
  // trimmed to that.
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.argb.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

Bytes Bmp(const Bitmap& image, int bits) {
  const int bytes = bits == 32 ? 4 : 3;
  // Rows are padded to a multiple of four bytes: width 3 at 24 bits gives 9 bytes, padded to 12.
  const uint32_t row_bytes = (image.width * bytes + 3) / 4 * 4;
  const uint32_t pixel_bytes = row_bytes * image.height;
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  // File size, a reserved zero, and a pixel data offset of 54: the 14-byte file header plus the
  // 40-byte info header.
  Put32(out, 54 + pixel_bytes);
  Put32(out, 0);
  Put32(out, 54);
  // Info header: a positive height means rows stored bottom up, then 1 plane, compression 0, 2835
  // pixels a metre each way, and zero palette counts.
  Put32(out, 40);
  Put32(out, image.width);
  Put32(out, image.height);
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bytes * 8));
  Put32(out, 0);
  Put32(out, pixel_bytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // Runs from the bottom row up; resize pads each row with zero bytes to row_bytes.
  for (uint32_t y = image.height; y-- > 0;) {
    const size_t start = out.size();
    for (uint32_t x = 0; x < image.width; ++x) PutPixel(out, image.At(x, y), bytes);
    out.resize(start + row_bytes, 0);
  }
  return out;
}

Bytes Tga(const Bitmap& image, const TgaLayout& layout) {
  using Kind = TgaLayout::Kind;
  std::vector<uint32_t> map;
  // Colours are kept in first-seen order, so an index is the colour's position; an empty bitmap
  // leaves the map empty, and the header then declares none.
  if (layout.kind == Kind::kColourMapped) {
    for (uint32_t argb : image.argb) {
      if (std::find(map.begin(), map.end(), argb) == map.end()) map.push_back(argb);
    }
    if (map.size() > 256) return {};
  }
  // 16 bits give 2 bytes, 24 give 3 and 32 give 4.
  const uint32_t colour_bytes = static_cast<uint32_t>(layout.bits + 7) / 8;  // a true-colour pixel or a map entry
  const uint32_t pixel_bytes = layout.kind == Kind::kTrueColour ? colour_bytes : 1;
  // The descriptor's alpha bits: 8 at 32 bits, the single top bit at 16, none at 24.
  const uint8_t alpha_bits = layout.bits == 32 ? 8 : layout.bits == 16 ? 1 : 0;
  // Image type 1, 2 or 3; the run-length flag adds 8, giving 9, 10 or 11.
  const uint8_t kind = layout.kind == Kind::kColourMapped ? 1 : layout.kind == Kind::kTrueColour ? 2 : 3;

  // An 18-byte header: ID length 0, map type, image type, the map spec, x and y origin, size,
  // pixel depth and descriptor.
  Bytes out = {0, static_cast<uint8_t>(map.empty() ? 0 : 1), static_cast<uint8_t>(kind | (layout.run_length ? 8 : 0))};
  Put16(out, 0);  // first map entry
  Put16(out, static_cast<uint32_t>(map.size()));
  out.push_back(static_cast<uint8_t>(map.empty() ? 0 : layout.bits));
  Put32(out, 0);  // origin
  Put16(out, image.width);
  Put16(out, image.height);
  out.push_back(static_cast<uint8_t>(pixel_bytes * 8));
  // Mapped and greyscale files declare no alpha bits even when map entries carry alpha; 0x20 marks
  // top-down rows.
  const uint8_t descriptor_alpha = layout.kind == Kind::kTrueColour ? alpha_bits : 0;
  out.push_back(static_cast<uint8_t>(descriptor_alpha | (layout.top_down ? 0x20 : 0)));
  for (uint32_t argb : map) PutTgaColour(out, argb, colour_bytes);

  // Every pixel as stored, in stored row order.
  Bytes stored;
  for (uint32_t row = 0; row < image.height; ++row) {
    const uint32_t y = layout.top_down ? row : image.height - 1 - row;
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint32_t argb = image.At(x, y);
      if (layout.kind == Kind::kTrueColour) {
        PutTgaColour(stored, argb, colour_bytes);
      } else if (layout.kind == Kind::kGreyscale) {
        stored.push_back(static_cast<uint8_t>(argb >> 8));
      } else {
        // Every colour is already in the map, and there are at most 256 of them, so the index fits
        // a byte.
        stored.push_back(static_cast<uint8_t>(std::find(map.begin(), map.end(), argb) - map.begin()));
      }
    }
  }
  if (!layout.run_length) {
    out.insert(out.end(), stored.begin(), stored.end());
    return out;
  }
  // When packets cross rows, all pixels form one span; otherwise each span is one row, so no
  // packet joins pixels of two rows.
  const size_t row_pixels = layout.packets_cross_rows ? stored.size() / pixel_bytes : image.width;
  for (size_t at = 0; at < stored.size(); at += row_pixels * pixel_bytes) {
    PutTgaPackets(out, &stored[at], row_pixels, pixel_bytes);
  }
  return out;
}

// Any bits value other than 24 gives 32; the other layout fields keep their defaults.
Bytes Tga(const Bitmap& image, int bits, bool run_length) {
  TgaLayout layout;
  layout.bits = bits == 24 ? 24 : 32;
  layout.run_length = run_length;
  return Tga(image, layout);
}

Bytes Pnm(const Bitmap& image, const PnmLayout& layout) {
  // (number - 1) % 3 gives 0, 1, 2 for P1/P4, P2/P5 and P3/P6; numbers 1 to 3 are the ASCII forms.
  const int number = layout.kind - '0';
  const bool ascii = number <= 3;
  const int map = (number - 1) % 3;  // bitmap, greymap, pixmap
  const uint32_t largest = map == 0 ? 1 : layout.largest;
  std::string header =
      std::string("P") + layout.kind + "\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n";
  if (map != 0) header += std::to_string(largest) + "\n";
  Bytes out(header.begin(), header.end());
  // Rounds to the nearest step: with largest 1023, channel 200 gives (204600 + 127) / 255 = 802;
  // with 255 each channel stays as it is.
  const auto scaled = [largest](uint32_t channel) { return ((channel & 0xFF) * largest + 127) / 255; };
  std::vector<uint32_t> row_values;
  for (uint32_t y = 0; y < image.height; ++y) {
    row_values.clear();
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint32_t argb = image.At(x, y);
      if (map == 0) {
        row_values.push_back(((argb >> 8) & 0xFF) < 128 ? 1 : 0);
      } else if (map == 1) {
        row_values.push_back(scaled(argb >> 8));
      } else {
        for (int shift : {16, 8, 0}) row_values.push_back(scaled(argb >> shift));
      }
    }
    if (ascii) {  // bitmap digits run together; other values take a blank each
      for (uint32_t v : row_values) {
        const std::string text = std::to_string(v) + (map == 0 ? "" : " ");
        out.insert(out.end(), text.begin(), text.end());
      }
      out.push_back('\n');
    } else if (map == 0) {  // packed bits, first pixel in the top bit
      // Each row is padded to whole bytes: width 10 takes 2 bytes, with pixel 9 in bit 6 of the
      // second.
      Bytes packed((image.width + 7) / 8, 0);
      for (uint32_t x = 0; x < image.width; ++x) packed[x / 8] |= static_cast<uint8_t>(row_values[x] << (7 - x % 8));
      out.insert(out.end(), packed.begin(), packed.end());
    } else {
      for (uint32_t v : row_values) {
        // When largest exceeds 255, every sample takes two bytes, even one whose value is small.
        if (largest > 255) out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
      }
    }
  }
  return out;
}

Bytes Ppm(const Bitmap& image) { return Pnm(image, PnmLayout{}); }

DdsFormat DdsFourCc(uint32_t four_cc) {
  DdsFormat f;
  // 0x4 names the format by four_cc alone; the bit count and masks stay zero.
  f.flags = 0x4;
  f.four_cc = four_cc;
  return f;
}

DdsFormat DdsA8R8G8B8() {
  DdsFormat f;
  // RGB (0x40) with alpha (0x1); the masks match a little-endian 0xAARRGGBB word.
  f.flags = 0x40 | 0x1;
  f.bits = 32;
  f.r_mask = 0x00FF0000;
  f.g_mask = 0x0000FF00;
  f.b_mask = 0x000000FF;
  f.a_mask = 0xFF000000;
  return f;
}

DdsFormat DdsR5G6B5() {
  DdsFormat f;
  f.flags = 0x40;
  f.bits = 16;
  f.r_mask = 0xF800;
  f.g_mask = 0x07E0;
  f.b_mask = 0x001F;
  return f;
}

Bytes Dds(const DdsFormat& format, uint32_t width, uint32_t height, uint32_t levels, const Bytes& data) {
  constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPixelFormat = 0x1000, kMipMapCount = 0x20000;
  // The magic plus the 124-byte header, so level data starts at byte 128.
  Bytes out = {'D', 'D', 'S', ' '};
  Put32(out, 124);
  Put32(out, kCaps | kHeight | kWidth | kPixelFormat | (levels > 1 ? kMipMapCount : 0));
  Put32(out, height);
  Put32(out, width);
  Put32(out, 0);  // pitch or linear size: not needed to read
  Put32(out, 0);
  // A single level writes 0 here, matching the mip map count flag left out above.
  Put32(out, levels > 1 ? levels : 0);
  for (int i = 0; i < 11; ++i) Put32(out, 0);
  Put32(out, 32);
  Put32(out, format.flags);
  Put32(out, format.four_cc);
  Put32(out, format.bits);
  Put32(out, format.r_mask);
  Put32(out, format.g_mask);
  Put32(out, format.b_mask);
  Put32(out, format.a_mask);
  // 0x1000 marks a texture, and 0x400008 adds the complex and mip map bits for more than one
  // level; caps2 to caps4 and a reserved word follow as zeros.
  Put32(out, 0x1000 | (levels > 1 ? 0x400008 : 0));  // texture (complex, mip map)
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes DdsArgb(const Bitmap& image) {
  Bytes data;
  // Each little-endian word gives the bytes B, G, R, A, matching the A8R8G8B8 masks, in the
  // bitmap's own row order.
  for (uint32_t argb : image.argb) Put32(data, argb);
  return Dds(DdsA8R8G8B8(), image.width, image.height, 1, data);
}

Bytes ByExtension(const std::string& path, const Bitmap& image) {
  const std::string ext = LowerExtension(path);
  // Each format uses its defaults: JPEG quality 95, 24-bit BMP, 32-bit plain bottom-up TGA, and P6
  // with largest 255.
  if (ext == "jpg" || ext == "jpeg") return Jpeg(image);
  if (ext == "png") return Png(image);
  if (ext == "bmp") return Bmp(image);
  if (ext == "tga") return Tga(image);
  if (ext == "ppm") return Ppm(image);
  if (ext == "dds") return DdsArgb(image);
  return {};
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  return plat::sys::WriteWholeFile(path, bytes.data(), bytes.size());
}

Bitmap Solid(uint32_t width, uint32_t height, uint32_t argb) {
  Bitmap b;
  b.width = width;
  b.height = height;
  // The size_t cast keeps width * height from wrapping in 32 bits before the vector is sized.
  b.argb.assign(static_cast<size_t>(width) * height, argb);
  return b;
}

}  // namespace imagewrite
