// Every element kind drawn on the real 3D device (OpenGL offscreen): the
// frame a person would see is saved as build/ui-snapshots/elements.png and
// its pixels are checked where each element stands.
#include <gtest/gtest.h>

#include <cstring>

#include "DwarfText.h"
#include "EntDesc.h"
#include "ImageWriters.h"
#include "Interface.h"
#include "Kernel.h"
#include "GlKernelTest.h"
#include "MgrRc.h"
#include "PsrIni.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "UiTestSupport.h"
#include "png_file.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"
#include "platform/win/input.h"
#include "platform/win/queue.h"

namespace {

using plat::win::Point;

// Every frame is cleared to this colour before the interface draws, so any pixel that no window or
// element covers keeps it.
constexpr u32 kBackground = 0xFF101418;

// Texts as boxes, so that where each text goes shows without a font: a line
// is a bar 6 pixels a byte wide and 12 high in its colour, a tooltip a dark
// box with a bar per line.
class BoxText final : public IDwarfText {
 public:
  virtual ~BoxText() = default;
  // The length is capped at 240 bytes, so a text with no terminator within that span still stops
  // there. An empty text draws nothing and returns false. The bar is 6 pixels a byte, so "Buy"
  // makes an 18 x 12 box at (x, y).
  bool Render(float x, float y, u32 colour, const char* text) override {
    const size_t n = strnlen(text, 240);
    if (n == 0) return false;
    Box(x, y, x + 6.0f * static_cast<float>(n), y + 12.0f, colour);
    return true;
  }
  // Centres the 12-pixel bar in the line height: a height of 20 shifts it down by 4. The
  // comparison comes first because lineHeight is unsigned, and for heights of 12 or less the
  // subtraction would wrap.
  bool Render_Adjust(float x, float y, u32 colour, const char* text, u32 lineHeight) override {
    return Render(x, y + (lineHeight > 12 ? static_cast<float>(lineHeight - 12) / 2 : 0.0f), colour, text);
  }
  // The block holds lines each ended by a NUL. Reading stops at an empty line, at 240 bytes or at
  // 20 lines, whichever comes first.
  bool Render_Multi(float x, float y, const char* block, u32 colour) override {
    std::vector<std::string> lines;
    for (size_t at = 0; at < 240 && block[at] != '\0' && lines.size() < 20;) {
      const size_t n = strnlen(block + at, 240 - at);
      lines.emplace_back(block + at, n);
      // The extra 1 steps over the NUL that ends the line just read.
      at += n + 1;
    }
    // The longest line sets the width of the dark box behind all the lines.
    size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    // The box starts 20 pixels below y. It is 10 pixels wider than the longest bar and 4 plus 14
    // per line high. One line of "Tooltip" gives a 52 x 18 box from y+20 to y+38.
    Box(x, y + 20, x + 10 + 6.0f * static_cast<float>(longest), y + 24 + 14.0f * static_cast<float>(lines.size()),
        0xCF000000);
    // Each line's bar is indented 5 pixels and is 12 high, one every 14 pixels. The first runs
    // from y+22 to y+34, inside the box drawn just before.
    for (size_t i = 0; i < lines.size(); ++i) {
      Box(x + 5, y + 22 + 14.0f * static_cast<float>(i), x + 5 + 6.0f * static_cast<float>(lines[i].size()),
          y + 34 + 14.0f * static_cast<float>(i), colour);
    }
    return true;
  }

 private:
  // The vertices go top-left, top-right, bottom-left, bottom-right, which is the order a
  // two-triangle strip needs to cover the rectangle.
  static void Box(float l, float t, float r, float b, u32 colour) {
    BVtx3D quad[4] = {BVtx3D(Vec3D(l, t, 0.5f), 2.0f, colour, Vec2D()), BVtx3D(Vec3D(r, t, 0.5f), 2.0f, colour, Vec2D()),
                      BVtx3D(Vec3D(l, b, 0.5f), 2.0f, colour, Vec2D()), BVtx3D(Vec3D(r, b, 0.5f), 2.0f, colour, Vec2D())};
    plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
    // Unbinds whatever texture the previous element drew with, so only the vertex colour shows.
    device->SetTexture(nullptr);
    device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, quad, sizeof(BVtx3D));
  }
};

