// The recording back end: exact call sequences, copies of drawn vertices,
// the classic defaults, refusals, scenes, staged adapters.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <functional>
#include <thread>

#include "platform/gfx/driver.h"
#include "platform/gfx/recording.h"
#include "vertices.h"

namespace gfx_test {
namespace {

using namespace plat::gfx;

// Fixture for every RecordingTest case: it builds an 800x600 device on the recording back end and
// keeps a pointer to that device's call log, so each test starts from a fresh device and an empty
// recording.
class RecordingTest : public ::testing::Test {
 protected:
  // Each ASSERT here ends SetUp at the first failure, and the error string from CreateDevice is
  // printed with the failure so a refused device shows its reason.
  void SetUp() override {
    driver_ = CreateDriver(Backend::kRecording);
    ASSERT_NE(driver_, nullptr);
    DeviceParams params;
    params.width = 800;
    params.height = 600;
    std::string error;
    device_ = driver_->CreateDevice(params, &error);
    ASSERT_NE(device_, nullptr) << error;
    // The log belongs to the device, so log_ is only usable while device_ is alive; tests that
    // reset device_ must not touch log_ afterwards.
    log_ = GetRecording(*device_);
    ASSERT_NE(log_, nullptr);
  }

  // Members are destroyed in reverse order of declaration, so device_ goes before the driver that
  // created it.
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<Device> device_;
  Recording* log_ = nullptr;
};

// Checks the state a new device reports before any Set call: render states, texture stage states,
// the viewport, the bound texture and the world matrix.
TEST_F(RecordingTest, StartsWithTheClassicDefaults) {
  struct RenderDefault {
    RenderState state;
    uint32_t value;
  };
  // Float-valued states such as fog end and density are compared as their bit patterns through
  // FloatBits, because GetRenderState returns a uint32_t.
  const RenderDefault render[] = {
      {RenderState::kZEnable, zbuffer::kTrue},     {RenderState::kZWriteEnable, 1},
      {RenderState::kFillMode, fill::kSolid},      {RenderState::kShadeMode, shade::kGouraud},
      {RenderState::kAlphaTestEnable, 0},          {RenderState::kAlphaBlendEnable, 0},
      {RenderState::kSrcBlend, blend::kOne},       {RenderState::kDestBlend, blend::kZero},
      {RenderState::kCullMode, cull::kCcw},        {RenderState::kZFunc, cmp::kLessEqual},
      {RenderState::kAlphaFunc, cmp::kAlways},     {RenderState::kAlphaRef, 0},
      {RenderState::kFogEnable, 0},                {RenderState::kFogTableMode, fog::kNone},
      {RenderState::kFogEnd, FloatBits(1.0f)},     {RenderState::kFogDensity, FloatBits(1.0f)},
      {RenderState::kLighting, 1},                 {RenderState::kTextureFactor, 0xFFFFFFFF},
  };
  // The state's numeric value goes into the failure message, so a wrong default names its state
  // even though the loop shares one EXPECT.
  for (const RenderDefault& d : render) {
    EXPECT_EQ(device_->GetRenderState(d.state), d.value) << "render state " << static_cast<uint32_t>(d.state);
  }
  struct StageDefault {
    StageState state;
    uint32_t value;
  };
  const StageDefault stage[] = {
      {StageState::kColorOp, texop::kModulate},     {StageState::kColorArg1, texarg::kTexture},
      {StageState::kColorArg2, texarg::kCurrent},   {StageState::kAlphaOp, texop::kSelectArg1},
      {StageState::kAlphaArg1, texarg::kTexture},   {StageState::kMagFilter, texfilter::kPoint},
      {StageState::kMinFilter, texfilter::kPoint},  {StageState::kMipFilter, texfilter::kNone},
      {StageState::kAddressU, texaddress::kWrap},   {StageState::kAddressV, texaddress::kWrap},
  };
  for (const StageDefault& d : stage) {
    EXPECT_EQ(device_->GetStageState(d.state), d.value) << "stage state " << static_cast<uint32_t>(d.state);
  }
  // The default viewport takes the size passed in DeviceParams in SetUp, 800 by 600.
  const Viewport vp = device_->GetViewport();
  EXPECT_EQ(vp.width, 800u);
  EXPECT_EQ(vp.height, 600u);
  EXPECT_EQ(device_->GetTexture(), nullptr);
  const Matrix world = device_->GetTransform(TransformKind::kWorld);
  const Matrix identity = Matrix::Identity();
  // memcmp compares all of the matrix's bytes, so the world transform must equal the identity
  // exactly and not only within rounding.
  EXPECT_EQ(std::memcmp(&world, &identity, sizeof world), 0);
}

// Records one complete frame and checks three things: the order of the calls, the arguments each
// call kept, and the draw's own copy of the device state and vertices.
TEST_F(RecordingTest, KeepsAFrameInOrderWithCopiesOfTheVertices) {
  auto texture = device_->CreateTexture(32, 32, 0, Format::kA4R4G4B4);
  ScreenQuad quad = MakeScreenQuad(272, 172, 528, 428, 0xFFFFFFFF);
  Matrix world = Matrix::Identity();
  // Writes 7 into one matrix element so the test can later find that value both in the transform
  // call and in the world matrix stored with the draw.
  world.m[3][0] = 7.0f;

  ASSERT_TRUE(device_->BeginScene());
  ASSERT_TRUE(device_->Clear(clear::kTarget | clear::kZBuffer, 0xFF000000, 1.0f, 0));
  ASSERT_TRUE(device_->SetTransform(TransformKind::kWorld, world));
  ASSERT_TRUE(device_->SetRenderState(RenderState::kAlphaBlendEnable, 1));
  ASSERT_TRUE(device_->SetVertexFormat(fvf::kScreenColorTex));
  ASSERT_TRUE(device_->SetTexture(texture.get()));
  // A triangle strip of 2 primitives reads 2 + 2 = 4 vertices, and the stride passed here is
  // sizeof(ScreenVertex), which the draw is expected to report as 28.
  ASSERT_TRUE(device_->DrawPrimitiveUP(PrimitiveType::kTriangleStrip, 2, quad.v, sizeof(ScreenVertex)));
  ASSERT_TRUE(device_->SetRenderState(RenderState::kAlphaBlendEnable, 0));
  ASSERT_TRUE(device_->EndScene());
  ASSERT_TRUE(device_->Present());
  quad.v[0].x = -1.0f;  // the recording has its own copy

  // Ten calls, one for each device call above; the two kRenderState entries are the blend being
  // switched on before the draw and off after it.
  const CallKind expected[] = {CallKind::kBeginScene,   CallKind::kClear,       CallKind::kTransform,
                               CallKind::kRenderState,  CallKind::kVertexFormat, CallKind::kTexture,
                               CallKind::kDraw,         CallKind::kRenderState, CallKind::kEndScene,
                               CallKind::kPresent};
  ASSERT_EQ(log_->Calls().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(log_->Calls()[i].kind, expected[i]) << "call " << i;
  }
  // For Clear, the entry's what field holds the flags and its value field holds the colour.
  EXPECT_EQ(log_->Calls()[1].what, clear::kTarget | clear::kZBuffer);
  EXPECT_EQ(log_->Calls()[1].value, 0xFF000000u);
  EXPECT_EQ(log_->Calls()[2].matrix.m[3][0], 7.0f);
  EXPECT_EQ(log_->Calls()[3].what, static_cast<uint32_t>(RenderState::kAlphaBlendEnable));
  EXPECT_EQ(log_->Calls()[5].object, texture.get());

  // at(0) throws rather than reading past the end if no draw was recorded.
  const RecordedDraw& draw = *log_->Draws().at(0);
  EXPECT_EQ(draw.type, PrimitiveType::kTriangleStrip);
  EXPECT_EQ(draw.primitive_count, 2u);
  EXPECT_EQ(draw.vertex_format, fvf::kScreenColorTex);
  EXPECT_EQ(draw.stride, 28u);
  // Four vertices, from the strip count traced at the draw call: 2 primitives + 2.
  EXPECT_EQ(draw.vertex_count, 4u);
  EXPECT_EQ(draw.texture, texture.get());
  // The draw keeps the render state as it was when the draw was made, so this is still 1 even
  // though blending was switched off again before EndScene.
  EXPECT_EQ(draw.State(RenderState::kAlphaBlendEnable), 1u);
  EXPECT_EQ(draw.world.m[3][0], 7.0f);
  EXPECT_TRUE(draw.in_scene);
  EXPECT_EQ(draw.Vertex<ScreenVertex>(0).x, 272.0f);
  EXPECT_EQ(draw.Vertex<ScreenVertex>(3).y, 428.0f);
  EXPECT_EQ(draw.Vertex<ScreenVertex>(3).u, 1.0f);
}

// Each case makes a draw that must return false and record no draw; only Draws() is checked,
// because the SetVertexFormat and SetStreamSource calls are free to appear in Calls().
TEST_F(RecordingTest, RefusedDrawsLeaveNoTrace) {
  const ColorVertex vertices[6] = {};
  const uint16_t bad_indices[3] = {0, 1, 9};
  // Holds 6 * 24 bytes but is never filled; the cases that use it only need its size, six vertices
  // at the 24-byte stride.
  auto buffer = device_->CreateVertexBuffer(sizeof vertices, fvf::kPositionColorTex);
  struct Case {
    const char* what;
    uint32_t format;
    std::function<bool(Device&)> draw;
  };
  // The cases run in order against one device, and "no stream" relies on coming before the first
  // case that binds `buffer` as the stream source.
  const Case cases[] = {
      {"unknown format", 0x001,
       [&](Device& d) { return d.DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, vertices, 24); }},
      {"lit screen vertices", fvf::kXyzRhw | fvf::kNormal,
       [&](Device& d) { return d.DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, vertices, 28); }},
      {"stride", fvf::kPositionColorTex,
       [&](Device& d) { return d.DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, vertices, 28); }},
      {"zero count", fvf::kPositionColorTex,
       [&](Device& d) { return d.DrawPrimitiveUP(PrimitiveType::kTriangleList, 0, vertices, 24); }},
      {"no vertices", fvf::kPositionColorTex,
       [&](Device& d) { return d.DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, nullptr, 24); }},
      {"primitive type", fvf::kPositionColorTex,
       [&](Device& d) { return d.DrawPrimitiveUP(static_cast<PrimitiveType>(7), 1, vertices, 24); }},
      {"index out of range", fvf::kPositionColorTex,
       [&](Device& d) {
         // Indices 0, 1 and 9 with a range starting at 0 of 6 vertices: index 9 lies past vertex
         // 5, so the draw must be refused.
         return d.DrawIndexedPrimitiveUP(PrimitiveType::kTriangleList, 0, 6, 1, bad_indices, Format::kIndex16,
                                         vertices, 24);
       }},
      {"index format", fvf::kPositionColorTex,
       [&](Device& d) {
         // Same indices as above but with a non-index format; the test expects a refusal for that
         // reason.
         return d.DrawIndexedPrimitiveUP(PrimitiveType::kTriangleList, 0, 6, 1, bad_indices, Format::kR5G6B5,
                                         vertices, 24);
       }},
      {"no stream", fvf::kPositionColorTex,
       [&](Device& d) { return d.DrawPrimitive(PrimitiveType::kTriangleList, 0, 1); }},
      {"past the buffer", fvf::kPositionColorTex,
       [&](Device& d) {
         d.SetStreamSource(buffer.get(), 24);
         // Starting at vertex 4, one triangle needs vertices 4, 5 and 6, but the buffer holds only
         // 0 to 5.
         return d.DrawPrimitive(PrimitiveType::kTriangleList, 4, 1);
       }},
      {"indexed past the buffer", fvf::kPositionColorTex,
       [&](Device& d) {
         d.SetStreamSource(buffer.get(), 24);
         const uint16_t past[3] = {0, 1, 6};
         // The range of 7 vertices starting at 0 and the index 6 both reach one vertex past the
         // six in the stream.
         return d.DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 7, 1, past, Format::kIndex16);
       }},
      {"indexed outside its range", fvf::kPositionColorTex,
       [&](Device& d) {
         d.SetStreamSource(buffer.get(), 24);
         // The stream is valid this time, but index 9 is outside the declared range of vertices 0
         // to 5.
         return d.DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 6, 1, bad_indices, Format::kIndex16);
       }},
      {"indexed without a stream", fvf::kPositionColorTex,
       [&](Device& d) {
         // Unbinding the stream explicitly, because the cases before this one left `buffer` bound.
         d.SetStreamSource(nullptr, 0);
         const uint16_t first[3] = {0, 1, 2};
         return d.DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 3, 1, first, Format::kIndex16);
       }},
  };
  // For each case the vertex format is set before the log is cleared, so only what the draw itself
  // records is left in the log.
  for (const Case& c : cases) {
    device_->SetVertexFormat(c.format);
    log_->Clear();
    EXPECT_FALSE(c.draw(*device_)) << c.what;
    EXPECT_TRUE(log_->Draws().empty()) << c.what;
  }
}

