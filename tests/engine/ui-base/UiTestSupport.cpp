/*
 * Prepares a fresh test directory and starts the engine on OpenGL behind a hidden frame window,
 * then reads frames back for pixel checks and PNG snapshots. UiTest::SetUp picks the backend
 * first. Start writes the scrambled configuration, the font and cursor descriptions and the
 * generated loading pictures, and only then initialises the kernel, which reads them. TearDown
 * uninitialises the kernel before destroying the window that Start created. FindColour scans a
 * row-major frame to find the bounding box of the pixels near one colour.
 */
#include "UiTestSupport.h"

#include <filesystem>

#include "Kernel.h"
#include "SvrD3D.h"
#include "gl_test_support.h"
#include "platform/gfx/driver.h"
#include "platform/gfx/recording.h"

namespace ui_test {

void WriteBytes(const std::string& path, const imagewrite::Bytes& bytes) {
  // A leading slash is stripped so engine-style rooted paths such as "/Rc/Cursor/A.tga" land under
  // the working directory.
  const std::string relative = path[0] == '/' ? path.substr(1) : path;
  // A bare file name has an empty parent path, so "." is created instead.
  std::filesystem::create_directories(std::filesystem::path(relative).parent_path().empty()
                                          ? std::filesystem::path(".")
                                          : std::filesystem::path(relative).parent_path());
  // A failed write records a fatal gtest failure, but it returns only from this helper, not from
  // the calling test.
  ASSERT_TRUE(imagewrite::WriteFile(relative, bytes)) << path;
}

void WriteConfig(bool full_screen) {
  // The FontDesc and CursorDesc values must match the paths that WriteFontDesc's default and
  // WriteCursors write to, or the kernel finds no descriptions.
  std::string text =
      "[System]\r\nDebug = 1\r\nFontDesc = /Rc/Font/FontDesc.ini\r\nCursorDesc = /Rc/Cursor/CursorDesc.ini\r\n";
  text += std::string("[SvrD3D]\r\nExclusiveMode = ") + (full_screen ? "1" : "0") + "\r\n";
  WriteBytes("Varnoth.cfg", uidesc::Scrambled(text));
}

void WriteFontDesc(const std::vector<uidesc::FontEntry>& fonts, const std::string& path) {
  WriteBytes(path, uidesc::Scrambled(uidesc::FontDescIni(fonts)));
}

std::vector<uidesc::FontEntry> StandardFonts() {
  uidesc::FontEntry small;
  small.height = 12;
  small.face = "NanumGothic";
  // The large entry is copied from the small one, so both share the face, and only the height and
  // the weight differ.
  uidesc::FontEntry large = small;
  large.height = 16;
  large.weight = 700;
  return {small, large};
}

void WriteCursors(int count) {
  std::vector<uidesc::CursorEntry> cursors;
  for (int n = 0; n < count; ++n) {
    // Cursor n takes shape n % kShapeCount, so a count above the number of shapes reuses shapes
    // from the first one on.
    const auto shape = static_cast<uidesc::Shape>(n % uidesc::kShapeCount);
    uidesc::CursorEntry entry;
    uidesc::HotSpotOf(shape, &entry.hot_x, &entry.hot_y);
    entry.picture = "/Rc/Cursor/Cursor" + std::to_string(n) + ".tga";
    // Each picture is written as a TGA before the description that names it, and the description
    // lists the cursors in creation order.
    WriteBytes(entry.picture, imagewrite::Tga(uidesc::CursorPicture(shape, 0xFF00FF00)));
    cursors.push_back(entry);
  }
  WriteBytes("/Rc/Cursor/CursorDesc.ini", uidesc::Scrambled(uidesc::CursorDescIni(cursors)));
}

void WriteLoadingPictures() {
  struct Item {
    const char* name;
    uint32_t width, height;
    const char* path;
  };
  // Each entry gives the generated picture kind passed to uidesc::Picture, its size, and the path
  // the engine loads it from. The loading-screen tests delete some of these files, so they must be
  // written here.
  const Item items[] = {{"backdrop", 256, 256, "/Rc/Tex/connect.jpg"}, {"spin1", 128, 128, "/Rc/Tex/connect.tga"},
                        {"backdrop", 800, 600, "/Rc/Tex/load-b.jpg"},  {"backdrop", 800, 600, "/Rc/Tex/load-b1.jpg"},
                        {"backdrop", 800, 600, "/Rc/Tex/load-b2.jpg"}, {"bar", 378, 8, "/Rc/Tex/LoadingRed.tga"},
                        {"backdrop", 256, 256, "/Rc/Tex/09.jpg"},      {"spin1", 128, 128, "/Rc/Tex/Loading_01.tga"},
                        {"spin2", 128, 128, "/Rc/Tex/Loading_02.tga"}, {"dial", 128, 128, "/Rc/Tex/Pt001/compfram.tga"},
                        {"needle", 128, 128, "/Rc/Tex/Pt001/compdir.tga"}};
  for (const Item& item : items) {
    imagewrite::Bitmap bitmap;
    ASSERT_TRUE(uidesc::Picture(item.name, item.width, item.height, &bitmap));
    // imagewrite::ByExtension chooses the encoding from the path.
    WriteBytes(item.path, imagewrite::ByExtension(item.path, bitmap));
  }
}

Box FindColour(const std::vector<uint32_t>& frame, uint32_t argb, int tolerance, int width) {
  // The box starts inverted: left at the width, top at the row count, right and bottom at -1. The
  // first match therefore sets all four edges, and count stays 0 when nothing matches, which makes
  // Empty true.
  Box box{width, static_cast<int>(frame.size() / static_cast<size_t>(width)), -1, -1, 0};
  const gfx_test::Rgb want = gfx_test::ToRgb(argb);
  for (size_t i = 0; i < frame.size(); ++i) {
    if (!gfx_test::Near(frame[i], want, tolerance)) continue;
    // The frame is row-major. With width 800, index 1605 gives x 5 and y 2.
    const int x = static_cast<int>(i % static_cast<size_t>(width));
    const int y = static_cast<int>(i / static_cast<size_t>(width));
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x);
    box.bottom = std::max(box.bottom, y);
    ++box.count;
  }
  return box;
}

