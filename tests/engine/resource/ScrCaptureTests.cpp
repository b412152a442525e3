// Screen captures: a known frame drawn on OpenGL (offscreen) saved as the
// 800 x 600 24-bit BMP, the numbering of the files, and a back buffer
// smaller than the capture.
#include <gtest/gtest.h>

#include <filesystem>

#include "Kernel.h"
#include "RcTex.h"
#include "ResourceTestSupport.h"
#include "ScrCapture.h"
#include "Sprite.h"
#include "SvrD3D.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"

namespace {

using imagewrite::Bytes;

// The 54 header bytes plus 800 x 600 pixels of 3 bytes: 54 + 1440000.
constexpr size_t kFileSize = 1440054;
constexpr uint32_t kBackground = 0xFF204060;

// A little-endian 32-bit field at the given offset.
uint32_t U32At(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

// The screen pixel (x, y) of a capture as 0xFFRRGGBB: rows stored bottom-up, blue first.
uint32_t PixelAt(const Bytes& bmp, uint32_t x, uint32_t y) {
  // A row is 800 x 3 = 2400 bytes, a multiple of 4, so there is no row padding. Screen y 0 is the
  // last stored row, e.g. (0, 599) is at offset 54.
  const size_t at = 54 + static_cast<size_t>(599 - y) * 2400 + 3 * x;
  return 0xFF000000u | static_cast<uint32_t>(bmp[at + 2]) << 16 | static_cast<uint32_t>(bmp[at + 1]) << 8 | bmp[at];
}

// Only the blue, green and red bytes are compared, each allowed to differ by the tolerance. Alpha
// is ignored.
bool Near(uint32_t got, uint32_t want, int tolerance = 8) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>(got >> shift & 0xFF), b = static_cast<int>(want >> shift & 0xFF);
    if (a - b > tolerance || b - a > tolerance) return false;
  }
  return true;
}

void ExpectCaptureHeaders(const Bytes& bmp) {
  // The size is asserted first so every field read stays inside the buffer. A failure ends this
  // helper, not the test.
  ASSERT_EQ(bmp.size(), kFileSize);
  struct Field {
    size_t offset;
    size_t size;
    uint32_t value;
    const char* name;
  } fields[] = {
      {0, 2, 0x4D42, "file type"},     {2, 4, 1440054, "file size"},  {6, 2, 0, "reserved"},
      {8, 2, 0, "reserved"},           {10, 4, 54, "pixel offset"},   {14, 4, 40, "header size"},
      {18, 4, 800, "width"},           {22, 4, 600, "height"},        {26, 2, 1, "planes"},
      {28, 2, 24, "bits a pixel"},     {30, 4, 0, "compression"},     {34, 4, 1440000, "image size"},
      {38, 4, 3780, "x resolution"},   {42, 4, 3780, "y resolution"}, {46, 4, 0, "colours used"},
      {50, 4, 0, "important colours"},
  };
  for (const Field& f : fields) {
    // Two-byte fields are read little-endian, like U32At.
    const uint32_t value = f.size == 2 ? (bmp[f.offset] | bmp[f.offset + 1] << 8) : U32At(bmp, f.offset);
    EXPECT_EQ(value, f.value) << f.name;
  }
}

class GlCaptureTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // The backend is chosen before Kernel::Init, which makes the device on it.
    plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
    ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, false));
    ASSERT_TRUE(Kernel::Init(&frame_));
    ASSERT_NE(SvrD3D::GetInst()->Get3DDev(), nullptr) << "no OpenGL device";
  }
  void TearDown() override {
    Kernel::Uninit();  // the device goes before its window
    frame_.Destroy();
    ResourceTest::TearDown();
  }
  plat::app::FrameWindow frame_;
};