// A vertex buffer of six white vertices, vertex i at x = i.
std::unique_ptr<VertexBuffer> SixVertexBuffer(Device& device) {
  // Vertex i gets x = i, so a test can tell which buffer vertex a recorded vertex came from by
  // reading its x.
  ColorVertex vertices[6];
  for (int i = 0; i < 6; ++i) vertices[i] = ColorVertex{static_cast<float>(i), 0, 0, 0xFFFFFFFF, 0, 0};
  auto buffer = device.CreateVertexBuffer(sizeof vertices, fvf::kPositionColorTex);
  uint8_t* bytes = nullptr;
  // The helper writes all six vertices after Lock(0, 0, ...), so it relies on a zero length
  // locking the whole buffer; any failure makes it return nullptr, which the callers ASSERT
  // against.
  if (buffer == nullptr || !buffer->Lock(0, 0, &bytes)) return nullptr;
  std::memcpy(bytes, vertices, sizeof vertices);
  // The buffer is returned only if Unlock also succeeds.
  return buffer->Unlock() ? std::move(buffer) : nullptr;
}

// Draws from a bound vertex buffer and from client memory, and checks that each recorded draw
// copied exactly the vertices it could read.
TEST_F(RecordingTest, DrawsFromBuffersAndIndicesCopyWhatTheyRead) {
  auto buffer = SixVertexBuffer(*device_);
  ASSERT_NE(buffer, nullptr);
  device_->SetVertexFormat(fvf::kPositionColorTex);
  device_->SetStreamSource(buffer.get(), sizeof(ColorVertex));
  // Start vertex 3 with one triangle, so the copy holds buffer vertices 3, 4 and 5 and its first
  // vertex has x = 3.
  ASSERT_TRUE(device_->DrawPrimitive(PrimitiveType::kTriangleList, 3, 1));
  const uint16_t indices[6] = {2, 3, 4, 4, 3, 5};
  // The same six vertices from client memory.
  ASSERT_TRUE(device_->DrawIndexedPrimitiveUP(PrimitiveType::kTriangleList, 2, 4, 2, indices, Format::kIndex16,
                                              buffer->Data(), sizeof(ColorVertex)));
  const auto draws = log_->Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(draws[0]->from_buffer);
  EXPECT_EQ(draws[0]->vertex_count, 3u);
  // The copy starts at the draw's start vertex, not at buffer vertex 0.
  EXPECT_EQ(draws[0]->Vertex<ColorVertex>(0).x, 3.0f);
  // No BeginScene was called in this test, and the draw is still recorded, with in_scene false.
  EXPECT_FALSE(draws[0]->in_scene);
  EXPECT_TRUE(draws[1]->indexed);
  EXPECT_EQ(draws[1]->indices, (std::vector<uint32_t>{2, 3, 4, 4, 3, 5}));
  // With a minimum index of 2 and a count of 4, the range reaches vertex 2 + 4 = 6, so vertices 0
  // to 5 are copied and indices keep their meaning in the copy.
  EXPECT_EQ(draws[1]->vertex_count, 6u);
  EXPECT_EQ(draws[1]->Vertex<ColorVertex>(5).x, 5.0f);

  // Indexed from the stream: the buffer's vertices as far as the range reaches.
  log_->Clear();
  const uint32_t from_stream[3] = {4, 1, 2};
  // Minimum 1 and count 4 cover vertices 1 to 4, and indices 4, 1 and 2 lie inside; the 32-bit
  // index format is read correctly.
  ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 4, 1, from_stream, Format::kIndex32));
  const auto indexed = log_->Draws();
  ASSERT_EQ(indexed.size(), 1u);
  EXPECT_TRUE(indexed[0]->from_buffer);
  EXPECT_TRUE(indexed[0]->indexed);
  EXPECT_EQ(indexed[0]->indices, (std::vector<uint32_t>{4, 1, 2}));
  // Five vertices, 0 up to 1 + 4, so index 4 still finds its vertex in the copy.
  EXPECT_EQ(indexed[0]->vertex_count, 5u);
  EXPECT_EQ(indexed[0]->Vertex<ColorVertex>(4).x, 4.0f);
}

