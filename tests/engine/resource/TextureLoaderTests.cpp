// Textures made from images: the size and chain, each lower level averaged
// from the one above, the levels a DDS file brings, the filters, and
// surfaces loaded from files.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "ResourceTestSupport.h"
#include "platform/gfx/driver.h"
#include "platform/gfxutil/texture_loader.h"

namespace {

using imagewrite::Bytes;
namespace gfxutil = plat::gfxutil;
namespace filter = plat::gfxutil::filter;

uint32_t Red(uint32_t value) { return 0xFF000000u | value << 16; }

class TextureLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    driver_ = plat::gfx::CreateDriver(plat::gfx::Backend::kRecording, &error);
    ASSERT_NE(driver_, nullptr) << error;
    device_ = driver_->CreateDevice(plat::gfx::DeviceParams{}, &error);
    ASSERT_NE(device_, nullptr) << error;
  }

  std::unique_ptr<plat::gfx::Texture> Load(const Bytes& file, const gfxutil::TextureLoadOptions& options = {}) {
    std::string error;
    auto texture = gfxutil::CreateTextureFromFileInMemory(*device_, file.data(), file.size(), options, &error);
    EXPECT_NE(texture, nullptr) << error;
    return texture;
  }

  std::unique_ptr<plat::gfx::Driver> driver_;
  std::unique_ptr<plat::gfx::Device> device_;
};

TEST_F(TextureLoader, MakesTheImageSizeWithAFullChainOfAveragedLevels) {
  // Red values per pixel; each 2 x 2 block averages to a different value.
  const imagewrite::Bitmap image = MakeBitmap({
      {Red(0x00), Red(0x40), Red(0x80), Red(0x80)},
      {Red(0x80), Red(0xC0), Red(0x80), Red(0x80)},
      {Red(0xFF), Red(0xFF), Red(0x10), Red(0x30)},
      {Red(0xFF), Red(0xFF), Red(0x50), Red(0x70)},
  });
  auto texture = Load(imagewrite::Png(image));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetFormat(), plat::gfx::Format::kA4R4G4B4);
  ASSERT_EQ(texture->LevelCount(), 3u);
  EXPECT_EQ(Texels(*texture, 0), Narrow(image.argb));
  // Means 0x60, 0x80, 0xFF, 0x40; then the mean of those, 0x88 (rounded from 0x87.c).
  EXPECT_EQ(Texels(*texture, 1), (std::vector<uint16_t>{0xF600, 0xF800, 0xFF00, 0xF400}));
  EXPECT_EQ(Texels(*texture, 2), (std::vector<uint16_t>{0xF800}));
}

TEST_F(TextureLoader, ChainsOfOddSizesWeighPartlyCoveredPixels) {
  // 5 x 1 -> 2 x 1: each new pixel covers two and a half old ones.
  const imagewrite::Bitmap image = MakeBitmap({{Red(0x00), Red(0x50), Red(0xA0), Red(0xF0), Red(0xFF)}});
  auto texture = Load(imagewrite::Png(image));
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->LevelCount(), 3u);
  ASSERT_EQ(texture->Level(1)->Width(), 2u);
  // (0x00 + 0x50 + 0xA0 / 2) / 2.5 = 0x40; (0xA0 / 2 + 0xF0 + 0xFF) / 2.5 = 0xE6.
  EXPECT_EQ(Texels(*texture, 1), (std::vector<uint16_t>{0xF400, 0xFE00}));
  EXPECT_EQ(texture->Level(1)->ArgbAt(0, 0), 0xFF440000u);  // stored 4-bit, widened back
}

TEST_F(TextureLoader, UsesTheLevelsADdsFileBringsAndMakesTheRest) {
  // Level 0 red, level 1 green, level 2 missing: made from the green level.
  Bytes data;
  auto put = [&](uint32_t argb, int count) {
    for (int i = 0; i < count; ++i) {
      for (int b = 0; b < 4; ++b) data.push_back(static_cast<uint8_t>(argb >> (8 * b)));
    }
  };
  put(0xFFFF0000, 16);
  put(0xFF00FF00, 4);
  auto texture = Load(imagewrite::Dds(imagewrite::DdsA8R8G8B8(), 4, 4, 2, data));
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->LevelCount(), 3u);
  EXPECT_EQ(Texels(*texture, 0), std::vector<uint16_t>(16, 0xFF00));
  EXPECT_EQ(Texels(*texture, 1), std::vector<uint16_t>(4, 0xF0F0));
  EXPECT_EQ(Texels(*texture, 2), std::vector<uint16_t>(1, 0xF0F0));
}