// Window at (10, 20), 780 x 560; element positions are inside it.
const char* const kElements = R"(window 1 tex="/Rc/Interface/frame.png" titlebar=24 size=780,560 pos=10,20 title="Elements"
  element image 2 pos=80,100 size=48,48 tex="/Rc/Interface/atlas.png" origin0=0,128 colour=0xFFFFFFFF
  element button 10 pos=140,100 size=48,48 tex="/Rc/Interface/atlas.png" origin0=0,64 origin1=64,64 origin2=128,64 origin3=192,64 colour=0xFFFFFFFF
  element button 11 state=1 pos=200,100 size=48,48 tex="/Rc/Interface/atlas.png" origin0=0,64 origin1=64,64 origin2=128,64 origin3=192,64 colour=0xFFFFFFFF
  element button 12 state=2 pos=260,100 size=48,48 tex="/Rc/Interface/atlas.png" origin0=0,64 origin1=64,64 origin2=128,64 origin3=192,64 colour=0xFFFFFFFF
  element button 13 state=3 pos=320,100 size=48,48 tex="/Rc/Interface/atlas.png" origin0=0,64 origin1=64,64 origin2=128,64 origin3=192,64 colour=0xFFFFFFFF
  element push 14 state=1 pos=380,100 size=48,48 tex="/Rc/Interface/atlas.png" origin0=0,64 origin1=64,64 colour=0xFFFFFFFF
  element check 15 state=4 pos=440,100 size=48,48 tex="/Rc/Interface/atlas.png" origin0=0,64 origin1=64,64 origin4=128,64 colour=0xFFFFFFFF
  element button 16 pos=500,100 size=48,48 tex="/Rc/Interface/atlas.png" colour=0xFFFFFFFF
  element hgauge 20 pos=80,180 size=200,12 tex="/Rc/Interface/atlas.png" origin0=0,192 colour=0xFFFFFFFF
  element hgauge 21 pos=80,200 size=200,12 tex="/Rc/Interface/atlas.png" origin0=0,192 colour=0xFFFFFFFF
  element hgauge 22 pos=80,220 size=200,12 tex="/Rc/Interface/atlas.png" origin0=0,192 colour=0xFFFFFFFF
  element vgauge 23 pos=320,170 size=16,64 tex="/Rc/Interface/atlas.png" origin0=0,192 colour=0xFFFFFFFF
  element number 30 pos=160,280 colour=0xFFFFFFFF
  element number 31 pos=220,280 colour=0xFFFFFFFF
  element number 32 pos=300,280 colour=0xFFFFFFFF
  element text 40 pos=80,320 colour=0xFF80C0FF text="Gold 120"
  element textbutton 41 state=1 pos=180,320 colour=0xFFFFFF00 origin0=255,0 origin1=255,0 origin2=255,0 origin3=0,0 text="Buy"
  element texttoggle 42 state=1 pos=260,320 origin0=255,0 origin1=255,0 origin2=128,0 origin3=0,0 text="Toggle"
  element text 43 state=3 pos=360,320 colour=0xFFFFFFFF text="hidden"
  element tooltip 50 pos=460,360 size=100,40 text="Tooltip"
  element itemslot 60 pos=80,380 size=32,32 colour=0xFFFFFFFF
  element itemslot 61 pos=130,380 size=32,32 colour=0x8000FF00
  element itemslot 62 pos=180,380 size=32,32 colour=0xFF606060
  element itemslot 63 pos=230,380 size=32,32 colour=0xFFFFFFFF
  element image 70 pos=300,380 size=32,32 colour=0xFFFFFFFF
)";

class SnapshotTest : public GlKernelTest {
 protected:
  // 800 x 600 is the size DrawFrame checks and the stride At indexes by.
  SnapshotTest() : GlKernelTest(800, 600) {}
  void SetUp() override {
    GlKernelTest::SetUp();
    // If the base setup failed fatally, there is no device to draw with, so nothing more is
    // prepared.
    if (HasFatalFailure()) return;
    WriteInterfacePictures();
    // From here on, every text draw of the interface goes through text_ and appears as boxes.
    DwarfText::Install(&text_);
  }
  void TearDown() override {
    // Uninstalls the box text before the fixture and its text_ member go away, so no installed
    // pointer is left behind.
    DwarfText::Install(nullptr);
    ui_.Destroy();
    GlKernelTest::TearDown();
  }
  // Injects the move, then drains the message queue so the interface has seen the new cursor
  // position before the next frame is drawn.
  void MoveCursor(Point p) {
    plat::win::InjectMouseMove(frame_.Handle(), p);
    plat::win::Message message;
    while (plat::win::PeekMessage(&message, true)) plat::win::Dispatch(message);
  }
  // Draws one whole frame: clear, render the interface, then read the pixels back. The frame is
  // saved under the given name so it can be looked at.
  std::vector<u32> DrawFrame(const std::string& name) {
    SvrD3D* d3d = SvrD3D::GetInst();
    d3d->BeginScene();
    d3d->Clear(kBackground);
    ui_.Render();
    std::vector<u32> frame = FinishFrame();
    EXPECT_EQ(frame.size(), 800u * 600u);
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name + ".png", 800, 600, frame));
    return frame;
  }
  // A pixel of the window, in the window's own coordinates.
  static u32 At(const std::vector<u32>& frame, int x, int y) {
    // Shifts by the window's position (10, 20) on the 800-wide frame. At(frame, 3, 40) reads index
    // 60 * 800 + 13.
    return frame[static_cast<size_t>(20 + y) * 800 + static_cast<size_t>(10 + x)];
  }
  // Only the red, green and blue bytes are compared, each within the tolerance. Alpha is ignored.
  static bool Near(u32 pixel, u32 expected, int tolerance = 24) {
    for (unsigned shift : {16u, 8u, 0u}) {
      const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
      if (std::abs(a - b) > tolerance) return false;
    }
    return true;
  }

  // Installed in SetUp, so it must live as long as the fixture.
  BoxText text_;
  HostLog host_;
  Interface ui_;
};