// Fills a fresh index buffer of `format` with `indices`.
template <typename Index>
std::unique_ptr<IndexBuffer> MakeIndexBuffer(Device& device, Format format, std::initializer_list<Index> indices) {
  // The length in bytes is the index count times sizeof(Index), so the Index type must match
  // `format` for the buffer to be whole.
  auto buffer = device.CreateIndexBuffer(static_cast<uint32_t>(indices.size() * sizeof(Index)), format);
  uint8_t* bytes = nullptr;
  if (buffer == nullptr || !buffer->Lock(0, 0, &bytes)) return nullptr;
  // std::data on the initializer_list gives a pointer to its contiguous elements, which are copied
  // byte for byte.
  std::memcpy(bytes, std::data(indices), indices.size() * sizeof(Index));
  // The result of Unlock is ignored here; the buffer is returned either way.
  buffer->Unlock();
  return buffer;
}

// CreateIndexBuffer must refuse a length that is zero, that is not a multiple of the index size,
// that is too large, or that comes with a non-index format.
TEST_F(RecordingTest, IndexBuffersAreMadeOnlyWhole) {
  struct Case {
    const char* what;
    uint32_t length;
    Format format;
    bool made;
  };
  // "half an index": 6 bytes at 4 bytes per 32-bit index would be one and a half indices.
  // "oversized": 4 bytes beyond kMaxLength.
  const Case cases[] = {
      {"16-bit", 6, Format::kIndex16, true},
      {"32-bit", 12, Format::kIndex32, true},
      {"empty", 0, Format::kIndex16, false},
      {"half an index", 6, Format::kIndex32, false},
      {"not an index format", 6, Format::kR5G6B5, false},
      {"oversized", IndexBuffer::kMaxLength + 4, Format::kIndex32, false},
  };
  for (const Case& c : cases) {
    auto buffer = device_->CreateIndexBuffer(c.length, c.format);
    EXPECT_EQ(buffer != nullptr, c.made) << c.what;
    if (buffer != nullptr) {
      // For the accepted cases: 6 / 2 = 3 indices and 12 / 4 = 3 indices.
      EXPECT_EQ(buffer->IndexCount(), c.length / buffer->IndexSize()) << c.what;
    }
  }
}