TEST_F(TextureLoader, AGivenSizeScalesTheImageAndIgnoresTheFileLevels) {
  gfxutil::TextureLoadOptions options;
  options.width = 2;
  options.height = 2;
  options.levels = 1;
  const imagewrite::Bitmap image = MakeBitmap({
      {Red(0x10), Red(0x30), Red(0xF0), Red(0xF0)},
      {Red(0x30), Red(0x50), Red(0xF0), Red(0xF0)},
      {Red(0x00), Red(0x00), Red(0x80), Red(0x80)},
      {Red(0x00), Red(0x00), Red(0x80), Red(0x80)},
  });
  auto texture = Load(imagewrite::Bmp(image), options);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->LevelCount(), 1u);
  EXPECT_EQ(Texels(*texture), (std::vector<uint16_t>{0xF300, 0xFF00, 0xF000, 0xF800}));
}

TEST(Resample, FiltersByTheirNumbers) {
  const imagewrite::Bitmap image = MakeBitmap({{Red(0x10), Red(0x20), Red(0x30), Red(0x40)}});
  struct Case {
    const char* name;
    uint32_t filter;
    uint32_t width;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"none: the top-left part, then transparent black",
       filter::kNone,
       6,
       {Red(0x10), Red(0x20), Red(0x30), Red(0x40), 0, 0}},
      {"point: the pixel under each centre", filter::kPoint, 2, {Red(0x20), Red(0x40)}},
      {"box: the mean of what each covers", filter::kBox, 2, {Red(0x18), Red(0x38)}},
      {"triangle with mirroring: the same", filter::kTriangle | filter::kMirror, 2, {Red(0x18), Red(0x38)}},
      {"the library default is triangle", 0xFFFFFFFF, 1, {Red(0x28)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gfxutil::Bitmap out;
    ASSERT_TRUE(gfxutil::ResampleBitmap(image, c.width, 1, c.filter, &out));
    EXPECT_EQ(out.argb, c.expected);
  }
  gfxutil::Bitmap untouched;
  EXPECT_FALSE(gfxutil::ResampleBitmap(image, 2, 1, 9, &untouched));
  EXPECT_FALSE(gfxutil::ResampleBitmap(image, 0, 1, filter::kBox, &untouched));
  EXPECT_TRUE(untouched.argb.empty());
}

// Halvings (a mip chain's steps) give each channel the mean of the pixels a
// destination pixel covers, rounded half up, on either axis or both, over
// rows of any length; other sizes still average areas, and a buffer reused
// from a larger picture keeps nothing of it.
TEST(Resample, HalvingsAverageExactly) {
  std::mt19937 random(7);
  struct Case {
    uint32_t from_width, from_height, width, height;
  } cases[] = {{12, 6, 6, 3}, {12, 6, 12, 3}, {12, 6, 6, 6}, {12, 6, 3, 3},
               {38, 4, 19, 2}, {6, 2, 3, 1}, {2, 2, 1, 1}};
  gfxutil::Bitmap out;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from_width) + " x " + std::to_string(c.from_height) + " to " +
                 std::to_string(c.width) + " x " + std::to_string(c.height));
    gfxutil::Bitmap image;
    image.width = c.from_width;
    image.height = c.from_height;
    for (uint32_t i = 0; i < image.width * image.height; ++i) image.argb.push_back(static_cast<uint32_t>(random()));
    ASSERT_TRUE(gfxutil::ResampleBitmap(image, 48, 24, filter::kBox, &out));  // a larger buffer to reuse
    ASSERT_TRUE(gfxutil::ResampleBitmap(image, c.width, c.height, filter::kTriangle, &out));
    ASSERT_EQ(out.width, c.width);
    ASSERT_EQ(out.height, c.height);
    ASSERT_EQ(out.argb.size(), size_t{c.width} * c.height);
    const uint32_t fx = image.width / c.width, fy = image.height / c.height;
    for (uint32_t y = 0; y < c.height; ++y) {
      for (uint32_t x = 0; x < c.width; ++x) {
        uint32_t expected = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          double sum = 0;
          for (uint32_t dy = 0; dy < fy; ++dy) {
            for (uint32_t dx = 0; dx < fx; ++dx) sum += (image.At(x * fx + dx, y * fy + dy) >> shift) & 0xFF;
          }
          expected |= static_cast<uint32_t>(std::floor(sum / (fx * fy) + 0.5)) << shift;
        }
        ASSERT_EQ(out.At(x, y), expected) << x << "," << y;
      }
    }
  }
}

