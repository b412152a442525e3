// Image files into A4R4G4B4 textures: every format the loader reads, the
// DXT blocks of DDS files, and the refusal of damaged files.
#include <gtest/gtest.h>

#include <random>

#include "ResourceTestSupport.h"
#include "platform/gfx/driver.h"
#include "platform/gfxutil/texture_loader.h"

namespace {

using imagewrite::Bytes;
using plat::gfxutil::DecodeImage;
using plat::gfxutil::Image;
using plat::gfxutil::ImageFileFormat;

// Four 4 x 4 quadrants. Every channel value lies in the middle of its 4-bit
// step, so the small errors of lossy formats cannot change the result; their
// low three bits are 0, so 5-bit formats keep them.
constexpr uint32_t kOpaque[4] = {0xFFC83818, 0xFF28B858, 0xFF5818E8, 0xFFF8F888};
// Each quadrant has its own alpha, so PNG, 32-bit TGA and A8R8G8B8 DDS must carry alpha per pixel;
// formats without alpha are given kOpaque instead.
constexpr uint32_t kTranslucent[4] = {0x88C83818, 0xF828B858, 0x385818E8, 0xC8F8F888};
// Equal channels in every colour, so greyscale formats, which store one value a pixel, can give
// back exactly what was written.
constexpr uint32_t kGrey[4] = {0xFF181818, 0xFFB8B8B8, 0xFF585858, 0xFFE8E8E8};
// Only the two extremes, the only greys a one-bit PBM or a PGM whose largest value is 1 can hold;
// the diagonal quadrants match.
constexpr uint32_t kBlackAndWhite[4] = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};

// Quadrant index is (y / 4) * 2 + x / 4, so rows 0 to 3 take colours 0 and 1 and rows 4 to 7 take
// 2 and 3; pixel x = 5, y = 2 gives 0 * 2 + 1, colours[1].
imagewrite::Bitmap Quadrants(const uint32_t* colours) {
  // The fill colour 0 only sizes the bitmap; the loop below overwrites every pixel.
  imagewrite::Bitmap b = imagewrite::Solid(8, 8, 0);
  for (uint32_t y = 0; y < 8; ++y) {
    for (uint32_t x = 0; x < 8; ++x) b.argb[y * 8 + x] = colours[(y / 4) * 2 + x / 4];
  }
  return b;
}

// The texture the engine would make of the bytes, level 0 as 4-bit words.
std::vector<uint16_t> LoadedTexels(const Bytes& file, std::string* error, uint32_t* levels = nullptr) {
  // Always 8 x 8, the size of every Quadrants image, and made before decoding, so a failed decode
  // just drops it.
  auto texture = plat::gfx::Texture::Create(8, 8, 0, plat::gfx::Format::kA4R4G4B4);
  Image image;
  // An empty vector on failure, so a caller comparing it with expected texels sees a mismatch and
  // can print the error text.
  if (!DecodeImage(file.data(), file.size(), &image, error)) return {};
  // Triangle filtering is passed for both filter arguments; only level 0 is read back below.
  if (!plat::gfxutil::FillTexture(*texture, image, plat::gfxutil::filter::kTriangle, plat::gfxutil::filter::kTriangle,
                                  error)) {
    return {};
  }
  // The level count is reported only when the caller asks for it; by default it is not.
  if (levels != nullptr) *levels = texture->LevelCount();
  return Texels(*texture);
}

using TgaKind = imagewrite::TgaLayout::Kind;

// With the defaults the file is uncompressed and stored bottom row first; the flags switch on
// run-length packets and top-down rows.
imagewrite::TgaLayout Layout(TgaKind kind, int bits, bool run_length = false, bool top_down = false) {
  imagewrite::TgaLayout layout;
  layout.kind = kind;
  layout.bits = bits;
  layout.run_length = run_length;
  layout.top_down = top_down;
  return layout;
}

// The kind is the digit after the P in the file's magic, P1 to P6 as the case names show, and
// largest is the header's maximum sample value.
imagewrite::PnmLayout PnmFormat(char kind, uint32_t largest) {
  imagewrite::PnmLayout layout;
  layout.kind = kind;
  layout.largest = largest;
  return layout;
}