// Draws through bound index buffers and checks that the start index picks where reading begins,
// and that the indices are read at draw time.
TEST_F(RecordingTest, IndexBufferDrawsReadFromTheirStartIndex) {
  auto buffer = SixVertexBuffer(*device_);
  ASSERT_NE(buffer, nullptr);
  // Index 0 before the start lies outside the draw's range, which only the
  // indices drawn have to respect.
  auto narrow = MakeIndexBuffer<uint16_t>(*device_, Format::kIndex16, {0, 0, 2, 3, 4, 4, 3, 5});
  // This buffer's first index, 5, is changed to 4 further down to show the change reaching later
  // draws.
  auto wide = MakeIndexBuffer<uint32_t>(*device_, Format::kIndex32, {5, 1, 2});
  ASSERT_NE(narrow, nullptr);
  ASSERT_NE(wide, nullptr);
  // Smallest and Largest cover every index in the buffer, including the two leading zeros that no
  // draw uses.
  EXPECT_EQ(narrow->Smallest(), 0u);
  EXPECT_EQ(narrow->Largest(), 5u);
  device_->SetVertexFormat(fvf::kPositionColorTex);
  device_->SetStreamSource(buffer.get(), sizeof(ColorVertex));
  ASSERT_TRUE(device_->SetIndices(narrow.get()));
  EXPECT_EQ(log_->Calls().back().kind, CallKind::kIndices);
  EXPECT_EQ(log_->Calls().back().object, narrow.get());
  // Start index 2 with 2 triangles reads six indices, 2 3 4 4 3 5, all inside the range of minimum
  // 2 and count 4.
  ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 2, 4, 2, 2));
  device_->SetIndices(wide.get());
  // Minimum 1 and count 5 allow vertices 1 to 5, so index 5 is accepted.
  ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 5, 0, 1));
  const auto draws = log_->Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(draws[0]->from_index_buffer);
  EXPECT_TRUE(draws[0]->from_buffer);
  EXPECT_EQ(draws[0]->indices, (std::vector<uint32_t>{2, 3, 4, 4, 3, 5}));
  EXPECT_EQ(draws[0]->vertex_count, 6u);
  // The vertex is looked up by the recorded index, which shows the copy is laid out by vertex
  // number: index 5 finds x = 5.
  EXPECT_EQ(draws[0]->Vertex<ColorVertex>(draws[0]->indices[5]).x, 5.0f);
  EXPECT_EQ(draws[1]->indices, (std::vector<uint32_t>{5, 1, 2}));

  // Drawn after a change, the draw reads the indices as they are now.
  uint8_t* bytes = nullptr;
  // Locks only the first four bytes, which is exactly the first 32-bit index.
  ASSERT_TRUE(wide->Lock(0, 4, &bytes));
  const uint32_t four = 4;
  std::memcpy(bytes, &four, sizeof four);
  ASSERT_TRUE(wide->Unlock());
  // Largest is worked out again after Unlock, taking in the new first index.
  EXPECT_EQ(wide->Largest(), 4u);
  log_->Clear();
  // With a range of 1 to 4, the old index 5 would be refused, so acceptance here shows the draw
  // reads the changed value.
  ASSERT_TRUE(device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 4, 0, 1));
  ASSERT_EQ(log_->Draws().size(), 1u);
  EXPECT_EQ(log_->Draws()[0]->indices, (std::vector<uint32_t>{4, 1, 2}));
}