// Rows of any length keep each channel's top four bits of every pixel, the
// last ones of a row included.
TEST_F(TextureLoader, EveryPixelOfLongRowsKeepsItsTopBits) {
  std::mt19937 random(11);
  gfxutil::TextureLoadOptions options;
  options.levels = 1;
  for (uint32_t width : {8u, 13u, 35u}) {
    SCOPED_TRACE(width);
    imagewrite::Bitmap image = imagewrite::Solid(width, 3, 0);
    for (uint32_t& pixel : image.argb) pixel = static_cast<uint32_t>(random());
    auto texture = Load(imagewrite::Png(image), options);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Texels(*texture), Narrow(image.argb));
  }
}

TEST(SurfaceLoad, ScalesTheImageIntoTheAreaAndLeavesTheRest) {
  auto surface = plat::gfx::Surface::Create(8, 8, plat::gfx::Format::kA4R4G4B4);
  surface->Fill(0xFF000000);
  const imagewrite::Bitmap image = MakeBitmap({
      {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00},
      {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00},
      {0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF},
      {0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF},
  });
  const Bytes file = imagewrite::Tga(image, 32, true);
  const plat::gfx::Rect dest{2, 2, 4, 4};
  std::string error;
  ASSERT_TRUE(gfxutil::LoadSurfaceFromFileInMemory(*surface, &dest, file.data(), file.size(), nullptr,
                                                   filter::kTriangle, &error))
      << error;
  EXPECT_EQ(surface->ArgbAt(2, 2), 0xFFFF0000u);
  EXPECT_EQ(surface->ArgbAt(3, 2), 0xFF00FF00u);
  EXPECT_EQ(surface->ArgbAt(2, 3), 0xFF0000FFu);
  EXPECT_EQ(surface->ArgbAt(3, 3), 0xFFFFFFFFu);
  EXPECT_EQ(surface->ArgbAt(1, 2), 0xFF000000u);
  EXPECT_EQ(surface->ArgbAt(4, 4), 0xFF000000u);

  // A source area: the white quadrant alone, over the whole surface.
  const plat::gfx::Rect white{2, 2, 4, 4};
  ASSERT_TRUE(
      gfxutil::LoadSurfaceFromFileInMemory(*surface, nullptr, file.data(), file.size(), &white, filter::kPoint, &error))
      << error;
  EXPECT_EQ(surface->ArgbAt(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(surface->ArgbAt(7, 7), 0xFFFFFFFFu);

  // Areas outside their images change nothing.
  surface->Fill(0xFF000000);
  const plat::gfx::Rect outside_surface{6, 6, 10, 10};
  const plat::gfx::Rect outside_image{2, 2, 5, 4};
  EXPECT_FALSE(gfxutil::LoadSurfaceFromFileInMemory(*surface, &outside_surface, file.data(), file.size(), nullptr,
                                                    filter::kPoint, &error));
  EXPECT_FALSE(gfxutil::LoadSurfaceFromFileInMemory(*surface, nullptr, file.data(), file.size(), &outside_image,
                                                    filter::kPoint, &error));
  EXPECT_EQ(surface->ArgbAt(7, 7), 0xFF000000u);
}

}  // namespace
