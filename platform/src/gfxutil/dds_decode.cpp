// DDS files: the 128-byte header, then each stored level. Compressed levels
// (DXT1 to DXT5) are decoded block by block; uncompressed ones by the
// channel masks of the header (RGB with or without alpha, luminance, alpha).
#include <algorithm>

#include "gfxutil/dxt_blocks.h"
#include "gfxutil/image_codecs.h"
#include "platform/gfx/texture.h"

namespace plat::gfxutil::codec {
namespace {

// The offsets used below count from the start of the file, with the magic included.
constexpr size_t kHeaderSize = 128;  // "DDS " and the 124-byte description

namespace flag {
constexpr uint32_t kMipMapCount = 0x20000;
}
namespace pixel_flag {
constexpr uint32_t kAlphaPixels = 0x1, kAlpha = 0x2, kFourCc = 0x4, kRgb = 0x40, kLuminance = 0x20000;
}
namespace caps2 {
constexpr uint32_t kCubeMap = 0x200, kVolume = 0x200000;
}

// Packs four characters with the first in the low byte, so the result compares directly with Le32
// of the code as stored.
constexpr uint32_t FourCc(const char (&code)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}

using BlockDecoder = void (*)(const uint8_t* block, uint32_t out[16]);

// block_bytes is the size of one 4 x 4 block; premultiplied formats have their colour divided by
// alpha after decoding.
struct BlockFormat {
  uint32_t four_cc;
  uint32_t block_bytes;
  BlockDecoder decode;
  bool premultiplied;
};

// DXT2 and DXT4 reuse the DXT3 and DXT5 decoders and differ from them only in being premultiplied.
constexpr BlockFormat kBlockFormats[] = {
    {FourCc("DXT1"), 8, dxt::DecodeDxt1, false},  {FourCc("DXT2"), 16, dxt::DecodeDxt3, true},
    {FourCc("DXT3"), 16, dxt::DecodeDxt3, false}, {FourCc("DXT4"), 16, dxt::DecodeDxt5, true},
    {FourCc("DXT5"), 16, dxt::DecodeDxt5, false},
};

// One channel of an uncompressed pixel: where its bits are and how many.
struct Channel {
  uint32_t shift = 0;
  uint32_t bits = 0;

  // shift counts the zero bits below the mask and bits the run of ones above them: 0x07E0 gives
  // shift 5 and bits 6. Ones after a gap are ignored, and a zero mask gives an absent channel.
  static Channel FromMask(uint32_t mask) {
    Channel c;
    if (mask == 0) return c;
    while ((mask & 1) == 0) {
      mask >>= 1;
      ++c.shift;
    }
    while ((mask & 1) != 0) {
      mask >>= 1;
      ++c.bits;
    }
    return c;
  }
  // The channel's value widened (or narrowed) to 8 bits; `absent` without bits.
  uint32_t Read(uint32_t pixel, uint32_t absent) const {
    if (bits == 0) return absent;
    // 1u << 32 is undefined, so a 32-bit channel takes the full mask instead.
    uint32_t value = (pixel >> shift) & (bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1);
    // Channels of 8 bits or more keep their top 8 bits.
    if (bits >= 8) return value >> (bits - 8);
    uint32_t out = 0;
    // Narrower channels repeat their bits until at least 8 are filled, then keep the top 8: a
    // 5-bit 31 becomes 1023 in 10 bits, shifted down by 2 to 255, while 0 stays 0.
    for (uint32_t filled = 0; filled < 8; filled += bits) out = out << bits | value;
    return (out >> ((8 + bits - 1) / bits * bits - 8)) & 0xFF;
  }
};

// bytes is 1 to 4, taken from the header's bit count; with luminance set, r alone holds the grey
// value.
struct MaskFormat {
  uint32_t bytes = 0;
  Channel r, g, b, a;
  bool luminance = false;
};

struct Layout {
  const BlockFormat* blocks = nullptr;  // null: uncompressed
  MaskFormat masks;
};

// A compressed level takes whole blocks even at its edges: a 5 x 3 DXT1 level is 2 x 1 blocks, 16
// bytes. The products are 64-bit.
uint64_t LevelBytes(const Layout& layout, uint32_t width, uint32_t height) {
  if (layout.blocks != nullptr) {
    return static_cast<uint64_t>((width + 3) / 4) * ((height + 3) / 4) * layout.blocks->block_bytes;
  }
  return static_cast<uint64_t>(width) * height * layout.masks.bytes;
}

// Blocks are read in file order, left to right and then down. Pixels of edge blocks that fall
// outside the level are decoded but dropped. The caller has checked that the data holds every
// block.
void DecodeBlocks(const BlockFormat& format, const uint8_t* data, Bitmap* level) {
  uint32_t pixels[16];
  for (uint32_t by = 0; by < level->height; by += dxt::kBlockExtent) {
    for (uint32_t bx = 0; bx < level->width; bx += dxt::kBlockExtent, data += format.block_bytes) {
      format.decode(data, pixels);
      if (format.premultiplied) dxt::Unpremultiply(pixels);
      for (uint32_t y = 0; y < 4 && by + y < level->height; ++y) {
        for (uint32_t x = 0; x < 4 && bx + x < level->width; ++x) {
          level->argb[static_cast<size_t>(by + y) * level->width + bx + x] = pixels[y * 4 + x];
        }
      }
    }
  }
}

// Each pixel is read little-endian from format.bytes bytes. A missing alpha reads as 255 and a
// missing colour as 0, and luminance copies red into green and blue.
void DecodeMasked(const MaskFormat& format, const uint8_t* data, Bitmap* level) {
  for (uint32_t& out : level->argb) {
    uint32_t pixel = 0;
    for (uint32_t i = 0; i < format.bytes; ++i) pixel |= static_cast<uint32_t>(data[i]) << (8 * i);
    data += format.bytes;
    const uint32_t r = format.r.Read(pixel, 0);
    const uint32_t g = format.luminance ? r : format.g.Read(pixel, 0);
    const uint32_t b = format.luminance ? r : format.b.Read(pixel, 0);
    out = format.a.Read(pixel, 0xFF) << 24 | r << 16 | g << 8 | b;
  }
}

// Reads the pixel format's fields: flags at 80, the code at 84, the bit count at 88, and the red,
// green, blue and alpha masks at 92, 96, 100 and 104.
bool ReadLayout(const uint8_t* header, Layout* layout, std::string* error) {
  const uint32_t flags = Le32(header + 80);
  const uint32_t four_cc = Le32(header + 84);
  if ((flags & pixel_flag::kFourCc) != 0) {
    for (const BlockFormat& format : kBlockFormats) {
      if (format.four_cc == four_cc) {
        layout->blocks = &format;
        return true;
      }
    }
    // An unknown code is shown in the reason as its four raw characters.
    const char code[5] = {static_cast<char>(header[84]), static_cast<char>(header[85]), static_cast<char>(header[86]),
                          static_cast<char>(header[87]), '\0'};
    return Fail(error, std::string("DDS: the pixel format ") + code + " is not read");
  }
  const uint32_t bits = Le32(header + 88);
  // Only whole sizes of 1 to 4 bytes are accepted, so a pixel always fits in 32 bits.
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail(error, "DDS: " + std::to_string(bits) + " bits a pixel is not read");
  }
  MaskFormat& masks = layout->masks;
  masks.bytes = bits / 8;
  // Alpha is read when either alpha flag is set. A file with only the alpha flag then has no
  // colour channels and reads as black with that alpha.
  if ((flags & pixel_flag::kAlphaPixels) != 0 || (flags & pixel_flag::kAlpha) != 0) {
    masks.a = Channel::FromMask(Le32(header + 104));
  }
  if ((flags & pixel_flag::kRgb) != 0) {
    masks.r = Channel::FromMask(Le32(header + 92));
    masks.g = Channel::FromMask(Le32(header + 96));
    masks.b = Channel::FromMask(Le32(header + 100));
  } else if ((flags & pixel_flag::kLuminance) != 0) {
    masks.r = Channel::FromMask(Le32(header + 92));
    masks.luminance = true;
  } else if ((flags & pixel_flag::kAlpha) == 0) {
    return Fail(error, "DDS: the pixel format is neither compressed, RGB, luminance nor alpha");
  }
  return true;
}

}  // namespace