// Every case must fail against an otherwise sound setup: six indices 0 to 5 over a six-vertex
// stream.
TEST_F(RecordingTest, RefusedIndexBufferDrawsLeaveNoTrace) {
  const ColorVertex vertices[6] = {};
  auto buffer = device_->CreateVertexBuffer(sizeof vertices, fvf::kPositionColorTex);
  // Six indices, so a start index plus three indices per triangle must stay at or below 6.
  auto indices = MakeIndexBuffer<uint16_t>(*device_, Format::kIndex16, {0, 1, 2, 3, 4, 5});
  // Index 6 addresses a seventh vertex that a six-vertex stream does not have.
  auto past = MakeIndexBuffer<uint16_t>(*device_, Format::kIndex16, {0, 1, 6});
  ASSERT_NE(indices, nullptr);
  ASSERT_NE(past, nullptr);
  struct Case {
    const char* what;
    std::function<bool(Device&)> draw;
  };
  // Wraps DrawIndexedPrimitive with a bound index buffer: minimum index, vertex count, start index
  // and primitive count, always as a triangle list.
  const auto draw = [](Device& d, uint32_t min_index, uint32_t count, uint32_t start, uint32_t primitives) {
    return d.DrawIndexedPrimitive(PrimitiveType::kTriangleList, min_index, count, start, primitives);
  };
  // "start past the end" starts at 7 of 6; "indices past the end" needs indices 4 to 6; "index
  // below the range" has index 0 with minimum 1; "index above the range" reads 3 4 5 while the
  // range covers 0 to 4.
  const Case cases[] = {
      {"no index buffer",
       [&](Device& d) {
         d.SetIndices(nullptr);
         return draw(d, 0, 6, 0, 1);
       }},
      {"a locked index buffer",
       [&](Device& d) {
         uint8_t* bytes = nullptr;
         // Returning true if the lock fails makes the EXPECT_FALSE below fail, so a lock failure
         // cannot pass as a refused draw.
         if (!indices->Lock(0, 0, &bytes)) return true;
         const bool drawn = draw(d, 0, 6, 0, 1);
         indices->Unlock();
         return drawn;
       }},
      {"start past the end", [&](Device& d) { return draw(d, 0, 6, 7, 1); }},
      {"indices past the end", [&](Device& d) { return draw(d, 0, 6, 4, 1); }},
      {"no primitives", [&](Device& d) { return draw(d, 0, 6, 0, 0); }},
      {"index below the range", [&](Device& d) { return draw(d, 1, 5, 0, 1); }},
      {"index above the range", [&](Device& d) { return draw(d, 0, 5, 3, 1); }},
      {"vertex past the stream",
       [&](Device& d) {
         // Left bound after this case; the loop binds `indices` again before the next case.
         d.SetIndices(past.get());
         return draw(d, 0, 7, 0, 1);
       }},
      {"no stream",
       [&](Device& d) {
         d.SetStreamSource(nullptr, 0);
         return draw(d, 0, 6, 0, 1);
       }},
  };
  // Set once, because no case changes the vertex format.
  device_->SetVertexFormat(fvf::kPositionColorTex);
  for (const Case& c : cases) {
    // Rebinding the stream and the index buffer for each case undoes any case that unbound or
    // replaced them.
    device_->SetStreamSource(buffer.get(), sizeof(ColorVertex));
    device_->SetIndices(indices.get());
    // This draw must succeed first, so the refusal that follows can only come from what the case
    // changes.
    ASSERT_TRUE(draw(*device_, 0, 6, 0, 2)) << "the sound draw before " << c.what;
    // Clearing after the sound draw leaves the log holding only what the case records.
    log_->Clear();
    EXPECT_FALSE(c.draw(*device_)) << c.what;
    EXPECT_TRUE(log_->Draws().empty()) << c.what;
  }

  // A destroyed index buffer is no longer drawn from.
  device_->SetStreamSource(buffer.get(), sizeof(ColorVertex));
  device_->SetIndices(indices.get());
  // Destroying the buffer while it is bound is expected to unbind it, so the draw below has no
  // indices to read.
  indices.reset();
  EXPECT_FALSE(draw(*device_, 0, 6, 0, 1));
}

// Scenes do not nest: EndScene fails without a scene and after the scene has ended, and BeginScene
// fails inside an open scene.
TEST_F(RecordingTest, SceneRules) {
  EXPECT_FALSE(device_->EndScene());
  ASSERT_TRUE(device_->BeginScene());
  EXPECT_FALSE(device_->BeginScene());
  ASSERT_TRUE(device_->EndScene());
  EXPECT_FALSE(device_->EndScene());
}

