// Pixel formats, vertex formats and primitive sizes.
#include <gtest/gtest.h>

#include "platform/gfx/format.h"
#include "platform/gfx/fvf.h"
#include "platform/gfx/types.h"

namespace gfx_test {
namespace {

using namespace plat::gfx;

// Each format writes argb_in and reads it back as argb_out. Formats without alpha read alpha as
// 0xFF. Narrower channels keep their top bits and repeat them into the low ones, so in kA4R4G4B4,
// 0x8F7E6D5C reads back as 0x88776655.
TEST(PixelFormatTest, PixelsConvertToAndFromArgb) {
  struct Case {
    Format format;
    uint32_t bytes;
    uint32_t argb_in;
    uint32_t argb_out;  // what reads back
  };
  // In kR5G6B5, green 0x80 keeps six bits (32), which read back as 32<<2 | 32>>4 = 0x82. kA1R5G5B5
  // keeps only alpha's top bit, so 0x7F gives 0 and 0x80 gives 0xFF.
  const Case cases[] = {
      {Format::kA8R8G8B8, 4, 0x12345678, 0x12345678},
      {Format::kX8R8G8B8, 4, 0x12345678, 0xFF345678},
      {Format::kR8G8B8, 3, 0x12345678, 0xFF345678},
      {Format::kA4R4G4B4, 2, 0x8F7E6D5C, 0x88776655},
      {Format::kR5G6B5, 2, 0x00FF8000, 0xFFFF8200},
      {Format::kX1R5G5B5, 2, 0x00FFFFFF, 0xFFFFFFFF},
      {Format::kA1R5G5B5, 2, 0x7FFF0000, 0x00FF0000},
      {Format::kA1R5G5B5, 2, 0x80000008, 0xFF000008},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BytesPerPixel(c.format), c.bytes);
    uint8_t pixel[4] = {};
    ArgbToPixel(c.format, c.argb_in, pixel);
    EXPECT_EQ(PixelToArgb(c.format, pixel), c.argb_out) << "format " << static_cast<uint32_t>(c.format);
  }
  // The exact 16-bit layouts.
  uint8_t pixel[2];
  ArgbToPixel(Format::kA4R4G4B4, 0xF0804020, pixel);
  // Bytes are little-endian: the top nibbles F, 8, 4 and 2 of 0xF0804020 pack from alpha down to
  // blue into 0xF842.
  EXPECT_EQ(pixel[0] | pixel[1] << 8, 0xF842);
  ArgbToPixel(Format::kR5G6B5, 0xFFFF0000, pixel);
  // Full red fills the top five bits: 31 << 11 = 0xF800.
  EXPECT_EQ(pixel[0] | pixel[1] << 8, 0xF800);
  // The depth format kD16 reports 0 bytes per pixel.
  EXPECT_EQ(BytesPerPixel(Format::kD16), 0u);
  EXPECT_TRUE(IsSixteenBitDisplayFormat(Format::kX1R5G5B5));
  EXPECT_FALSE(IsSixteenBitDisplayFormat(Format::kA4R4G4B4));
}

TEST(VertexFormatTest, LayoutsOfTheEngineFormats) {
  struct Case {
    uint32_t format;
    uint32_t stride;
    int normal, diffuse, texcoord;
    bool pretransformed;
  };
  // Each case gives the stride and the byte offsets of the parts, with -1 where a part is absent;
  // position sits at 0 in every case.
  const Case cases[] = {
      {0x102, 20, -1, -1, 12, false}, {0x112, 32, 12, -1, 24, false}, {0x042, 16, -1, 12, -1, false},
      {0x142, 24, -1, 12, 16, false}, {0x144, 28, -1, 16, 20, true},  {0x012, 24, 12, -1, -1, false},
  };
  for (const Case& c : cases) {
    VertexLayout layout;
    ASSERT_TRUE(DescribeVertexFormat(c.format, &layout)) << std::hex << c.format;
    EXPECT_EQ(layout.stride, c.stride) << std::hex << c.format;
    EXPECT_EQ(layout.position, 0);
    EXPECT_EQ(layout.normal, c.normal) << std::hex << c.format;
    EXPECT_EQ(layout.diffuse, c.diffuse) << std::hex << c.format;
    EXPECT_EQ(layout.texcoord, c.texcoord) << std::hex << c.format;
    EXPECT_EQ(layout.pretransformed, c.pretransformed);
  }
  // Each refused code must return false, even with a null layout.
  for (uint32_t refused : {0x000u, 0x001u, 0x006u, 0x114u, 0x140u, 0x202u, 0x082u}) {
    EXPECT_FALSE(DescribeVertexFormat(refused, nullptr)) << std::hex << refused;
  }
}

TEST(PrimitiveTest, VertexCounts) {
  struct Case {
    PrimitiveType type;
    uint32_t primitives;
    uint32_t vertices;
  };
  // A point list takes one vertex per primitive, a line list two and a triangle list three. A line
  // strip takes one more than the count, and a triangle strip or fan two more. Zero primitives and
  // an unknown type both give 0.
  const Case cases[] = {
      {PrimitiveType::kPointList, 5, 5},     {PrimitiveType::kLineList, 3, 6},
      {PrimitiveType::kLineStrip, 3, 4},     {PrimitiveType::kTriangleList, 2, 6},
      {PrimitiveType::kTriangleStrip, 2, 4}, {PrimitiveType::kTriangleFan, 8, 10},
      {PrimitiveType::kTriangleList, 0, 0},  {static_cast<PrimitiveType>(0), 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VertexCountOf(c.type, c.primitives), c.vertices);
}

// Points are row vectors translated by row 3, so Multiply(a, b) applies a first.
TEST(MatrixTest, ProductAppliesTheLeftOneFirst) {
  Matrix scale = Matrix::Identity();
  scale.m[0][0] = 2.0f;
  Matrix move = Matrix::Identity();
  move.m[3][0] = 5.0f;
  // (1, 0, 0): scaled to 2, then moved to 7.
  const Matrix both = Multiply(scale, move);
  EXPECT_EQ(both.m[0][0] + both.m[3][0], 7.0f);
  // In the other order the move comes first: (1 + 5) * 2 = 12, with m[0][0] at 2 and m[3][0] at
  // 10.
  const Matrix other = Multiply(move, scale);
  EXPECT_EQ(other.m[0][0] + other.m[3][0], 12.0f);
}

}  // namespace
}  // namespace gfx_test