// One row of kFormats: how to write a file of a given bitmap and what decoding it must give.
struct FormatCase {
  const char* name;
  // Each writer is a captureless lambda, which converts to this plain function pointer, so the
  // whole table can be a constant array.
  Bytes (*make)(const imagewrite::Bitmap&);
  const uint32_t* colours;  // of the quadrants: what the format holds
  // False where the decoded 8-bit values differ from the source, as in JPEG, 5-bit TGA channels or
  // a largest value of 15; only the 4-bit texels are then compared.
  bool exact;               // every pixel decodes as given, not only its 4-bit word
  ImageFileFormat format;
};

// Shared by two tests: the first decodes each entry with its own colours, the cut test writes
// every entry from kTranslucent.
const FormatCase kFormats[] = {
    {"JPEG", [](const imagewrite::Bitmap& b) { return imagewrite::Jpeg(b, 100); }, kOpaque, false,
     ImageFileFormat::kJpg},
    {"PNG", [](const imagewrite::Bitmap& b) { return imagewrite::Png(b); }, kTranslucent, true, ImageFileFormat::kPng},
    {"BMP 24-bit", [](const imagewrite::Bitmap& b) { return imagewrite::Bmp(b, 24); }, kOpaque, true,
     ImageFileFormat::kBmp},
    {"TGA 24-bit", [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, 24, false); }, kOpaque, true,
     ImageFileFormat::kTga},
    {"TGA 32-bit run-length", [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, 32, true); }, kTranslucent,
     true, ImageFileFormat::kTga},
    {"TGA 32-bit top-down",
     [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, Layout(TgaKind::kTrueColour, 32, false, true)); },
     kTranslucent, true, ImageFileFormat::kTga},
    {"TGA 16-bit", [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, Layout(TgaKind::kTrueColour, 16)); },
     kOpaque, false, ImageFileFormat::kTga},
    {"TGA 16-bit run-length top-down",
     [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, Layout(TgaKind::kTrueColour, 16, true, true)); },
     kOpaque, false, ImageFileFormat::kTga},
    {"TGA colour-mapped, 24-bit entries",
     [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, Layout(TgaKind::kColourMapped, 24)); }, kOpaque, true,
     ImageFileFormat::kTga},
    {"TGA colour-mapped, 16-bit entries, run-length",
     [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, Layout(TgaKind::kColourMapped, 16, true)); }, kOpaque,
     true, ImageFileFormat::kTga},
    {"TGA colour-mapped, 32-bit entries, top-down",
     [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, Layout(TgaKind::kColourMapped, 32, false, true)); },
     kOpaque, true, ImageFileFormat::kTga},
    {"TGA greyscale", [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, Layout(TgaKind::kGreyscale, 8)); },
     kGrey, true, ImageFileFormat::kTga},
    {"TGA greyscale run-length top-down",
     [](const imagewrite::Bitmap& b) { return imagewrite::Tga(b, Layout(TgaKind::kGreyscale, 8, true, true)); }, kGrey,
     true, ImageFileFormat::kTga},
    {"PPM", [](const imagewrite::Bitmap& b) { return imagewrite::Ppm(b); }, kOpaque, true, ImageFileFormat::kPpm},
    {"PPM ASCII (P3), largest 15", [](const imagewrite::Bitmap& b) { return imagewrite::Pnm(b, PnmFormat('3', 15)); },
     kOpaque, false, ImageFileFormat::kPpm},
    {"PPM binary, largest 15", [](const imagewrite::Bitmap& b) { return imagewrite::Pnm(b, PnmFormat('6', 15)); },
     kOpaque, false, ImageFileFormat::kPpm},
    {"PGM ASCII (P2)", [](const imagewrite::Bitmap& b) { return imagewrite::Pnm(b, PnmFormat('2', 255)); }, kGrey, true,
     ImageFileFormat::kPpm},
    {"PGM binary (P5)", [](const imagewrite::Bitmap& b) { return imagewrite::Pnm(b, PnmFormat('5', 255)); }, kGrey,
     true, ImageFileFormat::kPpm},
    {"PGM binary, largest 1", [](const imagewrite::Bitmap& b) { return imagewrite::Pnm(b, PnmFormat('5', 1)); },
     kBlackAndWhite, true, ImageFileFormat::kPpm},
    {"PBM ASCII (P1)", [](const imagewrite::Bitmap& b) { return imagewrite::Pnm(b, PnmFormat('1', 1)); },
     kBlackAndWhite, true, ImageFileFormat::kPpm},
    {"PBM binary (P4)", [](const imagewrite::Bitmap& b) { return imagewrite::Pnm(b, PnmFormat('4', 1)); },
     kBlackAndWhite, true, ImageFileFormat::kPpm},
    {"DDS A8R8G8B8", [](const imagewrite::Bitmap& b) { return imagewrite::DdsArgb(b); }, kTranslucent, true,
     ImageFileFormat::kDds},
};

