// The OpenGL device beyond single pictures: copies to the back buffer,
// vertex buffers, indexed draws, the viewport, presenting, the drawing
// thread hand-over, adapter facts and refusals.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "gl_test_support.h"
#include "platform/app/window_overlay.h"
#include "win/native.h"

namespace gfx_test {
namespace {

using namespace plat::gfx;

// One frame on a black back buffer, drawn by `draw`.
template <class Draw>
void DrawOnBlack(Device& device, Draw&& draw) {
  ASSERT_TRUE(device.BeginScene());
  ASSERT_TRUE(device.Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
  draw();
  ASSERT_TRUE(device.EndScene());
}

// A vertex buffer of five corners: 0 blue at the top left of clip space,
// 1-4 red, the corners of its right half.
std::unique_ptr<VertexBuffer> FiveCornerBuffer(Device* device) {
  const ColorVertex vertices[5] = {{-1, 1, 0.5f, 0xFF0000FF, 0, 0}, {0, 1, 0.5f, 0xFFFF0000, 0, 0},
                                   {1, 1, 0.5f, 0xFFFF0000, 0, 0},  {0, -1, 0.5f, 0xFFFF0000, 0, 0},
                                   {1, -1, 0.5f, 0xFFFF0000, 0, 0}};
  auto buffer = device->CreateVertexBuffer(sizeof vertices, fvf::kPositionColorTex);
  uint8_t* bytes = nullptr;
  if (buffer == nullptr || !buffer->Lock(0, 0, &bytes)) return nullptr;
  std::memcpy(bytes, vertices, sizeof vertices);
  return buffer->Unlock() ? std::move(buffer) : nullptr;
}

// Draws over the five corners, culling off, a frame on black at a time.
class FiveCornerTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    EngineDefaults();
    device_->SetRenderState(RenderState::kCullMode, cull::kNone);
    corners_ = FiveCornerBuffer(device_.get());
    ASSERT_NE(corners_, nullptr);
    device_->SetStreamSource(corners_.get(), sizeof(ColorVertex));
    device_->SetVertexFormat(fvf::kPositionColorTex);
  }
  void TearDown() override {
    corners_.reset();  // before the device it came from
    GlDeviceTest::TearDown();
  }
  template <class Draw>
  void Frame(Draw&& draw) {
    DrawOnBlack(*device_, draw);
    Read();
  }

  std::unique_ptr<VertexBuffer> corners_;
};

TEST_F(GlDeviceTest, CopyToBackBufferIsARawCopyAtThePoint) {
  EngineDefaults();
  // States that would change a drawn picture must not touch a copy.
  device_->SetRenderState(RenderState::kAlphaTestEnable, 1);
  device_->SetRenderState(RenderState::kAlphaFunc, cmp::kNever);
  device_->SetRenderState(RenderState::kFogEnable, 1);
  device_->SetRenderState(RenderState::kFogTableMode, fog::kLinear);
  auto image = device_->CreateImageSurface(20, 10, Format::kR5G6B5);
  ASSERT_NE(image, nullptr);
  image->Fill(0xFFFF0000);
  for (uint32_t x = 0; x < 20; ++x) image->SetArgbAt(x, 0, 0xFF00FF00);  // top row green
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0));
  const Rect part{5, 0, 15, 6};
  ASSERT_TRUE(device_->CopyToBackBuffer(*image, &part, Point{30, 40}));
  ASSERT_TRUE(device_->EndScene());
  Read();
  Snapshot("copy_to_back_buffer");
  EXPECT_TRUE(Near(At(30, 40), kGreen, 0));
  EXPECT_TRUE(Near(At(39, 40), kGreen, 0));
  EXPECT_TRUE(Near(At(30, 41), kRed, 0));
  EXPECT_TRUE(Near(At(39, 45), kRed, 0));
  EXPECT_TRUE(Near(At(40, 41), kBlue, 0));
  EXPECT_TRUE(Near(At(30, 46), kBlue, 0));
  EXPECT_TRUE(Near(At(29, 41), kBlue, 0));
  EXPECT_TRUE(Near(At(30, 39), kBlue, 0));

  // The classic rules: same format as the back buffer, inside both.
  auto wide = device_->CreateImageSurface(20, 10, Format::kA8R8G8B8);
  EXPECT_FALSE(device_->CopyToBackBuffer(*wide, nullptr, Point{0, 0}));
  EXPECT_FALSE(device_->CopyToBackBuffer(*image, nullptr, Point{80, 0}));
  EXPECT_FALSE(device_->CopyToBackBuffer(*image, nullptr, Point{-1, 0}));
  const Rect outside{15, 0, 25, 5};
  EXPECT_FALSE(device_->CopyToBackBuffer(*image, &outside, Point{0, 0}));
}