void UiTest::SetUp() {
  // The backend must be set before Start so that the kernel creates its device on OpenGL.
  KernelTestDir::SetUp();
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
}

void UiTest::Start(bool full_screen) {
  WriteConfig(full_screen);
  WriteFontDesc(StandardFonts());
  WriteCursors(uidesc::kShapeCount);
  WriteLoadingPictures();
  ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, false));
  ASSERT_TRUE(Kernel::Init(&frame_));
  // started_ is set only once Kernel::Init has succeeded, and TearDown destroys the frame window
  // only when it is true.
  started_ = true;
  DrainQuit();  // the directory holds no system messages, which the start reports
  ASSERT_NE(SvrD3D::GetInst()->Get3DDev(), nullptr) << "no OpenGL device";
  ASSERT_EQ(plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev()), nullptr);
}

void UiTest::TearDown() {
  Kernel::Uninit();  // the device goes before its window
  if (started_) frame_.Destroy();
  KernelTestDir::TearDown();
}

void UiTest::BeginFrame(uint32_t ground) {
  SvrD3D::GetInst()->BeginScene();
  SvrD3D::GetInst()->Clear(ground);
}

void UiTest::EndFrame() { SvrD3D::GetInst()->EndScene(); }

std::vector<uint32_t> UiTest::ReadFrame() {
  std::vector<uint32_t> frame;
  EXPECT_TRUE(SvrD3D::GetInst()->Get3DDev()->ReadBackBuffer(&frame));
  EXPECT_EQ(frame.size(), static_cast<size_t>(kScreenW) * kScreenH);
  // On a size mismatch the failure is recorded and an all-zero 800 x 600 frame is returned, so
  // callers indexing it with At stay in range.
  if (frame.size() != static_cast<size_t>(kScreenW) * kScreenH) frame.assign(static_cast<size_t>(kScreenW) * kScreenH, 0);
  return frame;
}

void UiTest::Snapshot(const std::string& name, const std::vector<uint32_t>& frame) {
  // The snapshot is saved as name plus ".png" under OSTRAVEL_SNAPSHOT_DIR.
  EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name + ".png", kScreenW, kScreenH, frame));
}

}  // namespace ui_test