// For each format: the detected file format, the 8 x 8 size, exact pixels where promised, and the
// texels the engine's load path makes.
TEST(ImageDecode, EveryFormatGivesTheExpectedFourBitPixels) {
  for (const FormatCase& c : kFormats) {
    SCOPED_TRACE(c.name);
    const imagewrite::Bitmap source = Quadrants(c.colours);
    const Bytes file = c.make(source);
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
    EXPECT_EQ(image.file_format, c.format);
    EXPECT_EQ(image.Width(), 8u);
    EXPECT_EQ(image.Height(), 8u);
    // Lossy entries skip this comparison; the 4-bit comparison below still holds them to the right
    // texels.
    if (c.exact) {
      EXPECT_EQ(image.levels[0].argb, source.argb);
    }
    // LoadedTexels decodes the file again and fills a texture, so this checks the whole path into
    // the A4R4G4B4 texture, not only the decoder.
    EXPECT_EQ(LoadedTexels(file, &error), Narrow(source.argb)) << error;
  }
}

TEST(ImageDecode, TgaRunLengthPacketsMayCrossRowsAndOvershootTheLastPixel) {
  // 129 x 3, stored bottom row first: a run goes on from the bottom row into
  // the middle one, a raw packet from the middle row into the top one, and
  // each row is longer than a packet.
  constexpr uint32_t kSky = 0xFF3060C0, kGrass = 0xFF40A020, kSun = 0xFFF0E040, kStone = 0xFF808078;
  imagewrite::Bitmap picture = imagewrite::Solid(129, 3, kSky);
  // Row 2 is the bottom row and is stored first: 64 grass pixels, then 65 sky pixels that run on
  // into row 1, a run longer than one 128-pixel packet.
  for (uint32_t x = 0; x < 64; ++x) picture.argb[2 * 129 + x] = kGrass;
  // The last pixel of row 1 and the first of row 0 differ from their neighbours, so the packet
  // holding them is raw and spans the row boundary.
  picture.argb[129 + 128] = kSun;
  picture.argb[0] = kStone;
  for (TgaKind kind : {TgaKind::kTrueColour, TgaKind::kColourMapped}) {
    SCOPED_TRACE(kind == TgaKind::kTrueColour ? "true colour" : "colour-mapped");
    imagewrite::TgaLayout layout = Layout(kind, 24, true);
    // Lets the writer's packets run across row ends instead of starting again at each row; without
    // it the crossings above are never stored.
    layout.packets_cross_rows = true;
    const Bytes file = imagewrite::Tga(picture, layout);
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
    EXPECT_EQ(image.levels[0].argb, picture.argb);
  }
  // The last packet repeats its pixel 128 times for the 1 the image has left.
  Bytes file = imagewrite::Tga(imagewrite::Solid(2, 1, kSun), Layout(TgaKind::kTrueColour, 24, true));
  // Offset 18 is the first packet, right after the 18-byte TGA header; 0x81 has the run bit set
  // and a count of 1 + 1 = 2 pixels.
  ASSERT_EQ(file[18], 0x81);
  // 0xFF claims a run of 127 + 1 = 128 pixels for an image of 2; the decoder must stop at the
  // image's end and neither fail nor write past it.
  file[18] = 0xFF;
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
  EXPECT_EQ(image.levels[0].argb, (std::vector<uint32_t>{kSun, kSun}));
}