TEST_F(GlDeviceTest, VertexBufferDrawsFromItsStartVertex) {
  EngineDefaults();
  device_->SetRenderState(RenderState::kCullMode, cull::kNone);
  // Two triangles covering the left and the right half of clip space.
  const ColorVertex vertices[6] = {
      {-1, 1, 0.5f, 0xFFFF0000, 0, 0}, {0, 1, 0.5f, 0xFFFF0000, 0, 0}, {-1, -1, 0.5f, 0xFFFF0000, 0, 0},
      {0, 1, 0.5f, 0xFF00FF00, 0, 0},  {1, 1, 0.5f, 0xFF00FF00, 0, 0}, {0, -1, 0.5f, 0xFF00FF00, 0, 0}};
  auto buffer = device_->CreateVertexBuffer(sizeof vertices, fvf::kPositionColorTex);
  ASSERT_NE(buffer, nullptr);
  uint8_t* bytes = nullptr;
  ASSERT_TRUE(buffer->Lock(0, 0, &bytes));
  std::memcpy(bytes, vertices, sizeof vertices);
  device_->SetStreamSource(buffer.get(), sizeof(ColorVertex));
  device_->SetVertexFormat(fvf::kPositionColorTex);
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
  EXPECT_FALSE(device_->DrawPrimitive(PrimitiveType::kTriangleList, 3, 1)) << "locked buffers are not drawn";
  ASSERT_TRUE(buffer->Unlock());
  ASSERT_TRUE(device_->DrawPrimitive(PrimitiveType::kTriangleList, 3, 1));
  EXPECT_FALSE(device_->DrawPrimitive(PrimitiveType::kTriangleList, 4, 1)) << "past the end";
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(10, 5), kBlack)) << "the first triangle was not asked for";
  EXPECT_TRUE(Near(At(52, 5), kGreen));
}

TEST_F(GlDeviceTest, AVertexBufferFilledAgainDrawsWhatItNowHolds) {
  EngineDefaults();
  device_->SetRenderState(RenderState::kCullMode, cull::kNone);
  // One triangle over the whole of clip space.
  ColorVertex vertices[3] = {
      {-1, 1, 0.5f, 0xFFFF0000, 0, 0}, {3, 1, 0.5f, 0xFFFF0000, 0, 0}, {-1, -3, 0.5f, 0xFFFF0000, 0, 0}};
  auto buffer = device_->CreateVertexBuffer(sizeof vertices, fvf::kPositionColorTex);
  ASSERT_NE(buffer, nullptr);
  auto fill = [&](uint32_t color) {
    for (ColorVertex& v : vertices) v.color = color;
    uint8_t* bytes = nullptr;
    ASSERT_TRUE(buffer->Lock(0, 0, &bytes));
    std::memcpy(bytes, vertices, sizeof vertices);
    ASSERT_TRUE(buffer->Unlock());
  };
  auto draw = [&] {
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
    device_->SetStreamSource(buffer.get(), sizeof(ColorVertex));
    device_->SetVertexFormat(fvf::kPositionColorTex);
    ASSERT_TRUE(device_->DrawPrimitive(PrimitiveType::kTriangleList, 0, 1));
    ASSERT_TRUE(device_->EndScene());
    Read();
  };
  fill(0xFFFF0000);
  draw();
  EXPECT_TRUE(Near(At(40, 30), kRed));
  draw();
  EXPECT_TRUE(Near(At(40, 30), kRed)) << "drawn again unchanged";
  fill(0xFF0000FF);
  draw();
  EXPECT_TRUE(Near(At(40, 30), kBlue)) << "the device's copy of the buffer is stale";
  // A buffer made where a destroyed one stood is not taken for it.
  buffer.reset();
  buffer = device_->CreateVertexBuffer(sizeof vertices, fvf::kPositionColorTex);
  ASSERT_NE(buffer, nullptr);
  fill(0xFF00FF00);
  draw();
  EXPECT_TRUE(Near(At(40, 30), kGreen));
}

TEST_F(GlDeviceTest, IndexedDrawUsesTheIndices) {
  EngineDefaults();
  const ScreenVertex corners[4] = {{10, 10, 0.5f, 1, 0xFFFF0000, 0, 0},
                                   {50, 10, 0.5f, 1, 0xFFFF0000, 0, 0},
                                   {10, 50, 0.5f, 1, 0xFFFF0000, 0, 0},
                                   {50, 50, 0.5f, 1, 0xFFFF0000, 0, 0}};
  const uint16_t indices16[6] = {0, 1, 2, 1, 3, 2};
  const uint32_t indices32[3] = {0, 1, 2};
  device_->SetVertexFormat(fvf::kScreenColorTex);
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
  ASSERT_TRUE(device_->DrawIndexedPrimitiveUP(PrimitiveType::kTriangleList, 0, 4, 2, indices16, Format::kIndex16,
                                              corners, sizeof(ScreenVertex)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(45, 45), kRed));
  EXPECT_TRUE(Near(At(15, 15), kRed));

  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
  ASSERT_TRUE(device_->DrawIndexedPrimitiveUP(PrimitiveType::kTriangleList, 0, 3, 1, indices32, Format::kIndex32,
                                              corners, sizeof(ScreenVertex)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(15, 15), kRed));
  EXPECT_TRUE(Near(At(45, 45), kBlack));
}