TEST_F(GlCaptureTest, SavesTheFramePresentedLastAsABottomUpBmp) {
  // Four colour squares, shown over a rectangle of 200 x 100 at (100, 50).
  WriteBytes("Rc/Tex/quad.bmp", imagewrite::Bmp(MakeBitmap({{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFF00}})));
  RcTex tex;
  ASSERT_TRUE(tex.Load("/Rc/Tex/quad.bmp"));
  Sprite sprite;
  // The 2 x 2 texture covers 200 x 100 pixels, so each texel fills a 100 x 50 quarter whose centre
  // is a probe point.
  _SpriteDesc desc{&tex, 100.0f, 50.0f, 300.0f, 150.0f};
  ASSERT_TRUE(sprite.Create(&desc));

  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(kBackground);
  sprite.Render(0.0f);
  d3d->EndScene();
  d3d->Flip();

  // The directory is fresh, so the first free number is 0.
  ScrCapture().Save(Kernel::GetMainHWND());
  const Bytes bmp = ReadBytes("Capture0.bmp");
  ExpectCaptureHeaders(bmp);
  ASSERT_EQ(bmp.size(), kFileSize);
  struct Probe {
    uint32_t x, y, colour;
  } probes[] = {
      {0, 0, kBackground},     {799, 599, kBackground}, {10, 590, kBackground}, {150, 75, 0xFFFF0000},
      {250, 75, 0xFF00FF00},   {150, 125, 0xFF0000FF},  {250, 125, 0xFFFFFF00}, {99, 75, kBackground},
      {300, 125, kBackground}, {150, 150, kBackground},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Near(PixelAt(bmp, p.x, p.y), p.colour))
        << p.x << "," << p.y << ": " << std::hex << PixelAt(bmp, p.x, p.y) << " is not " << p.colour;
  }

  // A picture for a person to look at.
  imagewrite::Bitmap picture = imagewrite::Solid(800, 600, 0);
  // PixelAt undoes the bottom-up order, so the PNG is upright.
  for (uint32_t y = 0; y < 600; ++y) {
    for (uint32_t x = 0; x < 800; ++x) picture.argb[y * 800 + x] = PixelAt(bmp, x, y);
  }
  std::filesystem::create_directories(OSTRAVEL_SNAPSHOT_DIR);
  EXPECT_TRUE(imagewrite::WriteFile(std::string(OSTRAVEL_SNAPSHOT_DIR) + "/capture.png", imagewrite::Png(picture)));
}

class CaptureTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    Start();
  }
};

// Each save takes the lowest number with no file.
TEST_F(CaptureTest, TakesTheFirstFreeNumber) {
  ScrCapture capture;
  capture.Save(nullptr);
  capture.Save(nullptr);
  EXPECT_TRUE(std::filesystem::exists("Capture0.bmp"));
  EXPECT_TRUE(std::filesystem::exists("Capture1.bmp"));
  capture.Save(nullptr);
  EXPECT_TRUE(std::filesystem::exists("Capture2.bmp"));
  std::filesystem::remove("Capture0.bmp");
  WriteBytes("Capture1.bmp", Bytes{'k', 'e', 'e', 'p'});
  // After Capture0 is removed, this save fills 0. The existing Capture1 is left as it is, and no
  // Capture3 is made.
  capture.Save(nullptr);
  EXPECT_EQ(ReadBytes("Capture0.bmp").size(), kFileSize);
  EXPECT_EQ(ReadBytes("Capture1.bmp"), (Bytes{'k', 'e', 'e', 'p'}));  // never overwritten
  EXPECT_FALSE(std::filesystem::exists("Capture3.bmp"));
}

TEST_F(CaptureTest, ASmallerScreenStillGivesAFullSizeFileWhiteBeyondIt) {
  SvrD3D* d3d = SvrD3D::GetInst();
  // The back buffer is made 640 x 480, smaller than the 800 x 600 capture.
  ASSERT_TRUE(d3d->Init(nullptr, 640, 480, 16, true));
  d3d->Clear(0xFF00FF00);
  ScrCapture().Save(nullptr);
  const Bytes bmp = ReadBytes("Capture0.bmp");
  ExpectCaptureHeaders(bmp);
  ASSERT_EQ(bmp.size(), kFileSize);
  EXPECT_EQ(PixelAt(bmp, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(bmp, 639, 479), 0xFF00FF00u);
  // Pixels past the 640 x 480 screen, to the right or below, come out white.
  EXPECT_EQ(PixelAt(bmp, 640, 0), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(bmp, 0, 480), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(bmp, 799, 599), 0xFFFFFFFFu);
}

TEST_F(CaptureTest, WithoutADeviceTheCaptureIsWhite) {
  // With no device there is nothing to read, and the file is still full size.
  SvrD3D::GetInst()->Destroy();
  ScrCapture().Save(nullptr);
  const Bytes bmp = ReadBytes("Capture0.bmp");
  ASSERT_EQ(bmp.size(), kFileSize);
  EXPECT_EQ(PixelAt(bmp, 400, 300), 0xFFFFFFFFu);
}

}  // namespace