bool DecodeDds(const uint8_t* data, size_t size, Image* out, std::string* error) {
  if (size < kHeaderSize) return Fail(error, "DDS: the file ends inside its header");
  const uint8_t* header = data;
  // The description must give 124 bytes and its pixel format 32 bytes, so the fixed offsets read
  // here hold.
  if (Le32(header + 4) != 124 || Le32(header + 76) != 32) return Fail(error, "DDS: the header sizes are wrong");
  // Offset 112 is the second caps word.
  if ((Le32(header + 112) & (caps2::kCubeMap | caps2::kVolume)) != 0) {
    return Fail(error, "DDS: cube and volume textures are not flat images");
  }
  const uint32_t width = Le32(header + 16);
  // The header stores height before width.
  const uint32_t height = Le32(header + 12);
  if (!CheckExtent(width, height, error)) return false;
  Layout layout;
  if (!ReadLayout(header, &layout, error)) return false;

  uint32_t level_count = 1;
  // The stored count is used only when its flag is set, and it is capped at
  // gfx::Texture::FullChainLength for the image size.
  if ((Le32(header + 8) & flag::kMipMapCount) != 0 && Le32(header + 28) > 1) {
    level_count = std::min(Le32(header + 28), gfx::Texture::FullChainLength(width, height));
  }
  Image image;
  image.file_format = ImageFileFormat::kDds;
  size_t at = kHeaderSize;
  for (uint32_t i = 0; i < level_count; ++i) {
    // Each level halves both sides but never goes below 1: level 3 of 20 x 6 is 2 x 1.
    const uint32_t w = std::max(1u, width >> i), h = std::max(1u, height >> i);
    const uint64_t bytes = LevelBytes(layout, w, h);
    // at never passes size, so size - at cannot wrap; a short level fails the whole decode.
    if (bytes > size - at) {
      return Fail(error, "DDS: the file is too short for its pixels (level " + std::to_string(i) + ")");
    }
    Bitmap level = MakeBitmap(w, h);
    if (layout.blocks != nullptr) {
      DecodeBlocks(*layout.blocks, data + at, &level);
    } else {
      DecodeMasked(layout.masks, data + at, &level);
    }
    at += bytes;
    image.levels.push_back(std::move(level));
  }
  *out = std::move(image);
  return true;
}

}  // namespace plat::gfxutil::codec