TEST_F(FiveCornerTest, AnIndexedDrawFromABufferReadsTheIndexedVertices) {
  // Vertex 0 (blue) is never indexed; 1-4 are the corners of the right half
  // of clip space, two of them shared by both triangles.
  const uint16_t quad[6] = {1, 2, 3, 2, 4, 3};
  const uint32_t top[3] = {1, 2, 4};
  const uint16_t past[3] = {1, 2, 5};
  Frame([&] {
    ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 4, 2, quad, Format::kIndex16));
  });
  Snapshot("indexed_from_buffer");
  EXPECT_TRUE(Near(At(24, 32), kBlack)) << "vertex 0 was not indexed";
  EXPECT_TRUE(Near(At(50, 2), kRed));
  EXPECT_TRUE(Near(At(72, 32), kRed));
  EXPECT_TRUE(Near(At(94, 62), kRed)) << "the second triangle shares vertices 2 and 3";

  Frame([&] {
    ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 4, 1, top, Format::kIndex32));
  });
  EXPECT_TRUE(Near(At(92, 16), kRed));
  EXPECT_TRUE(Near(At(52, 60), kBlack)) << "only the indexed triangle is drawn";

  Frame([&] {
    EXPECT_FALSE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 5, 1, past, Format::kIndex16))
        << "vertex 5 lies past the buffer";
    EXPECT_FALSE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 4, 1, past, Format::kIndex16))
        << "vertex 5 lies outside the declared range";
  });
  EXPECT_TRUE(Near(At(72, 32), kBlack));
}

TEST_F(FiveCornerTest, AnIndexBufferDrawsItsIndicesAndTheirChanges) {
  // Vertex 0 (blue) covers the left half with 1 and 3 when indexed; 1-4 are
  // the corners of the right half.
  // The quad starts at index 3; the first triangle is never drawn from here.
  const uint16_t narrow_indices[9] = {0, 1, 3, 1, 2, 3, 2, 4, 3};
  auto narrow = device_->CreateIndexBuffer(sizeof narrow_indices, Format::kIndex16);
  const uint32_t wide_indices[3] = {1, 2, 4};
  auto wide = device_->CreateIndexBuffer(sizeof wide_indices, Format::kIndex32);
  ASSERT_NE(narrow, nullptr);
  ASSERT_NE(wide, nullptr);
  const auto fill = [&](IndexBuffer& indices, const void* from, size_t size) {
    uint8_t* bytes = nullptr;
    ASSERT_TRUE(indices.Lock(0, 0, &bytes));
    std::memcpy(bytes, from, size);
    ASSERT_TRUE(indices.Unlock());
  };
  fill(*narrow, narrow_indices, sizeof narrow_indices);
  fill(*wide, wide_indices, sizeof wide_indices);
  Frame([&] {
    device_->SetIndices(narrow.get());
    ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 4, 3, 2));
  });
  Snapshot("index_buffer_quad", true);
  EXPECT_TRUE(Near(At(24, 32), kBlack)) << "the triangle before the start index was drawn";
  EXPECT_TRUE(Near(At(50, 2), kRed));
  EXPECT_TRUE(Near(At(72, 32), kRed));
  EXPECT_TRUE(Near(At(94, 62), kRed));

  // Two buffers in turn in one frame, each its own indices.
  Frame([&] {
    device_->SetIndices(wide.get());
    ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 4, 0, 1));
    device_->SetIndices(narrow.get());
    ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 4, 0, 1));
  });
  Snapshot("index_buffer_two_buffers", true);
  EXPECT_TRUE(Near(At(92, 16), kRed));
  EXPECT_TRUE(Near(At(52, 60), kBlack)) << "only the top right triangle of the quad";
  EXPECT_GT(At(20, 8) & 0xFFu, 100u) << "the first triangle of the 16-bit buffer, blue at vertex 0";

  // Changed after a draw, the buffer is drawn as it is now: the other half of the quad.
  const uint32_t bottom[3] = {1, 4, 3};
  fill(*wide, bottom, sizeof bottom);
  Frame([&] {
    device_->SetIndices(wide.get());
    ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 4, 0, 1));
  });
  Snapshot("index_buffer_changed", true);
  EXPECT_TRUE(Near(At(92, 16), kBlack)) << "the indices drawn before the change";
  EXPECT_TRUE(Near(At(52, 60), kRed));

  // Refused draws leave the frame as cleared.
  Frame([&] {
    device_->SetIndices(narrow.get());
    EXPECT_FALSE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 4, 0, 1)) << "index 0 below the range";
    EXPECT_FALSE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 5, 7, 1)) << "past the buffer's end";
    device_->SetIndices(nullptr);
    EXPECT_FALSE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 5, 0, 1)) << "no index buffer";
  });
  EXPECT_TRUE(Near(At(72, 32), kBlack));
  EXPECT_TRUE(Near(At(24, 32), kBlack));
}