TEST(ImageDecode, TgaColourMapAlphaKeysOnlyTheLastEntryBelowHalf) {
  // Map entries in first-seen order; a 32-bit entry's alpha only picks the
  // one see-through colour, which keeps its colour; indices past the map
  // are transparent black.
  const imagewrite::Bitmap source = MakeBitmap({{0xFF102030, 0x00405060, 0xC8708090, 0x0AA0B0C0, 0xFF102030}});
  // The five pixels hold four distinct colours, the first and last equal, so the map written has
  // four 32-bit entries.
  Bytes file = imagewrite::Tga(source, Layout(TgaKind::kColourMapped, 32));
  // With no run-length packets the last byte is the last pixel's 8-bit map index.
  file.back() = 200;  // the last pixel's index, past the map of 4
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
  // Entries 1 and 3 both have alpha below half, but only entry 3, the last, becomes transparent;
  // entry 1 and the 0xC8 entry come out opaque, and index 200 gives 0.
  EXPECT_EQ(image.levels[0].argb, (std::vector<uint32_t>{0xFF102030, 0xFF405060, 0xFF708090, 0x00A0B0C0, 0}));
}

TEST(ImageDecode, SixteenBitTgaPixelsWidenTheirChannelsAndMapEntriesOnlyShiftThem) {
  // Each channel's top five bits are 16: a pixel widens them to
  // 16 * 255 / 31 = 0x83, a colour-map entry shifts them to 0x80.
  const imagewrite::Bitmap source = imagewrite::Solid(2, 2, 0xFF808080);
  for (bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "colour-mapped" : "true colour");
    // The same 2 x 2 source is written both ways, so any difference comes only from how the
    // decoder widens 5-bit values.
    const Bytes file = imagewrite::Tga(source, Layout(mapped ? TgaKind::kColourMapped : TgaKind::kTrueColour, 16));
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
    EXPECT_EQ(image.levels[0].At(1, 1), mapped ? 0xFF808080u : 0xFF838383u);
  }
}

TEST(ImageDecode, PnmValuesWidenAsValueTimes255OverTheLargestRoundedDown) {
  // One header plus one pixel, with the grey that pixel must decode to.
  struct ValueCase {
    const char* file;
    uint32_t grey;
  };
  // A value above the largest is not refused: it keeps its low byte, and
  // its widened value wraps to 8 bits.
  const ValueCase cases[] = {
      {"P2 1 1 15\n7\n", 119},
      {"P2 1 1 15\n20\n", 340 & 0xFF},
      {"P2 1 1 255\n300\n", 300 & 0xFF},
      {"P5 1 1 2\n\x01", 127},
      {"P2 1 1 255\n9", 9},     // the last value may end the file
      {"P5 1 1 255#\x0A", 10},  // the byte after the largest is passed over whatever it is
  };
  // For example "P2 1 1 15" with 7 gives 7 * 255 / 15 = 119; with 20 it gives 340, which wraps to
  // 84; "P5 1 1 2" with byte 1 gives 127.5, rounded down to 127.
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.file);
    // The string stops at its first zero byte; none of the cases holds one, so text.size() covers
    // every byte of each file.
    const std::string text = c.file;
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(text.data(), text.size(), &image, &error)) << error;
    // The grey is copied into all three channels by multiplying with 0x010101, with the alpha
    // opaque.
    EXPECT_EQ(image.levels[0].At(0, 0), 0xFF000000u | c.grey * 0x010101u);
  }
}

