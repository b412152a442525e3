// What a player sees, drawn on the real 3D device (OpenGL offscreen): the
// chat window with the console's lines, the chat box with a line being typed
// in Hangul, the minimap with its tiles, arrow, wedge and markers, and the
// light overlay. The frames are saved under build/ui-manager-snapshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "Camera.h"
#include "ChatBox.h"
#include "IConsole.h"
#include "ImageWriters.h"
#include "Interface.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "MinimapData.h"
#include "SvrD3D.h"
#include "UiDescWriters.h"
#include "UiTestSupport.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"
#include "platform/win/input.h"
#include "platform/win/queue.h"

namespace {

constexpr u32 kWorld = 0xFF305030;
constexpr int kMapLeft = 620 + 21, kMapTop = 20 + 21;  // the minimap element on the screen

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

class NoLines final : public IConsole {
 public:
  void OnCommand(u32, char*) override {}
};

class FacingHost final : public IInterface {
 public:
  Vec3D GetMyCharDir() override { return Vec3D(0.6f, 0.0f, 0.8f); }
};

u16 LandSize() { return 256; }

bool Near(u32 pixel, u32 expected, int tolerance) {
  for (unsigned shift : {16u, 8u, 0u}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

int CountNear(const std::vector<u32>& frame, int left, int top, int right, int bottom, u32 colour, int tolerance) {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += Near(frame[static_cast<size_t>(y) * 800 + x], colour, tolerance) ? 1 : 0;
  }
  return n;
}

class UiManagerSnapshotTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    uidesc::FontEntry font;
    font.face = "NanumGothic";
    WriteBytesTo("Rc/Font/FontDesc.ini", uidesc::Scrambled(uidesc::FontDescIni({font, font})));
    WriteBytesTo("Varnoth.cfg", uidesc::Scrambled("[System]\r\nFontDesc = /Rc/Font/FontDesc.ini\r\n"));
    plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
    ASSERT_TRUE(frame_.Create("Ostravel", 800, 600, false));
    ASSERT_TRUE(Kernel::Init(&frame_));
    ASSERT_NE(SvrD3D::GetInst()->Get3DDev(), nullptr) << "no OpenGL device";
    WriteInterfacePictures();
    Dwarf_T::SetLandSizeSource(&LandSize);
  }
  void TearDown() override {
    Dwarf_T::SetLandSizeSource(nullptr);
    box_.Destroy();
    box_.plat::app::Window::Destroy();
    ui_.Destroy();
    Kernel::Uninit();
    frame_.Destroy();
    plat::win::ClearKeyboardState();
    KernelTestDir::TearDown();
  }
  static void Pump() {
    plat::win::Message message;
    while (plat::win::PeekMessage(&message, true)) plat::win::Dispatch(message);
  }
  std::vector<u32> DrawFrame(const std::string& name) {
    SvrD3D* d3d = SvrD3D::GetInst();
    d3d->BeginScene();
    d3d->Clear(kWorld);
    ui_.Render();
    box_.Render(0.0f);
    d3d->EndScene();
    std::vector<u32> frame;
    EXPECT_TRUE(d3d->GetBgSurf()->Read(&frame));
    d3d->Flip();
    EXPECT_EQ(frame.size(), 800u * 600u);
    imagewrite::Bitmap picture;
    picture.width = 800;
    picture.height = 600;
    picture.argb = frame;
    for (u32& p : picture.argb) p |= 0xFF000000;
    std::filesystem::create_directories(OSTRAVEL_SNAPSHOT_DIR);
    EXPECT_TRUE(
        imagewrite::WriteFile(std::string(OSTRAVEL_SNAPSHOT_DIR) + "/" + name + ".png", imagewrite::Png(picture)));
    return frame;
  }
  void OpenChat() {
    _ChatBoxDesc desc;
    desc.pParent = &frame_;
    desc.dwID = 1124;
    desc.nLeft = 200;
    desc.nTop = 550;
    desc.nRight = 600;
    desc.nBottom = 570;
    desc.pConOut = &lines_;
    desc.wCapacity = 8;
    ASSERT_TRUE(box_.Create(desc));
  }

  plat::app::FrameWindow frame_;
  FacingHost host_;
  NoLines lines_;
  Interface ui_;
  ChatBox box_;
};

TEST_F(UiManagerSnapshotTest, ChatWindowChatBoxAndMinimap) {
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
  for (int i = 0; i < 10; ++i) console.AddMsg(texts[i], colours[i]);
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
  const std::vector<u32> frame = DrawFrame("chat-and-minimap");

  // The map around the look-at point (map pixel 139, 109): lower left in
  // tile (0, 0), upper right in tile (1, 1).
  const int cx = kMapLeft + 64, cy = kMapTop + 64;
  EXPECT_TRUE(Near(frame[static_cast<size_t>(cy + 30) * 800 + cx - 30], minimapdata::TileColour(0, 0), 24));
  EXPECT_TRUE(Near(frame[static_cast<size_t>(cy - 40) * 800 + cx + 40], minimapdata::TileColour(1, 1), 24));
  // The camera arrow (red) near the centre.
  EXPECT_GT(CountNear(frame, cx - 20, cy - 20, cx + 20, cy + 20, 0xFFFF0000, 60), 10);
  // Console lines: the newest at the bottom row, in their colours.
  EXPECT_GT(CountNear(frame, 18, 420 + 120, 300, 420 + 136, 0xFFFFFFFF, 60), 4);
  EXPECT_GT(CountNear(frame, 18, 420 + 104, 300, 420 + 120, 0xFFF1E855, 60), 4);
  EXPECT_EQ(CountNear(frame, 18, 420 + 104, 300, 420 + 120, 0xFFFF0000, 60), 0);  // no other line's colour
  // The typed line with the syllable being composed, dark on the window.
  EXPECT_GT(CountNear(frame, 200, 550, 240, 566, 0xFF000000, 90), 8);
}

TEST_F(UiManagerSnapshotTest, TheLightOverlayDarkensTheCornersAndLeavesTheCentreClear) {
  ui_.Create(&frame_, &host_, 0);
  ui_.Set_Color(0xC0000000);
  std::vector<u32> frame = DrawFrame("overlay-dark");
  EXPECT_TRUE(Near(frame[300 * 800 + 400], kWorld, 8));
  EXPECT_TRUE(Near(frame[5 * 800 + 5], 0xFF0C140C, 12));
  ui_.Set_Light(true);
  ui_.Set_Color(0xFF303030);
  frame = DrawFrame("overlay-light");
  EXPECT_TRUE(Near(frame[300 * 800 + 400], 0xFF608060, 8));
  EXPECT_TRUE(Near(frame[5 * 800 + 5], 0xFF608060, 8));
}

}  // namespace