TEST_F(GlDeviceTest, ClearFillsTheViewportOnly) {
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF000000, 1.0f, 0));
  Viewport vp;
  vp.x = 10;
  vp.y = 20;
  vp.width = 30;
  vp.height = 10;
  ASSERT_TRUE(device_->SetViewport(vp));
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF00FF00, 1.0f, 0));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(10, 20), kGreen, 0));
  EXPECT_TRUE(Near(At(39, 29), kGreen, 0));
  EXPECT_TRUE(Near(At(9, 20), kBlack, 0));
  EXPECT_TRUE(Near(At(40, 29), kBlack, 0));
  EXPECT_TRUE(Near(At(10, 19), kBlack, 0));
  EXPECT_TRUE(Near(At(10, 30), kBlack, 0));
}

TEST_F(GlDeviceTest, ReadBackBufferRowsRunTopDown) {
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0));
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, static_cast<float>(kWidth), 1, 0xFFFF0000)));
  ASSERT_TRUE(device_->EndScene());
  std::vector<uint32_t> area;
  const Rect top_left{0, 0, 2, 2};
  ASSERT_TRUE(device_->ReadBackBuffer(&area, &top_left));
  ASSERT_EQ(area.size(), 4u);
  EXPECT_EQ(area[0], 0xFFFF0000u);
  EXPECT_EQ(area[1], 0xFFFF0000u);
  EXPECT_EQ(area[2], 0xFF0000FFu);
  const Rect outside{90, 60, 100, 64};
  EXPECT_FALSE(device_->ReadBackBuffer(&area, &outside));
}

TEST_F(GlDeviceTest, PresentShowsTheFrameAndKeepsDrawing) {
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget | clear::kZBuffer, frame == 2 ? 0xFF00FF00 : 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(device_->EndScene());
    ASSERT_TRUE(device_->Present());
  }
  // A window of another size: the back buffer keeps its own.
  plat::win::MoveWindow(window_, plat::win::Rect{0, 0, 300, 200});
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFFFF0000, 1.0f, 0));
  ASSERT_TRUE(device_->EndScene());
  ASSERT_TRUE(device_->Present());
  Read();
  EXPECT_EQ(frame_.size(), static_cast<size_t>(kWidth) * kHeight);
}

// What the window shows: its own framebuffer, read through the device's
// context after a present, as top-down ARGB rows of the window's size.
std::vector<uint32_t> ReadWindow(Device& device, int width, int height) {
  using BindFramebuffer = void(APIENTRY*)(GLenum, GLuint);
  using ReadPixels = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
  using GetInteger = void(APIENTRY*)(GLenum, GLint*);
  std::vector<uint32_t> bottom_up(static_cast<size_t>(width) * height);
  if (!device.BeginScene()) return {};
  const auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
  const auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
  const auto get = reinterpret_cast<GetInteger>(SDL_GL_GetProcAddress("glGetIntegerv"));
  GLint device_reads = 0;
  get(GL_READ_FRAMEBUFFER_BINDING, &device_reads);
  bind(GL_READ_FRAMEBUFFER, 0);
  read(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottom_up.data());
  bind(GL_READ_FRAMEBUFFER, static_cast<GLuint>(device_reads));
  device.EndScene();
  std::vector<uint32_t> rows(bottom_up.size());
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottom_up.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width, width,
                rows.begin() + static_cast<ptrdiff_t>(y) * width);
  }
  return rows;
}

// A back buffer picture with a colour of its own at each pixel (the column
// in red and green, the row in blue and green), so that a window pixel
// showing any other pixel of it shows.
bool CopyPixelsOfTheirOwn(Device& device, uint32_t width, uint32_t height) {
  auto image = device.CreateImageSurface(width, height, device.BackBufferFormat());
  if (image == nullptr) return false;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t red = (x % 32) * 8;
      const uint32_t green = (x / 32) * 32 + (y / 32) * 128;
      const uint32_t blue = (y % 32) * 8;
      image->SetArgbAt(x, y, 0xFF000000u | red << 16 | green << 8 | blue);
    }
  }
  return device.CopyToBackBuffer(*image, nullptr, Point{0, 0});
}