// A BeginScene on a second thread, while the first thread's scene is open, is expected to succeed
// once that scene ends, instead of being refused as a nested scene.
TEST_F(RecordingTest, AnotherThreadsSceneWaitsForTheFirstToEnd) {
  ASSERT_TRUE(device_->BeginScene());
  std::atomic<bool> began{false};
  // The reference capture shares device_ and `began` with the thread; join below keeps both alive
  // until the thread ends.
  std::thread second([&] {
    if (device_->BeginScene()) {
      began = true;
      device_->EndScene();
    }
  });
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0, 1.0f, 0));
  ASSERT_TRUE(device_->EndScene());
  second.join();
  EXPECT_TRUE(began);
  const auto& calls = log_->Calls();
  // Five calls: BeginScene, Clear and EndScene from this thread, then BeginScene and EndScene from
  // the second thread.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[2].kind, CallKind::kEndScene);
  // Whether the second thread reaches BeginScene before or after the first scene ends, its scene
  // must be recorded after the first EndScene.
  EXPECT_EQ(calls[3].kind, CallKind::kBeginScene) << "the second scene follows the first";
}

// Checks which state, transform and viewport values are kept or refused, and that a refused
// viewport leaves the current one as it was.
TEST_F(RecordingTest, StatesTransformsAndViewport) {
  // Value 200 is not a named render state, and it is still stored and read back.
  EXPECT_TRUE(device_->SetRenderState(200u, 5));
  EXPECT_EQ(device_->GetRenderState(static_cast<RenderState>(200)), 5u) << "unknown states are kept";
  // The limit itself is refused for render states and for stage states, as is transform kind 17.
  EXPECT_FALSE(device_->SetRenderState(kRenderStateLimit, 1));
  EXPECT_FALSE(device_->SetStageState(static_cast<StageState>(kStageStateLimit), 1));
  EXPECT_FALSE(device_->SetTransform(static_cast<TransformKind>(17), Matrix::Identity()));

  Viewport vp;
  vp.x = 100;
  vp.y = 50;
  vp.width = 700;
  vp.height = 550;
  // The viewport ends at x 100 + 700 = 800 and y 50 + 550 = 600, exactly at the back buffer's
  // edges.
  EXPECT_TRUE(device_->SetViewport(vp));
  EXPECT_EQ(device_->GetViewport(), vp);
  EXPECT_EQ(log_->Of(CallKind::kViewport).back()->viewport, vp);
  Viewport too_wide = vp;
  too_wide.width = 701;
  // 100 + 701 = 801 reaches one pixel past the 800-pixel width.
  EXPECT_FALSE(device_->SetViewport(too_wide));
  Viewport bad_depth = vp;
  bad_depth.max_z = 2.0f;
  // A max_z of 2.0 is refused.
  EXPECT_FALSE(device_->SetViewport(bad_depth));
  // Neither refusal changed the viewport that was set before them.
  EXPECT_EQ(device_->GetViewport(), vp);
}

// Clears follow the viewport, and a part of an image surface is copied into the 800x600 back
// buffer, which is then read back as ARGB pixels.
TEST_F(RecordingTest, BackBufferTakesClearsAndCopies) {
  Viewport vp;
  vp.x = 10;
  vp.y = 10;
  vp.width = 20;
  vp.height = 20;
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF112233, 1.0f, 0));
  ASSERT_TRUE(device_->SetViewport(vp));
  // This clear covers only the 20x20 viewport at (10, 10), pixels 10 to 29 on each axis.
  ASSERT_TRUE(device_->Clear(clear::kTarget, 0xFF445566, 1.0f, 0));
  auto bar = device_->CreateImageSurface(378, 8, Format::kR5G6B5);
  bar->Fill(0xFFFF0000);
  const Rect shown{0, 0, 189, 8};
  // The 189x8 piece lands at (204, 493) and covers x 204 to 392 and y 493 to 500.
  ASSERT_TRUE(device_->CopyToBackBuffer(*bar, &shown, Point{204, 493}));
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(device_->ReadBackBuffer(&pixels));
  // The pixels are read row by row, 800 to a row, so index = y * 800 + x.
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 800 + x]; };
  EXPECT_EQ(at(0, 0), 0xFF112233u);
  EXPECT_EQ(at(10, 10), 0xFF445566u);
  // (30, 30) is one past the viewport's last pixel at 10 + 20 - 1 = 29, so it keeps the first
  // clear colour.
  EXPECT_EQ(at(30, 30), 0xFF112233u);
  EXPECT_EQ(at(204, 493), 0xFFFF0000u);
  // 204 + 189 - 1 = 392 and 493 + 8 - 1 = 500: the last pixel of the copied piece.
  EXPECT_EQ(at(392, 500), 0xFFFF0000u);
  EXPECT_EQ(at(393, 500), 0xFF112233u);
  // The recorded copy keeps the destination x in its what field.
  EXPECT_EQ(log_->Of(CallKind::kCopyToBackBuffer).at(0)->what, 204u);
  // A flag value of 0 asks for nothing to be cleared and is refused.
  EXPECT_FALSE(device_->Clear(0, 0, 1.0f, 0)) << "nothing to clear";
}