TEST(ImageDecode, SixteenBitDdsPixelsWidenByBitReplication) {
  // 5:6:5 words: pure red, a mid green, a dark blue, white.
  const uint16_t words[4] = {0xF800, 0x0400, 0x0008, 0xFFFF};
  Bytes data;
  // Each 5:6:5 word is written low byte first; cycling through the four words puts the same four
  // pixels in every row.
  for (int i = 0; i < 16; ++i) {
    data.push_back(static_cast<uint8_t>(words[i % 4]));
    data.push_back(static_cast<uint8_t>(words[i % 4] >> 8));
  }
  const Bytes file = imagewrite::Dds(imagewrite::DdsR5G6B5(), 4, 4, 1, data);
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
  // 0x0400 is green 32 of 63 -> 0x82; 0x0008 is blue 8 of 31 -> 0x42.
  EXPECT_EQ(image.levels[0].At(0, 0), 0xFFFF0000u);
  // Green 32 is widened by bit replication, (32 << 2) | (32 >> 4) = 128 | 2 = 130 = 0x82; blue 8
  // gives (8 << 3) | (8 >> 2) = 64 | 2 = 66 = 0x42.
  EXPECT_EQ(image.levels[0].At(1, 0), 0xFF008200u);
  EXPECT_EQ(image.levels[0].At(2, 0), 0xFF000042u);
  EXPECT_EQ(image.levels[0].At(3, 0), 0xFFFFFFFFu);
}

// A single compressed 4 x 4 block and the 16 texels it must narrow to.
struct BlockCase {
  const char* name;
  const char* four_cc;
  Bytes block;
  std::vector<uint16_t> texels;  // 4 x 4, rows top-down
};

// One 4 x 4 block each; colour words: red 0xF800, blue 0x001F.
std::vector<BlockCase> BlockCases() {
  // Indices per row, two bits a pixel from the low bits: 0, 1, 2, 3 in every row.
  const Bytes colour_four = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
  const Bytes colour_three = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};  // first below second
  const std::vector<uint16_t> four_row = {0xFF00, 0xF00F, 0xFA05, 0xF50A};
  // Three-colour mode: blue, red, their midpoint, transparent black.
  const std::vector<uint16_t> three_row = {0xF00F, 0xFF00, 0xF707, 0x0000};
  // All four rows of the blocks use the same index byte, so one expected row is repeated four
  // times.
  auto rows = [](const std::vector<uint16_t>& row) {
    std::vector<uint16_t> out;
    for (int i = 0; i < 4; ++i) out.insert(out.end(), row.begin(), row.end());
    return out;
  };

  Bytes dxt3 = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};      // alpha 0 .. 15 in pixel order
  dxt3.insert(dxt3.end(), colour_three.begin(), colour_three.end());  // read with four colours anyway
  std::vector<uint16_t> dxt3_texels;
  const std::vector<uint16_t> dxt3_colours = {0x00F, 0xF00, 0x50A, 0xA05};
  // Pixel i has alpha i in the top four bits, and i % 4 is its column, which picks its colour.
  for (uint16_t i = 0; i < 16; ++i) dxt3_texels.push_back(static_cast<uint16_t>(i << 12 | dxt3_colours[i % 4]));

  // Alpha 255 and 0 with all eight indices in the first row, then index 0.
  Bytes dxt5 = {0xFF, 0x00, 0x88, 0xC6, 0xFA, 0x00, 0x00, 0x00};
  dxt5.insert(dxt5.end(), colour_four.begin(), colour_four.end());
  // With the first alpha 255 above the second 0, the six indices between are interpolated; for
  // example 255 * 6 / 7 = 218, whose top four bits are 0xD.
  const uint16_t alphas[8] = {0xF, 0x0, 0xD, 0xB, 0x9, 0x6, 0x4, 0x2};  // 255, 0, 218, 182, 145, 109, 72, 36
  const std::vector<uint16_t> dxt5_colours = {0xF00, 0x00F, 0xA05, 0x50A};
  std::vector<uint16_t> dxt5_texels;
  // Only the first eight pixels take the eight alpha indices; the rest use index 0, alpha 255,
  // which narrows to 0xF.
  for (uint16_t i = 0; i < 16; ++i) {
    dxt5_texels.push_back(static_cast<uint16_t>((i < 8 ? alphas[i] : 0xF) << 12 | dxt5_colours[i % 4]));
  }

  return {
      {"DXT1, four colours", "DXT1", colour_four, rows(four_row)},
      {"DXT1, three colours and transparent", "DXT1", colour_three, rows(three_row)},
      {"DXT3, explicit alpha", "DXT3", dxt3, dxt3_texels},
      {"DXT5, interpolated alpha", "DXT5", dxt5, dxt5_texels},
  };
}