// The back buffer pixel under the centre of window pixel `pixel` of
// `size`, scaled from `source_size`, and whether that centre lies exactly on
// the edge after the pixel before.
struct UnderCentre {
  int pixel;
  bool on_edge;
};
UnderCentre PixelUnderCentre(int pixel, int size, int source_size) {
  const int64_t scaled = (2 * int64_t{pixel} + 1) * source_size;
  return {static_cast<int>(scaled / (2 * int64_t{size})), scaled % (2 * int64_t{size}) == 0};
}

TEST_F(GlDeviceTest, TheWindowShowsTheBackBufferTopRowOnTop) {
  // The window at the back buffer's size, stretched, shrunk, and with a
  // menu strip the picture leaves free at its top: each window pixel shows
  // the back buffer's pixel under its centre scaled to the picture, the one
  // after the edge where the centre lies on one. A window this far below
  // the back buffer's size gets the driver's own stretch, whose pick on an
  // edge is its own rounding's.
  struct Case {
    const char* name;
    int width, height, inset;
    bool driver_picks_on_edges;
  };
  const Case cases[] = {{"present_same_size", 96, 64, 0, false},
                        {"present_stretched", 192, 128, 0, false},
                        {"present_under_strip", 96, 72, 8, false},
                        {"present_stretched_unevenly", 101, 70, 0, false},
                        {"present_widened", 120, 64, 0, false},
                        {"present_shrunk", 80, 56, 0, false},
                        {"present_uneven_under_strip", 101, 78, 8, false},
                        {"present_shrunk_to_a_third", 32, 22, 0, true}};
  for (const Case& c : cases) {
    // A window of the case's size from the start: an offscreen window's
    // surface keeps the size it was made with.
    device_.reset();
    plat::win::DestroyWindow(window_);
    plat::win::WindowDesc desc;
    desc.title = c.name;
    desc.rect = plat::win::Rect{0, 0, c.width, c.height};
    window_ = plat::win::CreateWindow(desc);
    ASSERT_NE(window_, nullptr);
    DeviceParams params;
    params.window = window_;
    params.width = kWidth;
    params.height = kHeight;
    std::string error;
    device_ = driver_->CreateDevice(params, &error);
    ASSERT_NE(device_, nullptr) << error;
    plat::app::SetWindowOverlay(window_, [&c] {
      plat::app::WindowOverlay overlay;
      overlay.top_inset = c.inset;
      overlay.client_height = c.height;
      return overlay;
    });
    // Red at the top left, green at the bottom right.
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(CopyPixelsOfTheirOwn(*device_, kWidth, kHeight));
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 12, 6, 0xFFFF0000)));
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(kWidth - 12, kHeight - 6, kWidth, kHeight, 0xFF00FF00)));
    ASSERT_TRUE(device_->EndScene());
    Read();
    ASSERT_TRUE(device_->Present());
    const std::vector<uint32_t> shown = ReadWindow(*device_, c.width, c.height);
    plat::app::SetWindowOverlay(window_, nullptr);
    ASSERT_EQ(shown.size(), static_cast<size_t>(c.width) * c.height) << c.name;
    ASSERT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, std::string(c.name) + ".png", c.width, c.height,
                                           shown));
    const int picture_height = c.height - c.inset;
    int wrong = 0;
    for (int y = c.inset; y < c.height; ++y) {
      const UnderCentre row = PixelUnderCentre(y - c.inset, picture_height, kHeight);
      for (int x = 0; x < c.width; ++x) {
        const UnderCentre column = PixelUnderCentre(x, c.width, kWidth);
        const uint32_t got = shown[static_cast<size_t>(y) * c.width + x];
        const auto shows = [&](int back_x, int back_y) { return Near(got, ToRgb(At(back_x, back_y)), 0); };
        bool right = shows(column.pixel, row.pixel);
        const int column_choices = c.driver_picks_on_edges && column.on_edge ? 2 : 1;
        const int row_choices = c.driver_picks_on_edges && row.on_edge ? 2 : 1;
        for (int before_x = 0; before_x < column_choices && !right; ++before_x) {
          for (int before_y = 0; before_y < row_choices && !right; ++before_y) {
            right = shows(column.pixel - before_x, row.pixel - before_y);
          }
        }
        if (!right && wrong++ == 0) {
          ADD_FAILURE() << c.name << ": window pixel " << x << "," << y << " is " << std::hex << got
                        << " where the back buffer has " << At(column.pixel, row.pixel);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST_F(GlDeviceTest, FullScreenThePictureFillsTheDesktopInItsAspectBetweenBlackBars) {
  // The offscreen driver's desktop is 1024 x 768; back buffers of its aspect,
  // wider, taller, of its size and larger. Each desktop pixel in the picture's
  // rectangle shows the back buffer's pixel under its centre, the rest is black.
  struct Case {
    const char* name;
    uint32_t width, height;
    plat::win::Rect shown;
  };
  const Case cases[] = {{"full_screen_same_aspect", 128, 96, {0, 0, 1024, 768}},
                        {"full_screen_wider_picture", 96, 64, {0, 42, 1024, 725}},
                        {"full_screen_taller_picture", 64, 96, {256, 0, 768, 768}},
                        {"full_screen_desktop_size", 1024, 768, {0, 0, 1024, 768}},
                        // Shrunk this far, the driver's own stretch.
                        {"full_screen_shrunk_wider_picture", 2000, 1000, {0, 128, 1024, 640}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device_.reset();
    plat::win::DestroyWindow(window_);
    plat::win::WindowDesc desc;
    desc.title = c.name;
    desc.rect = plat::win::Rect{0, 0, 200, 150};
    window_ = plat::win::CreateWindow(desc);
    ASSERT_NE(window_, nullptr);
    DeviceParams params;
    params.window = window_;
    params.width = c.width;
    params.height = c.height;
    params.windowed = false;
    std::string error;
    device_ = driver_->CreateDevice(params, &error);
    ASSERT_NE(device_, nullptr) << error;
    int desktop_w = 0, desktop_h = 0;
    SDL_GetWindowSize(plat::win::GetNativeWindow(window_), &desktop_w, &desktop_h);
    ASSERT_EQ(desktop_w, 1024);
    ASSERT_EQ(desktop_h, 768);
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(CopyPixelsOfTheirOwn(*device_, c.width, c.height));
    ASSERT_TRUE(device_->EndScene());
    std::vector<uint32_t> back;
    ASSERT_TRUE(device_->ReadBackBuffer(&back));
    ASSERT_TRUE(device_->Present());
    const std::vector<uint32_t> shown = ReadWindow(*device_, desktop_w, desktop_h);
    ASSERT_EQ(shown.size(), static_cast<size_t>(desktop_w) * desktop_h);
    ASSERT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, std::string(c.name) + ".png", desktop_w, desktop_h,
                                           shown));
    int wrong = 0;
    for (int y = 0; y < desktop_h; ++y) {
      for (int x = 0; x < desktop_w; ++x) {
        const uint32_t got = shown[static_cast<size_t>(y) * desktop_w + x];
        Rgb want = kBlack;
        if (c.shown.Contains(plat::win::Point{x, y})) {
          const int back_x = PixelUnderCentre(x - c.shown.left, c.shown.Width(), static_cast<int>(c.width)).pixel;
          const int back_y = PixelUnderCentre(y - c.shown.top, c.shown.Height(), static_cast<int>(c.height)).pixel;
          want = ToRgb(back[static_cast<size_t>(back_y) * c.width + back_x]);
        }
        if (!Near(got, want, 0) && wrong++ == 0) {
          ADD_FAILURE() << c.name << ": desktop pixel " << x << "," << y << " is " << std::hex << got;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
    EXPECT_EQ(plat::win::GetScreenRect(),
              (plat::win::Rect{0, 0, static_cast<int32_t>(c.width), static_cast<int32_t>(c.height)}));
  }
  device_.reset();
  EXPECT_EQ(plat::win::GetScreenRect(), (plat::win::Rect{0, 0, 1024, 768})) << "the device's end gives the screen back";
}

TEST_F(GlDeviceTest, DestinationAlphaIsOpaqueUnlessTheBackBufferHasAlpha) {
  // Green drawn with the blend (destination alpha, zero) over a frame
  // cleared with alpha 0 and over a draw that wrote alpha 0 shows green
  // where the back buffer has no alpha, and black where it keeps the zero.
  struct Case {
    Format format;
    Rgb expected;
  };
  const Case cases[] = {{Format::kR5G6B5, kGreen}, {Format::kX1R5G5B5, kGreen}, {Format::kA1R5G5B5, kBlack}};
  for (const Case& c : cases) {
    device_.reset();
    DeviceParams params;
    params.window = window_;
    params.width = kWidth;
    params.height = kHeight;
    params.back_buffer_format = c.format;
    std::string error;
    device_ = driver_->CreateDevice(params, &error);
    ASSERT_NE(device_, nullptr) << error;
    EngineDefaults();
    device_->SetRenderState(RenderState::kZEnable, 0);
    device_->SetRenderState(RenderState::kAlphaTestEnable, 0);
    device_->SetRenderState(RenderState::kAlphaBlendEnable, 1);
    ASSERT_TRUE(device_->BeginScene());
    ASSERT_TRUE(device_->Clear(clear::kTarget, 0x000000FF, 1.0f, 0));
    device_->SetRenderState(RenderState::kSrcBlend, blend::kOne);
    device_->SetRenderState(RenderState::kDestBlend, blend::kZero);
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(48, 0, 96, 64, 0x00FF00FF)));
    device_->SetRenderState(RenderState::kSrcBlend, blend::kDestAlpha);
    device_->SetRenderState(RenderState::kDestBlend, blend::kZero);
    ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 16, 96, 48, 0xFF00FF00)));
    ASSERT_TRUE(device_->EndScene());
    Read();
    const std::string format = std::to_string(static_cast<int>(c.format));
    EXPECT_TRUE(Near(At(24, 32), c.expected)) << "over the clear, format " << format << ": " << std::hex << At(24, 32);
    EXPECT_TRUE(Near(At(72, 32), c.expected)) << "over the draw, format " << format << ": " << std::hex << At(72, 32);
    if (c.format != Format::kA1R5G5B5) {
      EXPECT_EQ(At(24, 4) >> 24, 0xFFu) << "read back, format " << format;
    }
  }
}

