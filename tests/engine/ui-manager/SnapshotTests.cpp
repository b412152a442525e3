// What a player sees, drawn on the real 3D device (OpenGL offscreen): the
// chat window with the console's lines, the chat box with a line being typed
// in Hangul, the minimap with its tiles, arrow, wedge and markers, and the
// light overlay. The frames are saved under build/ui-manager-snapshots.
#include <gtest/gtest.h>


#include "Camera.h"
#include "ChatBox.h"
#include "ChatBoxTestSupport.h"
#include "IConsole.h"
#include "Interface.h"
#include "Kernel.h"
#include "GlKernelTest.h"
#include "MinimapData.h"
#include "SvrD3D.h"
#include "UiDescWriters.h"
#include "UiTestSupport.h"
#include "png_file.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"
#include "platform/win/input.h"
#include "platform/win/queue.h"

namespace {

// The colour the scene is cleared to before the interface draws; the overlay test and the layout
// test measure pixels against it.
constexpr u32 kWorld = 0xFF305030;
// The map window's pos 620,20 plus the minimap element's offset 21,21 in kLayout, so the minimap's
// top-left pixel is (641, 41) and its 128-pixel square ends at (769, 169).
constexpr int kMapLeft = 620 + 21, kMapTop = 20 + 21;  // the minimap element on the screen

// The chat window 630 holds eight text rows, 640 to 647, 16 pixels apart from y 8 to y 120; window
// 700 holds the 128×128 minimap 701; the order line lists both windows by index.
const char* const kLayout = R"(order 0 1
window 630 tex="/Rc/Interface/frame.png" size=380,160 pos=10,420 colour=0xC0FFFFFF
  element text 640 pos=8,8
  element text 641 pos=8,24
  element text 642 pos=8,40
  element text 643 pos=8,56
  element text 644 pos=8,72
  element text 645 pos=8,88
  element text 646 pos=8,104
  element text 647 pos=8,120
window 700 tex="/Rc/Interface/frame.png" size=170,170 pos=620,20 title="Map"
  element minimap 701 pos=21,21 size=128,128 colour=0xFFFFFFFF
)";

// The console the chat box is given through ChatLineDesc; it ignores every command, so a line
// typed in the test goes nowhere.
class NoLines final : public IConsole {
 public:
  void OnCommand(u32, char*) override {}
};

// The host the interface asks for the player's facing; it returns a fixed unit-length direction
// (0.6² + 0.8² = 1), so whatever is drawn from the facing is the same on every run.
class SnapshotFacingHost final : public IInterface {
 public:
  Vec3D GetMyCharDir() override { return Vec3D(0.6f, 0.0f, 0.8f); }
};

// Installed as the land size source in SetUp and removed in TearDown; the party markers below are
// placed around 128, the middle of it.
u16 SnapshotLandSize() { return 256; }