// Copies a rectangle between two texture levels of the same format, and checks the placement, the
// level's version and the refusals.
TEST_F(RecordingTest, CopyRectsComposesTextureLevels) {
  // Composing a pool texture from pieces of another, as the skin textures are.
  auto source = device_->CreateTexture(256, 256, 0, Format::kA4R4G4B4);
  auto pool = device_->CreateTexture(128, 128, 0, Format::kA4R4G4B4);
  source->Level(0)->Fill(0xFF00FF00);
  // The version is read before the copy so the test can show that writing a level raises it.
  const uint64_t before = pool->Level(0)->Version();
  const Rect piece{16, 16, 48, 80};
  // The piece runs from (16, 16) to (48, 80), 32 by 64 pixels, so it covers x 96 to 127 and y 0 to
  // 63 of the 128x128 level.
  ASSERT_TRUE(device_->CopyRects(*source->Level(0), &piece, *pool->Level(0), Point{96, 0}));
  EXPECT_GT(pool->Level(0)->Version(), before) << "the device sends the level again";
  EXPECT_EQ(pool->Level(0)->ArgbAt(96, 0), 0xFF00FF00u);
  EXPECT_EQ(pool->Level(0)->ArgbAt(127, 63), 0xFF00FF00u);
  // Just left of and just below the copied area the level keeps its initial contents, read as 0.
  EXPECT_EQ(pool->Level(0)->ArgbAt(95, 0), 0u);
  EXPECT_EQ(pool->Level(0)->ArgbAt(96, 64), 0u);
  EXPECT_EQ(log_->Of(CallKind::kCopyRects).size(), 1u);

  const Rect too_wide{0, 0, 64, 8};
  // 64 pixels wide placed at x 96 would reach 160, past the 128-pixel level.
  EXPECT_FALSE(device_->CopyRects(*source->Level(0), &too_wide, *pool->Level(0), Point{96, 0}));
  auto image = device_->CreateImageSurface(8, 8, Format::kR5G6B5);
  EXPECT_FALSE(device_->CopyRects(*image, nullptr, *pool->Level(0), Point{0, 0})) << "formats differ";
  LockedRect locked;
  ASSERT_TRUE(pool->Lock(0, &locked));
  // While the destination texture is locked, a copy into its level is refused.
  EXPECT_FALSE(device_->CopyRects(*source->Level(0), &piece, *pool->Level(0), Point{0, 0})) << "locked";
  ASSERT_TRUE(pool->Unlock(0));
}

// Rectangles may reach a surface's edge exactly, never one pixel past it.
TEST_F(RecordingTest, CopyRectsTakesRectanglesExactlyAtTheLimitAndNothingPast) {
  // Both textures have one level, so Level(0) is the only level of each.
  auto source = device_->CreateTexture(64, 64, 1, Format::kA4R4G4B4);
  auto dest = device_->CreateTexture(32, 32, 1, Format::kA4R4G4B4);
  source->Level(0)->Fill(0xFF00FF00);
  // The right and bottom edges of a rect are exclusive: {32, 32, 64, 64} ends exactly at the
  // 64-pixel edge, while 33 to 65 goes one past it.
  const struct {
    const char* name;
    Rect area;
    Point at;
    bool accepted;
  } kCases[] = {
      {"source's far corner", {32, 32, 64, 64}, {0, 0}, true},
      {"destination's far corner", {0, 0, 16, 16}, {16, 16}, true},
      {"one column past the source", {33, 32, 65, 64}, {0, 0}, false},
      {"one row past the source", {0, 33, 16, 65}, {0, 0}, false},
      {"one column past the destination", {0, 0, 16, 16}, {17, 0}, false},
      {"one row past the destination", {0, 0, 16, 16}, {0, 17}, false},
  };
  // SCOPED_TRACE adds the case name to any failure inside this iteration.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(device_->CopyRects(*source->Level(0), &c.area, *dest->Level(0), c.at), c.accepted);
  }
  // The accepted copy to (16, 16) filled the destination's last pixel (31, 31).
  EXPECT_EQ(dest->Level(0)->ArgbAt(31, 31), 0xFF00FF00u);
}

// Checks that the cursor keeps its own copy of the image's pixels, its hot spot, its visibility
// and its position.
TEST_F(RecordingTest, HardwareCursorKeepsImageHotSpotAndVisibility) {
  auto image = device_->CreateImageSurface(32, 32, Format::kA8R8G8B8);
  image->Fill(0x80FF0000);
  image->SetArgbAt(31, 31, 0xFF00FF00);
  ASSERT_TRUE(device_->SetCursorProperties(3, 4, *image));
  // The first ShowCursor(true) is expected to return false and the second true, matching the
  // visibility the cursor had before each call.
  EXPECT_FALSE(device_->ShowCursor(true));
  EXPECT_TRUE(device_->ShowCursor(true));
  device_->SetCursorPosition(100, 200, 1);
  const CursorState cursor = device_->GetCursorState();
  EXPECT_TRUE(cursor.has_image);
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.hot_x, 3u);
  EXPECT_EQ(cursor.hot_y, 4u);
  EXPECT_EQ(cursor.argb.at(0), 0x80FF0000u);
  // Row by row with 32 pixels to a row, index 32 * 32 - 1 = 1023 is pixel (31, 31).
  EXPECT_EQ(cursor.argb.at(32 * 32 - 1), 0xFF00FF00u);
  EXPECT_EQ(cursor.x, 100);
  EXPECT_EQ(cursor.y, 200);

  auto sixteen = device_->CreateImageSurface(32, 32, Format::kA4R4G4B4);
  EXPECT_FALSE(device_->SetCursorProperties(0, 0, *sixteen)) << "cursor images are 32-bit";
  // The hot spot must lie inside the 32x32 image, so x = 32 is one column past it.
  EXPECT_FALSE(device_->SetCursorProperties(32, 0, *image)) << "hot spot outside the image";
}