TEST_F(GlDeviceTest, SceneRules) {
  EXPECT_FALSE(device_->EndScene()) << "no scene begun";
  ASSERT_TRUE(device_->BeginScene());
  EXPECT_FALSE(device_->BeginScene()) << "scenes do not nest";
  ASSERT_TRUE(device_->EndScene());
  // Outside a scene a call takes the context for itself.
  EXPECT_TRUE(device_->Clear(clear::kTarget, 0xFF00FF00, 1.0f, 0));
  Read();
  EXPECT_TRUE(Near(At(0, 0), kGreen, 0));
}

TEST_F(GlDeviceTest, ASecondThreadDrawsWhileTheFirstWaits) {
  // The loading screen: a drawing thread frames pictures on the same device
  // while the first thread does other work, then hands it back.
  EngineDefaults();
  std::atomic<int> frames{0};
  std::thread drawer([&] {
    for (int i = 0; i < 5; ++i) {
      if (!device_->BeginScene()) return;
      device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0);
      DrawQuad(MakeScreenQuad(0, 0, 10, 10, 0xFFFF0000));
      device_->EndScene();
      device_->Present();
      ++frames;
    }
  });
  drawer.join();
  EXPECT_EQ(frames.load(), 5);
  Read();
  EXPECT_TRUE(Near(At(5, 5), kRed));
  EXPECT_TRUE(Near(At(50, 50), kBlue));

  // Back on the first thread.
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF00FF00, 1.0f, 0));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(5, 5), kGreen));
}

