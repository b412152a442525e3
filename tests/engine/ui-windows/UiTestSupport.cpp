/*
 * Support for the window layer's tests. HostLog turns each interface callback into a "Name(args)"
 * string in arrival order, and TakeCalls hands the list over while emptying it.
 * InterfaceKernelTest starts the engine, draws the interface pictures and creates the interface
 * with host_ as its callback target, then tears down in reverse order. LayoutOf and BytesOf take
 * builder source to a layout and then to bytes, recording a test failure at either step.
 * WriteEtxText adds carriage returns and wraps the text in the engine's container before writing
 * it.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ByteCursor.h"
#include "DwfSource.h"
#include "ImageWriters.h"
#include "Kernel.h"

namespace {
// Formats one callback: Call("OnLBDn", 1, 7, 2) gives "OnLBDn(1,7,2)". The u8 kind is printed as a
// number, because std::to_string receives it promoted to an integer.
std::string Call(const char* name, u32 state, u32 id, u8 kind) {
  return std::string(name) + "(" + std::to_string(state) + "," + std::to_string(id) + "," +
         std::to_string(kind) + ")";
}
}  // namespace

void InterfaceKernelTest::SetUp() {
  KernelTestDir::SetUp();
  // ASSERT_TRUE returns from SetUp on failure, so no pictures are written and ui_ is never
  // created.
  ASSERT_TRUE(Kernel::Init(nullptr));
  WriteInterfacePictures();
  ui_.Create(nullptr, &host_, 0);
}

void InterfaceKernelTest::TearDown() {
  // Reverse of SetUp: the interface goes before the test directory does.
  ui_.Destroy();
  KernelTestDir::TearDown();
}

void HostLog::OnLBItemSlot(u32 id) { calls.push_back("OnLBItemSlot(" + std::to_string(id) + ")"); }
void HostLog::OnRBItemSlot(u32 id) { calls.push_back("OnRBItemSlot(" + std::to_string(id) + ")"); }
void HostLog::OnLBDn(u32 state, u32 id, u8 kind) { calls.push_back(Call("OnLBDn", state, id, kind)); }
void HostLog::OnLBUp(u32 state, u32 id, u8 kind) { calls.push_back(Call("OnLBUp", state, id, kind)); }
void HostLog::OnLBDbl(u32 state, u32 id, u8 kind) { calls.push_back(Call("OnLBDbl", state, id, kind)); }
void HostLog::OnRBDn(u32 state, u32 id, u8 kind) { calls.push_back(Call("OnRBDn", state, id, kind)); }
void HostLog::OnRBUp(u32 state, u32 id, u8 kind) { calls.push_back(Call("OnRBUp", state, id, kind)); }
void HostLog::OnRBDbl(u32 state, u32 id, u8 kind) { calls.push_back(Call("OnRBDbl", state, id, kind)); }

std::vector<std::string> HostLog::TakeCalls() {
  std::vector<std::string> taken;
  // Swapping leaves calls empty, so a second TakeCalls with no callbacks in between returns
  // nothing.
  taken.swap(calls);
  return taken;
}

Dwf::Layout LayoutOf(const std::string& source) {
  Dwf::Layout layout;
  std::string error;
  // EXPECT rather than ASSERT: a parse failure is recorded with the parser's message, and whatever
  // layout was filled in is still returned.
  EXPECT_TRUE(dwfsource::Parse(source, &layout, &error)) << error;
  return layout;
}

std::vector<u8> BytesOf(const Dwf::Layout& layout) {
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  EXPECT_TRUE(Dwf::WriteLayout(out, layout));
  return bytes;
}

void WriteBytesTo(const std::string& path, const std::vector<u8>& bytes) {
  const std::filesystem::path p(path);
  // A bare file name has no parent path, so no directories are made; trunc replaces any earlier
  // file.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<u8> ReadBytesFrom(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file; a missing file yields an empty vector.
  return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

void Fill(imagewrite::Bitmap& b, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h, uint32_t argb) {
  // Clipped to the bitmap: Fill(b, 200, 0, 64, 1, c) on a 256-wide bitmap colours x 200 to 255
  // only.
  for (uint32_t y = y0; y < y0 + h && y < b.height; ++y) {
    for (uint32_t x = x0; x < x0 + w && x < b.width; ++x) b.argb[y * b.width + x] = argb;
  }
}

// 3 x 5 glyphs, each row three bits, the top row first.
constexpr uint8_t kGlyphs[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

}  // namespace

void WriteInterfacePictures() {
  using namespace colours;
  std::filesystem::create_directories("Rc/Interface");
  imagewrite::Bitmap frame = imagewrite::Solid(256, 256, 0x00000000);
  // A 192 x 192 tan square split into a 3 x 3 grid of 64-pixel cells: orange corners at 0 and 128
  // on each axis, and the centre cell at (64, 64).
  Fill(frame, 0, 0, 192, 192, kTan);
  for (uint32_t x : {0u, 128u}) {
    for (uint32_t y : {0u, 128u}) Fill(frame, x, y, 64, 64, kOrange);
  }
  Fill(frame, 64, 64, 64, 64, kCentre);
  ASSERT_TRUE(imagewrite::WriteFile("Rc/Interface/frame.png", imagewrite::Png(frame)));

  imagewrite::Bitmap atlas = imagewrite::Solid(256, 256, 0x00000000);
  const uint32_t states[4] = {kRed, kGreen, kBlue, kGrey};
  for (uint32_t i = 0; i < 4; ++i) Fill(atlas, 64 * i, 64, 64, 64, states[i]);
  Fill(atlas, 0, 128, 64, 64, kYellow);
  Fill(atlas, 192, 128, 64, 64, kWhite);
  Fill(atlas, 0, 192, 256, 64, kMagenta);
  ASSERT_TRUE(imagewrite::WriteFile("Rc/Interface/atlas.png", imagewrite::Png(atlas)));

  imagewrite::Bitmap digits = imagewrite::Solid(256, 256, 0x00000000);
  for (uint32_t d = 0; d < 10; ++d) {
    for (uint32_t row = 0; row < 5; ++row) {
      for (uint32_t col = 0; col < 3; ++col) {
        // Bit 2 is the left column, and each set bit becomes a 2 x 2 block. Digit d starts at x 8d
        // + 1 and row 244, so digit 1's top row (value 2, middle bit only) fills x 11-12, y
        // 244-245.
        if ((kGlyphs[d][row] >> (2 - col)) & 1) Fill(digits, d * 8 + 1 + 2 * col, 244 + 2 * row, 2, 2, kWhite);
      }
    }
  }
  ASSERT_TRUE(imagewrite::WriteFile("Rc/Interface/minimap.tga", imagewrite::Tga(digits)));
}

#include "EtxFormat.h"

void WriteEtxText(const std::string& path, const std::string& text) {
  std::string crlf;
  for (char c : text) {
    // Every line feed gets a carriage return placed before it.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::vector<u8> bytes;
  Tolm::etx::BuildFile(crlf.data(), crlf.size(), 0x2A, Tolm::etx::Form::kAdditive, &bytes);
  WriteBytesTo(path, bytes);
}