TEST(ImageDecode, DxtBlocksDecodeToTheirColoursAndAlpha) {
  for (const BlockCase& c : BlockCases()) {
    SCOPED_TRACE(c.name);
    // The four code characters are packed first character lowest, the little-endian value the DDS
    // header stores.
    char code[5] = {c.four_cc[0], c.four_cc[1], c.four_cc[2], c.four_cc[3], '\0'};
    const uint32_t four_cc = static_cast<uint32_t>(code[0]) | static_cast<uint32_t>(code[1]) << 8 |
                             static_cast<uint32_t>(code[2]) << 16 | static_cast<uint32_t>(code[3]) << 24;
    const Bytes file = imagewrite::Dds(imagewrite::DdsFourCc(four_cc), 4, 4, 1, c.block);
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
    // The file declares one level, so the decoder must return exactly one.
    ASSERT_EQ(image.levels.size(), 1u);
    EXPECT_EQ(Narrow(image.levels[0].argb), c.texels);
  }
}

// A 2 x 1 image still stores a whole 4 x 4 block; only its first two pixels, indices 0 and 1, red
// and blue, must come out.
TEST(ImageDecode, DxtImagesSmallerThanABlockKeepTheirTopLeftPixels) {
  const Bytes block = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
  const Bytes file = imagewrite::Dds(imagewrite::DdsFourCc(imagewrite::FourCc("DXT1")), 2, 1, 1, block);
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
  EXPECT_EQ(Narrow(image.levels[0].argb), (std::vector<uint16_t>{0xFF00, 0xF00F}));
}

// PNG bytes under a .jpg name, opened with the name in other letter case: the decoder must detect
// PNG from the content and read it exactly.
TEST(ImageDecode, TheFormatComesFromTheBytesNotTheName) {
  const imagewrite::Bitmap source = Quadrants(kTranslucent);
  WriteBytes("picture.jpg", imagewrite::Png(source));
  Image image;
  std::string error;
  ASSERT_TRUE(plat::gfxutil::DecodeImageFile("PICTURE.JPG", &image, &error)) << error;  // any letter case
  EXPECT_EQ(image.file_format, ImageFileFormat::kPng);
  EXPECT_EQ(image.levels[0].argb, source.argb);
}

// The error text must contain reason_part, not equal it.
struct BadCase {
  const char* name;
  Bytes bytes;
  const char* reason_part;
};