TEST_F(SnapshotTest, EveryElementKindDrawsWhereItStands) {
  using namespace colours;
  // A single magic section, type 5, using the yellow atlas origin that image 2 also uses, in
  // opaque white.
  WriteEtxText("Rc/Magic.ini",
               "[Magic_5_0]\nNameDetail0 = Spark\nIconTex = /Rc/Interface/atlas.png\n"
               "IconNormalX = 0\nIconNormalY = 128\nIconClickX = 0\nIconClickY = 128\nIconOverX = 0\nIconOverY = 128\n"
               "IconColorAlpha = 255\nIconColorRed = 255\nIconColorGreen = 255\nIconColorBlue = 255\nIsCount = 0\n");
  PsrIni magics;
  ASSERT_TRUE(magics.Load("/Rc/Magic.ini"));
  // Created on the real frame window, so cursor moves injected into it reach the interface.
  ui_.Create(&frame_, &host_, 0);
  ui_.FromLayout(LayoutOf(kElements));
  // The three horizontal gauges show empty, half and full. The vertical one is half full.
  ui_.Get_Deco(20)->Set_Gage(0, 100);
  ui_.Get_Deco(21)->Set_Gage(50, 100);
  ui_.Get_Deco(22)->Set_Gage(100, 100);
  ui_.Get_Deco(23)->Set_Gage(1, 2);
  ui_.Get_Deco(30)->Set_Number(907);
  ui_.Get_Deco(31)->Set_Number(0);
  ui_.Get_Deco(32)->Set_Number(-42);
  // The item icons reuse the texture that image 2 already loaded.
  RcTex* atlas = ui_.Get_Deco(2)->GetTex();
  ASSERT_NE(atlas, nullptr);
  FakeItem stacked, tinted;
  stacked.icon = tinted.icon = atlas;
  stacked.x = tinted.x = 0;    // the red picture
  stacked.y = tinted.y = 64;
  // A stacking item of 3 is expected to show its count over the icon's corner.
  stacked.stacks = true;
  stacked.count = 3;
  ui_.Get_Deco(60)->Set_Item(&stacked);
  ui_.Get_Deco(61)->Set_Item(&tinted);
  FakeItem six = stacked;
  six.count = 6;  // more than five: no digit
  six.deleted = nullptr;
  // Slot 62 gets no item, so it shows only its own colour.
  ui_.Get_Deco(63)->Set_Item(&six);
  _EntDesc magic;
  magic.Type = 5;
  magic.pDesc = &magics;
  // No SubType is set here: the description is read through pDesc as section Magic_5_0.
  ui_.Get_Deco(70)->Set_Magic(&magic);
  const Point cursor{10 + 510, 20 + 380};  // over the tooltip, away from every button
  MoveCursor(cursor);

  const std::vector<u32> frame = DrawFrame("elements");
  // The frame: orange corner, tan edge, dark centre.
  EXPECT_TRUE(Near(At(frame, 3, 40), kOrange)) << std::hex << At(frame, 3, 40);
  EXPECT_TRUE(Near(At(frame, 400, 555), kTan)) << std::hex << At(frame, 400, 555);
  EXPECT_TRUE(Near(At(frame, 700, 450), kCentre)) << std::hex << At(frame, 700, 450);
  // Image and the button in each state; a state without an origin draws nothing.
  struct Spot {
    const char* what;
    int x, y;
    u32 colour;
  };
  // Each spot is in window coordinates, near the middle of its element. Image 2 spans 80 to 128
  // across and 100 to 148 down, so (104, 124) is its centre.
  const Spot spots[] = {
      {"image", 104, 124, kYellow},
      {"button normal", 164, 124, kRed},
      {"button on", 224, 124, kGreen},
      {"button highlighted, the cursor away: normal", 284, 124, kRed},
      {"button disabled", 344, 124, kGrey},
      {"push button on, the cursor away: released", 404, 124, kRed},
      {"check button highlighted while on, the cursor away: on", 464, 124, kGreen},
      {"button without a picture", 524, 124, kCentre},
      {"empty gauge", 90, 186, kCentre},
      {"half gauge, filled part", 120, 206, kMagenta},
      {"half gauge, empty part", 240, 206, kCentre},
      {"full gauge", 275, 226, kMagenta},
      {"vertical gauge, top half", 328, 180, kMagenta},
      {"vertical gauge, bottom half", 328, 228, kCentre},
      {"number minus bar", 280, 286, kWhite},
      {"text", 82, 325, 0xFF80C0FF},
      {"text button, off once the cursor is away", 182, 325, 0xFFFFFF00},
      {"text toggle on, colour from its origins", 262, 325, 0xFFFF8000},
      {"disabled text draws nothing", 362, 325, kCentre},
      {"item icon", 105, 405, kRed},
      {"empty slot in its colour", 196, 396, 0xFF606060},
      {"item with more than five: no digit", 232, 382, kRed},
      {"magic slot icon", 316, 396, kYellow},
  };
  // The frame's hex value is printed on failure so a wrong colour can be read off directly.
  for (const Spot& s : spots) {
    EXPECT_TRUE(Near(At(frame, s.x, s.y), s.colour)) << s.what << ": " << std::hex << At(frame, s.x, s.y);
  }
  // Digits: each place of 907 has lit pixels, right-aligned at x 160.
  for (int place = 0; place < 3; ++place) {
    // Number 30 is right-aligned at x 160 with 8 x 12 digit cells on rows 280 to 291. Place 0 of
    // 907 (the 7) is columns 152 to 159, and place 2 (the 9) is columns 136 to 143.
    int lit = 0;
    for (int y = 280; y < 292; ++y) {
      for (int x = 160 - 8 * (place + 1); x < 160 - 8 * place; ++x) lit += Near(At(frame, x, y), kWhite, 40) ? 1 : 0;
    }
    // More than 8 near-white pixels in a cell counts as a digit being drawn there.
    EXPECT_GT(lit, 8) << "digit place " << place;
  }
  // The stack count over the icon's corner is lighter than the icon.
  int light = 0;
  // Counts pixels in the 12 x 12 top-left corner of slot 60, at (80, 380), whose green byte is
  // above 0x60. The red icon has little green there, so these come from the count.
  for (int y = 380; y < 392; ++y) {
    for (int x = 80; x < 92; ++x) light += ((At(frame, x, y) >> 8) & 0xFF) > 0x60 ? 1 : 0;
  }
  EXPECT_GT(light, 4);
  // The tinted slot is greener than the plain red icon.
  EXPECT_GT((At(frame, 150, 405) >> 8) & 0xFF, 0x40u);
  // The tooltip box under the cursor.
  const int tipX = cursor.x - 10 + 2, tipY = cursor.y - 20 + 36;
  EXPECT_TRUE(Near(At(frame, tipX, tipY), 0xFF000000, 40)) << std::hex << At(frame, tipX, tipY);

  // Under the cursor: a button highlights, a check button that is on too.
  struct Hover {
    const char* name;
    Point cursor;  // in the window
    u32 colour;
  };
  // Both points are the centres of button 10 and check button 15, which drew red and green with
  // the cursor away.
  const Hover hovers[] = {{"elements-hover-button", {164, 124}, kBlue}, {"elements-hover-check", {464, 124}, kBlue}};
  for (const Hover& h : hovers) {
    SCOPED_TRACE(h.name);
    // Screen coordinates are the window coordinates plus the window's position (10, 20).
    MoveCursor(Point{10 + h.cursor.x, 20 + h.cursor.y});
    const std::vector<u32> hovered = DrawFrame(h.name);
    // Sampled 10 pixels below the cursor, which still lies inside the 48-pixel element (rows 100
    // to 147).
    EXPECT_TRUE(Near(At(hovered, h.cursor.x, h.cursor.y + 10), h.colour)) << std::hex << At(hovered, h.cursor.x, h.cursor.y + 10);
  }
}

}  // namespace