// Compares the red, green and blue bytes one at a time (shifts 16, 8 and 0) and ignores alpha;
// each must be within tolerance, so 0xFF0C140C against 0xFF101010 with tolerance 12 differs by 4,
// 4 and 4 and passes.
bool Near(u32 pixel, u32 expected, int tolerance) {
  for (unsigned shift : {16u, 8u, 0u}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

// Counts pixels of the half-open rectangle [left, right) × [top, bottom) that are Near the colour;
// rows are 800 pixels wide and nothing is bounds-checked, so callers keep the rectangle inside
// 800×600.
int CountNear(const std::vector<u32>& frame, int left, int top, int right, int bottom, u32 colour, int tolerance) {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += Near(frame[static_cast<size_t>(y) * 800 + x], colour, tolerance) ? 1 : 0;
  }
  return n;
}

class UiManagerSnapshotTest : public GlKernelTest {
 protected:
  // Every frame index here, y * 800 + x, assumes this 800×600 size.
  UiManagerSnapshotTest() : GlKernelTest(800, 600) {}
  // Runs before the kernel starts, so the kernel finds both files: the config points FontDesc at
  // the font file, which lists the same face twice, and both are written through
  // uidesc::Scrambled.
  void BeforeStart() override {
    uidesc::FontEntry font;
    font.face = "NanumGothic";
    WriteBytesTo("Rc/Font/FontDesc.ini", uidesc::Scrambled(uidesc::FontDescIni({font, font})));
    WriteBytesTo("Varnoth.cfg", uidesc::Scrambled("[System]\r\nFontDesc = /Rc/Font/FontDesc.ini\r\n"));
  }
  // A fatal failure in the base set-up returns at once, so no pictures are written and no source
  // is installed for a kernel that did not start.
  void SetUp() override {
    GlKernelTest::SetUp();
    if (HasFatalFailure()) return;
    WriteInterfacePictures();
    Dwarf_T::SetLandSizeSource(&SnapshotLandSize);
  }
  // The land size source goes first, then the chat box, both as chat box and as platform window,
  // then the interface and the kernel; composition and keyboard state belong to the platform, not
  // the test, and are cleared last so no typing carries over.
  void TearDown() override {
    Dwarf_T::SetLandSizeSource(nullptr);
    box_.Destroy();
    box_.plat::app::Window::Destroy();
    ui_.Destroy();
    GlKernelTest::TearDown();
    plat::win::InjectComposition("");  // no composition left for the next test
    plat::win::ClearKeyboardState();
  }
  // Dispatches every queued message without waiting, so injected text and composition reach the
  // chat box before the frame is drawn.
  static void Pump() {
    plat::win::Message message;
    while (plat::win::PeekMessage(&message, true)) plat::win::Dispatch(message);
  }
  // One whole frame: clear to kWorld, the interface's windows, then the chat box on top; the
  // pixels read back are saved as name.png and returned for the checks.
  std::vector<u32> DrawFrame(const std::string& name) {
    SvrD3D* d3d = SvrD3D::GetInst();
    d3d->BeginScene();
    d3d->Clear(kWorld);
    ui_.Render();
    box_.Render(0.0f);
    std::vector<u32> frame = FinishFrame();
    EXPECT_EQ(frame.size(), 800u * 600u);
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name + ".png", 800, 600, frame));
    return frame;
  }
  // Creates the chat box over the test's frame with NoLines as its console target.
  void OpenChat() {
    ASSERT_TRUE(box_.Create(ChatLineDesc(&frame_, &lines_)));
  }

  SnapshotFacingHost host_;
  NoLines lines_;
  Interface ui_;
  ChatBox box_;
};