// Copies the characters as bytes, without a terminating zero.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Keeps the first keep bytes; keep must not exceed the size, or resize would pad with zeros
// instead of cutting.
Bytes Cut(Bytes bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// Writes value low byte first at offset at; bytes at to at + 3 must already exist.
Bytes WithU32(Bytes bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// Only the low 16 bits are written, low byte first: 65535 gives FF FF and 257 gives 01 01.
Bytes WithU16(Bytes bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
  return bytes;
}

std::vector<BadCase> BadCases() {
  const imagewrite::Bitmap big = Quadrants(kOpaque);
  imagewrite::Bitmap wide = imagewrite::Solid(64, 64, 0xFF808080);
  const Bytes png = imagewrite::Png(big);
  const Bytes jpeg = imagewrite::Jpeg(wide, 90);
  const Bytes bmp = imagewrite::Bmp(big, 24);
  const Bytes tga = imagewrite::Tga(big, 24, false);
  const Bytes tga_run_length = imagewrite::Tga(Quadrants(kTranslucent), 32, true);
  const Bytes tga_mapped = imagewrite::Tga(big, Layout(TgaKind::kColourMapped, 24));
  const Bytes tga_grey = imagewrite::Tga(Quadrants(kGrey), Layout(TgaKind::kGreyscale, 8));
  // Standard TGA header offsets: colour map length, bits per pixel, image descriptor.
  constexpr size_t kTgaMapLength = 5, kTgaDepth = 16, kTgaDescriptor = 17;
  const Bytes dds = imagewrite::DdsArgb(big);
  // A fixed seed, so the noise and any failure it shows are the same on every run.
  std::mt19937 random(7);
  Bytes noise(4096);
  // Each 32-bit draw is cut to its low byte.
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  return {
      {"empty", {}, "no image data"},
      {"random bytes", noise, "not an image"},
      {"PNG cut inside its pixels", Cut(png, png.size() - 20), "PNG"},
      {"PNG cut inside its header", Cut(png, 20), "PNG"},
      {"JPEG cut in half", Cut(jpeg, jpeg.size() / 2), "JPEG"},
      {"JPEG of only its start marker", Cut(jpeg, 3), "JPEG"},
      {"BMP cut inside its pixels", Cut(bmp, bmp.size() - 10), "too short"},
      {"BMP cut inside its header", Cut(bmp, 20), "header"},
      {"BMP claiming a huge width", WithU32(bmp, 18, 100000), "largest texture"},
      {"TGA cut inside its pixels", Cut(tga, tga.size() - 1), "too short"},
      {"TGA claiming 65535 x 65535", WithU16(WithU16(tga, 12, 65535), 14, 65535), "largest texture"},
      {"TGA with its run-length packets cut short", Cut(tga_run_length, tga_run_length.size() - 1), "too short"},
      {"TGA with rows stored right to left", WithByte(tga, kTgaDescriptor, 0x10), "right to left"},
      {"TGA of 16-bit colour indices", WithByte(tga_mapped, kTgaDepth, 16), "colour indices of 16 bits"},
      {"TGA with a colour map of 257 entries", WithU16(tga_mapped, kTgaMapLength, 257), "more than 256 entries"},
      {"TGA of 16-bit greyscale", WithByte(tga_grey, kTgaDepth, 16), "greyscale of 16 bits"},
      {"PPM cut inside its pixels", Cut(imagewrite::Ppm(big), 30), "too short"},
      {"PPM without a size", Bytes{'P', '6', '\n', '#'}, "header"},
      {"PPM with numbers run into other text", Text("P6 8x8 255\n"), "header"},
      {"PGM of 16-bit values", imagewrite::Pnm(big, PnmFormat('5', 65535)), "more than 8 bits"},
      {"PGM ASCII with a value that is no number", Text("P2 2 1 255\n7 x\n"), "not a number"},
      {"PGM whose largest value is 0", Text("P5 1 1 0\n\x01"), "largest value is 0"},
      {"DDS cut inside its pixels", Cut(dds, dds.size() - 1), "too short"},
      {"DDS cut inside its header", Cut(dds, 100), "header"},
      {"DDS claiming 8192 x 8192", WithU32(WithU32(dds, 12, 8192), 16, 8192), "largest texture"},
      {"DDS of an unknown compression",
       imagewrite::Dds(imagewrite::DdsFourCc(imagewrite::FourCc("ATI2")), 4, 4, 1, Bytes(16)), "ATI2"},
      {"DDS with a zero width", WithU32(dds, 16, 0), "no pixels"},
  };
}

// A refused file must also leave image.levels empty, so no partly decoded level is left behind.
TEST(ImageDecode, DamagedFilesAreRefusedWithAReason) {
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.name);
    Image image;
    std::string error;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), &image, &error));
    EXPECT_NE(error.find(c.reason_part), std::string::npos) << error;
    EXPECT_TRUE(image.levels.empty());
  }
}

TEST(ImageDecode, EveryCutOfAFileIsRefusedOrReadWithinIt) {
  // Each cut is handed over as exactly its own bytes, so a read past the end
  // is caught by the address sanitizer build.
  const imagewrite::Bitmap source = Quadrants(kTranslucent);
  for (const FormatCase& c : kFormats) {
    SCOPED_TRACE(c.name);
    const Bytes file = c.make(source);
    // keep stops one short of the size, so the whole file is never passed; every length from 0
    // upwards is tried.
    for (size_t keep = 0; keep < file.size(); ++keep) {
      std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep));
      Image image;
      std::string error;
      // A cut that still decodes must keep the full 8-pixel width; one that fails must say why.
      if (DecodeImage(cut.data(), cut.size(), &image, &error)) {
        EXPECT_EQ(image.Width(), 8u) << "cut at " << keep;
      } else {
        EXPECT_FALSE(error.empty()) << "cut at " << keep;
      }
    }
  }
}

}  // namespace