TEST_F(GlDeviceTest, AThreadsSceneKeepsTheDeviceUntilItEnds) {
  std::atomic<bool> first_scene_ended{false};
  std::atomic<bool> second_began_after{false};
  ASSERT_TRUE(device_->BeginScene());
  std::thread second([&] {
    if (device_->BeginScene()) {
      second_began_after = first_scene_ended.load();
      device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0);
      device_->EndScene();
    }
  });
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFFFF0000, 1.0f, 0));
  first_scene_ended = true;
  ASSERT_TRUE(device_->EndScene());
  second.join();
  EXPECT_TRUE(second_began_after);
  Read();
  EXPECT_TRUE(Near(At(5, 5), kBlue));
}

TEST_F(GlDeviceTest, TexturesDestroyedOnAnotherThreadAreReleased) {
  EngineDefaults();
  auto texture = device_->CreateTexture(4, 4, 1, Format::kA4R4G4B4);
  texture->Level(0)->Fill(0xFFFF0000);
  ASSERT_TRUE(device_->BeginScene());
  device_->SetTexture(texture.get());
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 8, 8, 0xFFFFFFFF)));
  ASSERT_TRUE(device_->EndScene());
  std::thread([&] { texture.reset(); }).join();
  EXPECT_EQ(device_->GetTexture(), nullptr) << "a destroyed texture is no longer bound";
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(DrawQuad(MakeScreenQuad(0, 0, 8, 8, 0xFF00FF00)));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(4, 4), kGreen));
}