TEST_F(UiManagerSnapshotTest, ChatWindowChatBoxAndMinimap) {
  // Writes the minimap tile data whose colours are checked through minimapdata::TileColour below.
  minimapdata::Write(1, 4);
  ui_.Create(&frame_, &host_, 0);
  ui_.FromLayout(LayoutOf(kLayout));
  OpenChat();
  Console& console = box_.GetConsole();
  const u32 colours[] = {0xFFB5D5FA, 0xFFF1E855, 0xFFFFFFFF, 0xFFF3B7B3, 0xFFE5BBF1, 0xFFF26522, 0xFFA8F6D1,
                         0xFFFF0000, 0xFFF1E855, 0xFFFFFFFF};
  const char* texts[] = {"Welcome to the village.", "Tarn: hello there", "Mira: \xbe\xc8\xb3\xe7\xc7\xcf\xbc\xbc\xbf\xe4",
                         "Whisper from Kel: behind you", "Vost shouts: market at noon", "Party: ready?",
                         "You hit the wolf for 12.", "Not enough money.", "Tarn: \xb0\xa1\xc0\xda!",
                         "Mira: on my way"};
  // Ten lines go in, more than the eight rows can show.
  for (int i = 0; i < 10; ++i) console.AddMsg(texts[i], colours[i]);
  // Row 0 goes to the bottom element 647 and row 7 to 640; row 0 is the newest, so 647 gets "Mira:
  // on my way" in white and 646 gets text 8 in yellow, as the pixel checks below expect.
  for (u32 row = 0; row < 8; ++row) console.GetText(row, ui_.Get_Deco(647 - row));
  box_.SetChatBox();
  plat::win::InjectText("hi \xed\x95\x9c");  // "hi HAN"
  plat::win::InjectComposition("\xea\xb8\x80");  // GEUL, still being composed
  Pump();
  Dwarf_T* map = ui_.Get_Deco(701);
  map->Set_Minimap(1, 0);
  // Two party members, 240 and 180 world units away: 12 and 9 map pixels.
  map->Action(0) = DecoAction{0, 1, 128 + 40, 0, 128 - 30};
  map->Action(1) = DecoAction{0, 3, 128 - 30, 0, 128 + 20};
  Camera::GetInst()->SetAt(Vec3D(1500.0f, 0.0f, 900.0f));
  Camera::GetInst()->SetPos(Vec3D(1400.0f, 100.0f, 800.0f));
  // Saved as chat-and-minimap.png.
  const std::vector<u32> frame = DrawFrame("chat-and-minimap");

  // The map around the look-at point (map pixel 139, 109): lower left in
  // tile (0, 0), upper right in tile (1, 1).
  const int cx = kMapLeft + 64, cy = kMapTop + 64;
  // The centre (cx, cy) is (705, 105); this pixel lies 30 left of it and 30 below, at index 135 *
  // 800 + 675.
  EXPECT_TRUE(Near(frame[static_cast<size_t>(cy + 30) * 800 + cx - 30], minimapdata::TileColour(0, 0), 24));
  EXPECT_TRUE(Near(frame[static_cast<size_t>(cy - 40) * 800 + cx + 40], minimapdata::TileColour(1, 1), 24));
  // The camera arrow (red) near the centre.
  EXPECT_GT(CountNear(frame, cx - 20, cy - 20, cx + 20, cy + 20, 0xFFFF0000, 60), 10);
  // Console lines: the newest at the bottom row, in their colours.
  EXPECT_GT(CountNear(frame, 18, 420 + 120, 300, 420 + 136, 0xFFFFFFFF, 60), 4);
  // Rows start at the window's top, 420: element 646 at y 104 covers 524 to 540 and holds the
  // second-newest line, yellow.
  EXPECT_GT(CountNear(frame, 18, 420 + 104, 300, 420 + 120, 0xFFF1E855, 60), 4);
  EXPECT_EQ(CountNear(frame, 18, 420 + 104, 300, 420 + 120, 0xFFFF0000, 60), 0);  // no other line's colour
  // The typed line with the syllable being composed, dark on the window.
  EXPECT_GT(CountNear(frame, 200, 550, 240, 566, 0xFF000000, 90), 8);
}

TEST_F(UiManagerSnapshotTest, TheLightOverlayDarkensTheCornersAndLeavesTheCentreClear) {
  ui_.Create(&frame_, &host_, 0);
  // With light off, black at alpha 0xC0 leaves about a quarter of the world in the corner, 0x30
  // becoming 0x0C and 0x50 becoming 0x14, while the centre at (400, 300) stays kWorld.
  ui_.Set_Color(0xC0000000);
  std::vector<u32> frame = DrawFrame("overlay-dark");
  EXPECT_TRUE(Near(frame[300 * 800 + 400], kWorld, 8));
  EXPECT_TRUE(Near(frame[5 * 800 + 5], 0xFF0C140C, 12));
  // With light on, the colour is added instead, at the centre and the corner alike: 0x30 + 0x30 =
  // 0x60 and 0x50 + 0x30 = 0x80.
  ui_.Set_Light(true);
  ui_.Set_Color(0xFF303030);
  frame = DrawFrame("overlay-light");
  EXPECT_TRUE(Near(frame[300 * 800 + 400], 0xFF608060, 8));
  EXPECT_TRUE(Near(frame[5 * 800 + 5], 0xFF608060, 8));
}

}  // namespace