// Destroying a bound texture or stream buffer is expected to leave nothing bound in its place.
TEST_F(RecordingTest, DestroyedResourcesAreUnbound) {
  auto texture = device_->CreateTexture(8, 8, 1, Format::kA4R4G4B4);
  auto buffer = device_->CreateVertexBuffer(24 * 3, fvf::kPositionColorTex);
  device_->SetTexture(texture.get());
  device_->SetStreamSource(buffer.get(), 24);
  texture.reset();
  buffer.reset();
  EXPECT_EQ(device_->GetTexture(), nullptr);
  device_->SetVertexFormat(fvf::kPositionColorTex);
  // The stream buffer was destroyed while bound, so the draw has no vertices and is refused.
  EXPECT_FALSE(device_->DrawPrimitive(PrimitiveType::kTriangleList, 0, 1)) << "no stream any more";
}

// A texture is expected to stay lockable after its device has been destroyed.
TEST_F(RecordingTest, ResourcesOutliveTheirDevice) {
  auto texture = device_->CreateTexture(8, 8, 0, Format::kA4R4G4B4);
  device_.reset();
  LockedRect locked;
  EXPECT_TRUE(texture->Lock(0, &locked));
  EXPECT_TRUE(texture->Unlock(0));
}

// The default recording driver offers exactly one adapter, and that adapter must pass the checks
// this test makes on display format, driver version and capability bits.
TEST(RecordingDriverTest, DefaultAdapterPassesTheEngineChecks) {
  auto driver = CreateDriver(Backend::kRecording);
  ASSERT_EQ(driver->AdapterCount(), 1u);
  DisplayMode mode;
  ASSERT_TRUE(driver->GetDisplayMode(0, &mode));
  EXPECT_TRUE(IsSixteenBitDisplayFormat(mode.format));
  AdapterIdentifier id;
  ASSERT_TRUE(driver->GetAdapterIdentifier(0, &id));
  // Only the top 16 bits of driver_version_high are compared.
  EXPECT_NE(id.driver_version_high >> 16, 4u) << "the launcher refuses old product-4 drivers";
  DeviceCaps caps;
  ASSERT_TRUE(driver->GetDeviceCaps(0, &caps));
  EXPECT_NE(caps.caps & caps_bit::kReadScanline, 0u);
  EXPECT_NE(caps.alpha_cmp_caps & cmp_caps_bit::kNotEqual, 0u);
  // Adapter index 1 does not exist when there is only one adapter.
  EXPECT_FALSE(driver->GetDeviceCaps(1, &caps));
}

// Replaces the adapter list for drivers created afterwards: adapter 0 accepts no format on a
// 32-bit desktop, and adapter 1 accepts only R5G6B5.
TEST(RecordingDriverTest, StagedAdaptersRefuseFormatsWithAReason) {
  std::vector<RecordingAdapter> adapters = DefaultRecordingAdapters();
  // The copy shares every other setting of the default adapter.
  adapters.push_back(adapters[0]);
  adapters[0].accepted_formats.clear();
  adapters[0].mode.format = Format::kX8R8G8B8;  // a 32-bit desktop
  adapters[1].accepted_formats = {Format::kR5G6B5};
  // The list is read by drivers created after this call, so it must be set before CreateDriver
  // below.
  SetRecordingAdapters(adapters);
  // The drivers of the tests after this one get the usual adapter.
  struct Restore {
    // Runs on every exit from the test, including an early return from a failed ASSERT.
    ~Restore() { SetRecordingAdapters(DefaultRecordingAdapters()); }
  } restore;
  auto driver = CreateDriver(Backend::kRecording);
  ASSERT_EQ(driver->AdapterCount(), 2u);
  DisplayMode mode;
  ASSERT_TRUE(driver->GetDisplayMode(0, &mode));
  EXPECT_EQ(mode.format, Format::kX8R8G8B8);

  DeviceParams params;
  std::string error;
  // Adapter 0 refuses each of the three formats, and the error text must name it as "adapter 0".
  for (Format format : {Format::kR5G6B5, Format::kX1R5G5B5, Format::kA1R5G5B5}) {
    params.back_buffer_format = format;
    EXPECT_EQ(driver->CreateDevice(params, &error), nullptr);
    EXPECT_NE(error.find("adapter 0"), std::string::npos) << error;
  }
  params.adapter = 1;
  params.back_buffer_format = Format::kR5G6B5;
  // The same format is accepted on adapter 1, whose list contains it.
  EXPECT_NE(driver->CreateDevice(params, &error), nullptr);
  params.adapter = 2;
  // Only adapters 0 and 1 exist, so adapter 2 is refused.
  EXPECT_EQ(driver->CreateDevice(params, &error), nullptr);
}

// Checks that CreateDriver with no argument uses the back end chosen by SetDefaultBackend.
TEST(RecordingDriverTest, DefaultBackendCanBeChosen) {
  struct Restore {
    // Puts back kDefault on every exit from the test, so that later tests get the usual default
    // back end.
    ~Restore() { SetDefaultBackend(Backend::kDefault); }
  } restore;
  SetDefaultBackend(Backend::kRecording);
  EXPECT_EQ(GetDefaultBackend(), Backend::kRecording);
  auto driver = CreateDriver();
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->GetBackend(), Backend::kRecording);
}

}  // namespace
}  // namespace gfx_test