TEST_F(GlDeviceTest, ADrawingThreadPresentsWithTheOverlayItsOwnerMade) {
  // The loading screen presents while the UI thread builds and removes
  // windows: the window's overlay (a menu strip) is made on the UI thread
  // only, and the drawing thread presents with its last copy.
  const std::thread::id owner = std::this_thread::get_id();
  std::atomic<int> runs_elsewhere{0};
  plat::app::SetWindowOverlay(window_, [this, owner, &runs_elsewhere] {
    if (std::this_thread::get_id() != owner) ++runs_elsewhere;
    plat::app::WindowOverlay overlay;
    overlay.top_inset = 8;
    overlay.client_height = plat::win::GetClientRect(window_).Height();
    return overlay;
  });
  std::atomic<bool> drawing{true};
  std::atomic<int> presented{0};
  plat::app::WindowOverlay seen_there;
  std::thread drawer([&] {
    for (int i = 0; i < 8; ++i) {
      if (!device_->BeginScene()) break;
      device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0);
      device_->EndScene();
      if (device_->Present()) ++presented;
    }
    seen_there = plat::app::GetWindowOverlay(window_);
    drawing = false;
  });
  while (drawing.load()) {
    plat::win::WindowDesc child;
    child.parent = window_;
    child.style = plat::win::style::kChild;
    child.rect = plat::win::Rect{0, 0, 10, 10};
    plat::win::DestroyWindow(plat::win::CreateWindow(child));
  }
  drawer.join();
  plat::app::SetWindowOverlay(window_, nullptr);

  EXPECT_EQ(presented.load(), 8);
  EXPECT_EQ(runs_elsewhere.load(), 0) << "the overlay was made on the drawing thread";
  EXPECT_EQ(seen_there.top_inset, 8);
  EXPECT_EQ(seen_there.client_height, static_cast<int>(kHeight));
}

TEST_F(GlDeviceTest, AdapterReportsASixteenBitDesktopAndGlNames) {
  ASSERT_EQ(driver_->AdapterCount(), 1u);
  AdapterIdentifier id;
  ASSERT_TRUE(driver_->GetAdapterIdentifier(0, &id));
  EXPECT_FALSE(id.description.empty());
  EXPECT_NE(id.driver.find("OpenGL"), std::string::npos) << id.driver;
  EXPECT_EQ(id.driver_version_high >> 16, 6u);
  DisplayMode mode;
  ASSERT_TRUE(driver_->GetDisplayMode(0, &mode));
  EXPECT_EQ(mode.format, Format::kR5G6B5);
  EXPECT_GT(mode.width, 0u);
  DeviceCaps caps;
  ASSERT_TRUE(driver_->GetDeviceCaps(0, &caps));
  // A rasteriser on the processor claims no hardware device.
  EXPECT_EQ((caps.caps & caps_bit::kReadScanline) != 0, !IsSoftwareRenderer(id.description)) << id.description;
  EXPECT_GE(caps.max_texture_width, 256u);
  EXPECT_FALSE(driver_->GetAdapterIdentifier(1, &id));
  EXPECT_FALSE(driver_->GetDisplayMode(1, &mode));
}

// The adapter is described by a context of the driver's own, made when it is
// first asked about; a scene in progress on this thread keeps drawing.
TEST_F(GlDeviceTest, AskingAboutTheAdapterInsideASceneLeavesTheSceneDrawing) {
  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF0000FF, 1.0f, 0));
  AdapterIdentifier id;
  ASSERT_TRUE(driver_->GetAdapterIdentifier(0, &id));
  EXPECT_NE(id.driver.find("OpenGL"), std::string::npos) << id.driver;
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF00FF00, 1.0f, 0));
  ASSERT_TRUE(device_->EndScene());
  Read();
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), {0, 255, 0})) << std::hex << At(kWidth / 2, kHeight / 2);
}

TEST_F(GlDeviceTest, CreationRefusesWithAReason) {
  struct Case {
    const char* what;
    DeviceParams params;
  };
  DeviceParams base;
  base.window = window_;
  std::vector<Case> cases;
  cases.push_back({"adapter", base});
  cases.back().params.adapter = 1;
  cases.push_back({"format", base});
  cases.back().params.back_buffer_format = Format::kA8R8G8B8;
  cases.push_back({"size", base});
  cases.back().params.width = 0;
  cases.push_back({"window", base});
  cases.back().params.window = nullptr;
  plat::win::WindowDesc child_desc;
  child_desc.parent = window_;
  child_desc.style = plat::win::style::kChild;
  child_desc.rect = plat::win::Rect{0, 0, 10, 10};
  cases.push_back({"child window", base});
  cases.back().params.window = plat::win::CreateWindow(child_desc);
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(driver_->CreateDevice(c.params, &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// Mesa's threaded dispatch is asked for as the driver is made, unless the
// user already chose; each row runs in a fresh process of its own.
TEST(GlDriverTest, AsksForThreadedDispatchUnlessTheUserChose) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    const char* preset;  // null: not set
    const char* expected;
  };
  for (const Row& row : {Row{nullptr, "true"}, Row{"false", "false"}, Row{"true", "true"}}) {
    EXPECT_EXIT(
        {
          if (row.preset != nullptr) {
            ::setenv("mesa_glthread", row.preset, 1);
          } else {
            ::unsetenv("mesa_glthread");
          }
          CreateDriver(Backend::kOpenGl);  // null without video: asked all the same
          const char* value = std::getenv("mesa_glthread");
          std::exit(value != nullptr && std::string(value) == row.expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << (row.preset != nullptr ? row.preset : "unset");
  }
}

}  // namespace
}  // namespace gfx_test