namespace {

// Reads a layout source from the data directory's Rc/Interface folder.
std::string DemoSource(const std::string& name) {
  return ReadFile(std::string(OSTRAVEL_DATA_DIR) + "/Rc/Interface/" + name);
}

// The ids the login and play modules look up in their layouts.
const std::vector<u32> kLoginWindows = {1, 998, 600, 108, 109, 111, 112, 113, 114, 115, 116, 117, 118};
// Each id is looked up with Get_Deco on the whole interface, so it may sit in any window of the
// layout.
const std::vector<u32> kLoginElements = {
    81,   82,   83,   84,   85,   86,   87,   88,   56,   57,   58,   59,   91,   92,   93,   94,   61,   62,
    63,   64,   113,  116,  603,  606,  801,  802,  803,  805,  806,  807,  808,  821,  822,  823,  901,  902,
    903,  904,  905,  906,  1002, 1102, 2001, 2002, 2101, 2102, 3011, 3012, 3013, 3014, 3091, 3101, 3102, 4111,
    4112, 4113, 4114, 4115, 4002, 4101, 4102, 5021, 5022, 5023, 5024, 5025, 5031, 5032, 5033, 5034, 5041, 5042,
    5043, 5044, 5101, 5102, 6001, 6002, 6003, 6004, 6101, 6102, 7011, 7012, 7013, 7014, 7015, 7283, 7284, 7285,
    7286, 7288, 7289, 7290, 7291, 7101, 7102, 8001, 8002, 8003, 8005, 8006, 8007, 8008, 8021, 8022, 8023, 8101,
    8102, 8103};
const std::vector<u32> kPlayWindows = {6,    630,  990,  998,  1000, 2000, 2500,  3000, 4000, 5900,
                                       5901, 7000, 700,  9100, 9400, 9600, 9700, 11000, 12000};
const std::vector<u32> kPlayElements = {11,  21,  31,  41,  51,  71,  91,  92,  811,  812,  813,  911,
                                        912, 913, 914, 915, 916, 771, 772, 773, 774, 3011, 3012, 3013, 3014,
                                        3015, 615, 604, 639, 640, 991, 994, 113, 116, 2506, 4004, 5116, 9621, 9622};

// Each demo layout must hold every listed window and element id, and showing a few of its windows
// must cover part of the screen.
TEST_F(UiManagerSnapshotTest, TheDemoLayoutsHoldEveryIdTheModulesUse) {
  struct Case {
    const char* source;
    const std::vector<u32>* windows;
    const std::vector<u32>* elements;
    std::vector<u32> shown;
    const char* snapshot;
  };
  const Case cases[] = {
      {"Login.dwf.txt", &kLoginWindows, &kLoginElements, {109, 108, 113}, "login-layout"},
      {"play.dwf.txt", &kPlayWindows, &kPlayElements, {4000, 990, 6, 3000}, "play-layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ui_.Create(&frame_, &host_, 0);
    ui_.FromLayout(LayoutOf(DemoSource(c.source)));
    for (u32 id : *c.windows) EXPECT_NE(ui_.Get_Wnd(id), nullptr) << "window " << id;
    for (u32 id : *c.elements) EXPECT_NE(ui_.Get_Deco(id), nullptr) << "element " << id;
    // Only these windows are made active before drawing; the test dereferences each without a null
    // check.
    for (u32 id : c.shown) ui_.Get_Wnd(id)->Set_Active(1);
    // The check that follows allows under 432 000 of the 480 000 pixels to stay within 4 of
    // kWorld, so windows must cover at least a tenth of the screen.
    const std::vector<u32> frame = DrawFrame(c.snapshot);
    // Something of the windows is drawn over the world.
    EXPECT_LT(CountNear(frame, 0, 0, 800, 600, kWorld, 4), 800 * 600 * 9 / 10);
  }
}

}  // namespace
