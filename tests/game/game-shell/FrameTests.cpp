// The main frame inside the test: logic switching, the developer menu and
// what the window shows.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameShellFixture.h"
#include "Logic.h"
#include "MainFrame.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrTimer.h"
#include "platform/app/resources.h"
#include "platform/app/window_overlay.h"
#include "platform/gfx/driver.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"

namespace {

using plat::app::Rect;

// Looks up a plug-in that is already loaded and calls its exported TestPluginJournal. Placeholder
// texts stand in when the library is not loaded or the symbol is missing; the dlclose gives back
// the reference the lookup took.
std::string Journal(const std::string& library) {
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return "(not loaded)";
  auto* journal = reinterpret_cast<const char* (*)()>(::dlsym(handle, "TestPluginJournal"));
  std::string text = journal != nullptr ? journal() : "(no journal)";
  ::dlclose(handle);
  return text;
}

// Installs the test plug-in under the name T000_Vosk.dll for every test. Frames are made on demand
// by StartFrame, and TearDown destroys the frame before the base fixture removes the installation.
class FrameTest : public GameShellTest {
 protected:
  void SetUp() override {
    GameShellTest::SetUp();
    InstallPlugin("TestPlugin", "T000_Vosk.dll");
  }
  void TearDown() override {
    frame_.reset();
    GameShellTest::TearDown();
  }
  void StartFrame() {
    // The empty command line gives the frame no billing number.
    frame_ = std::make_unique<MainFrame>("");
    ASSERT_TRUE(frame_->Exists());
    // Messages queued while the frame is created are handled before any check runs.
    PumpMessages();
  }
  // Returns -1 when no module is running, for example after the frame has closed.
  int Current() const { return frame_->GetLogic() != nullptr ? frame_->GetLogic()->GetCur() : -1; }
  void Click(plat::win::Point point) {
    plat::win::InjectMouseButton(frame_->Handle(), point, plat::win::vk::kLButton, true);
    plat::win::InjectMouseButton(frame_->Handle(), point, plat::win::vk::kLButton, false);
    PumpMessages();
    PumpMessages();
  }
  void Key(int vk) {
    plat::win::InjectKey(vk, true);
    plat::win::InjectKey(vk, false);
    PumpMessages();
    PumpMessages();
  }
  static plat::win::Point Centre(const Rect& rect) {
    // Integer midpoint: a rect from left 10 to right 21 gives x 15.
    return plat::win::Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  std::unique_ptr<MainFrame> frame_;
};

TEST_F(FrameTest, SwitchBuildsTheNewModuleThenDestroysTheOldOneBeforeCreatingIt) {
  StartFrame();
  ASSERT_EQ(Current(), 0);
  Logic* first = frame_->GetLogic();
  EXPECT_TRUE(frame_->ChangeLogic(0));
  EXPECT_EQ(frame_->GetLogic(), first) << "the running module is kept, not made again";
  // Logic numbers 2, -1 and 26 are all refused, and the running module is kept each time.
  EXPECT_FALSE(frame_->ChangeLogic(2));
  EXPECT_FALSE(frame_->ChangeLogic(-1));
  EXPECT_FALSE(frame_->ChangeLogic(26));
  EXPECT_EQ(frame_->GetLogic(), first);

  ASSERT_TRUE(frame_->ChangeLogic(16));
  EXPECT_EQ(Current(), 16);
  // The timer is stopped while the new module is created and must be running again once the switch
  // is done.
  EXPECT_FALSE(SvrTimer::GetInst()->IsStopped());
  // This Update is the one that appears as "update" in the plug-in's journal.
  frame_->Update(0.0f, nullptr);
  ASSERT_TRUE(frame_->ChangeLogic(0));
  const std::string plugin = dir_ + "/T000_Vosk.dll";
  // Built while the old module still stood, created after it was gone, with
  // the timer stopped; destroyed (its window still there), then deleted,
  // before the next module's window came.
  EXPECT_EQ(Journal(plugin),
            "construct(children=1) create-timer-stopped(children=0) update(children=1) destroy(children=1) "
            "destruct(children=0) ");
  EXPECT_EQ(Current(), 0);
  EXPECT_FALSE(SvrTimer::GetInst()->IsStopped());
}

TEST_F(FrameTest, ModuleThatCannotBeBuiltLeavesTheRunningOneAndAsksToQuit) {
  StartFrame();
  Logic* first = frame_->GetLogic();
  EXPECT_FALSE(frame_->ChangeLogic(17));  // its plug-in library is not installed
  EXPECT_EQ(frame_->GetLogic(), first);
  EXPECT_TRUE(PumpMessages()) << "module failure ends the program";
}

TEST_F(FrameTest, DeveloperMenuSwitchesLogicByMouseAndKeyboard) {
  StartFrame();
  plat::app::MenuBar* menu = frame_->GetMenuBar();
  ASSERT_NE(menu, nullptr);
  // The module's window starts exactly one bar height below the frame's top, so the bar sits above
  // it rather than over it.
  EXPECT_EQ(frame_->GetLogic()->GetWindowRect().top - frame_->GetWindowRect().top, plat::app::MenuBar::kBarHeight);

  // Logics, then "Vosk" (command 40018, logic 16).
  Click(Centre(menu->TitleRect(1)));
  ASSERT_TRUE(menu->IsOpen());
  // Popup 1 is Logics. The Vosk item is found by its command id, not by its position in the list.
  const auto& items = menu->Popups()[1].items;
  size_t vosk = 0;
  while (vosk < items.size() && items[vosk].id != 40018) ++vosk;
  ASSERT_LT(vosk, items.size());
  EXPECT_EQ(items[vosk].text, "Vosk");
  Click(Centre(menu->ItemRect(1, vosk)));
  // Choosing an item closes the menu before the switch is checked.
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(Current(), 16);

  // F10 opens System; Right moves to Logics, whose first item is L000.
  Key(plat::win::vk::kF1 + 9);
  // kF1 + 9 is F10, which opens popup 0 (System).
  EXPECT_EQ(menu->OpenPopup(), 0);
  Key(plat::win::vk::kRight);
  EXPECT_EQ(menu->OpenPopup(), 1);
  EXPECT_EQ(menu->HotItem(), 0);
  Key(plat::win::vk::kReturn);
  EXPECT_EQ(Current(), 0);

  // "L002" names no module: the running one stays, nothing is shown.
  Logic* running = frame_->GetLogic();
  // The command is posted directly, bypassing the menu. Unlike the unbuildable module in the
  // earlier test, no quit request follows.
  frame_->PostMessage(plat::win::msg::kCommand, 40004, 0);
  EXPECT_FALSE(PumpMessages());
  EXPECT_EQ(frame_->GetLogic(), running);

  // Quit closes the frame (which, as the program's main window, ends the program).
  menu->Choose(40001);
  // Closing passes through several rounds of messages, so the queue is pumped more than once.
  for (int i = 0; i < 3; ++i) PumpMessages();
  EXPECT_FALSE(frame_->Exists());
  EXPECT_EQ(frame_->GetLogic(), nullptr) << "closing shut the engine and the module down";
}

// debug and exclusive are the config strings written to System/Debug and SvrD3D/ExclusiveMode.
struct MenuCase {
  const char* name;
  const char* debug;
  const char* exclusive;
  bool hasMenu;
};

TEST_F(FrameTest, MenuOnlyInWindowedDebugMode) {
  const MenuCase cases[] = {
      {"windowed debug", "1", "0", true},
      {"windowed", "0", "0", false},
      {"full screen debug", "1", "1", false},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Varnoth.cfg is rewritten before each frame is made, so each case's frame reads that case's
    // settings.
    WriteConfig({{"System/Debug", c.debug}, {"SvrD3D/ExclusiveMode", c.exclusive}});
    StartFrame();
    EXPECT_EQ(frame_->GetMenuBar() != nullptr, c.hasMenu);
    ASSERT_NE(frame_->GetLogic(), nullptr);
    // The module's height equals the frame's height minus MenuHeight, whether or not the frame has
    // a bar.
    EXPECT_EQ(frame_->GetLogic()->GetClientRect().Height(), frame_->GetClientRect().Height() - frame_->MenuHeight());
    if (std::string(c.exclusive) == "0") {
      // A module's window is exactly the back buffer, the bar above it.
      EXPECT_EQ(frame_->GetLogic()->GetClientRect().Width(), 800);
      EXPECT_EQ(frame_->GetLogic()->GetClientRect().Height(), 600);
      EXPECT_EQ(frame_->GetClientRect().Height(), 600 + frame_->MenuHeight());
      EXPECT_EQ(SvrD3D::GetInst()->GetScrSize().cy, 600);
    }
    // Each frame is destroyed and its messages drained before the next case builds a new one.
    frame_.reset();
    PumpMessages();
  }
}

// A refused engine start is reported and the quit asked for, but the start
// goes on: screen mode, the command line's number, the start logic. The
// engine read no configuration, so its built-in values decide.
TEST_F(FrameTest, AFailedEngineStartStillChoosesTheScreenAndStartsTheLogic) {
  // Kernel::Init refuses to start from a working directory this deep.
  std::filesystem::current_path(TooDeepFolder());
  SvrEnv* env = SvrEnv::GetInst();
  // A default-constructed SvrEnv holds the built-in values; copying them onto the shared instance
  // keeps settings left by earlier code from deciding the outcome.
  const SvrEnv builtIn;
  env->m_bExclusiveMode = builtIn.m_bExclusiveMode;
  env->m_bDebug = builtIn.m_bDebug;
  env->m_nStart = builtIn.m_nStart;
  // The third word, 4242, is the billing number CommandLine takes, and it must reach m_nBillingID.
  frame_ = std::make_unique<MainFrame>("player x 4242");
  ASSERT_TRUE(frame_->Exists());
  EXPECT_EQ(Current(), builtIn.m_nStart);
  EXPECT_NE(frame_->GetMenuBar(), nullptr) << "windowed, with the developer menu";
  EXPECT_EQ(env->m_nBillingID, 4242);
  EXPECT_TRUE(PumpMessages()) << "the failure asks the program to end";
  frame_.reset();
  // The working directory goes back to dir_ before teardown removes the installation.
  std::filesystem::current_path(dir_);
}

TEST_F(FrameTest, TheWindowsIconIsTheProgramsIconPicture) {
  StartFrame();
  const plat::app::DialogBitmap& icon = frame_->GetIcon();
  ASSERT_TRUE(icon.Valid());
  // The icon is compared pixel by pixel with bitmap resource 103.
  const plat::app::DialogBitmap picture = plat::app::LoadBitmapResource(103);
  ASSERT_TRUE(picture.Valid());
  ASSERT_EQ(icon.Width(), picture.Width());
  ASSERT_EQ(icon.Height(), picture.Height());
  for (int y = 0; y < icon.Height(); ++y) {
    for (int x = 0; x < icon.Width(); ++x) ASSERT_EQ(icon.PixelAt(x, y), picture.PixelAt(x, y)) << x << "," << y;
  }
  // The program's own tile: its colour shows, and its corners are see-through.
  EXPECT_EQ(icon.PixelAt(0, 0) >> 24, 0u);
  // Pixels are 0xAARRGGBB: the top byte is alpha, bits 16 to 23 are red and bits 0 to 7 are blue;
  // red and blue are allowed to differ by up to 0x30.
  const uint32_t inside = icon.PixelAt(4, icon.Height() / 2);
  EXPECT_EQ(inside >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((inside >> 16) & 0xFF), 0x7A, 0x30);
  EXPECT_NEAR(static_cast<int>(inside & 0xFF), 0x9D, 0x30);
}

TEST_F(FrameTest, SnapshotOfTheMainFrameWithItsMenuOpen) {
  // Uses the OpenGL backend rather than the fixture's default; TearDown sets the default backend
  // back.
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
  StartFrame();
  plat::app::MenuBar* menu = frame_->GetMenuBar();
  ASSERT_NE(menu, nullptr);
  Click(Centre(menu->TitleRect(1)));
  ASSERT_TRUE(menu->IsOpen());
  frame_->Update(0.0f, nullptr);
  frame_->Render(0.0f);

  // The window as the device presents it: the picture below the bar, the
  // bar and the open menu laid over it.
  const Rect client = frame_->GetClientRect();
  const int width = client.Width();
  const int height = client.Height();
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  ASSERT_NE(device, nullptr);
  std::vector<uint32_t> picture;
  ASSERT_TRUE(device->ReadBackBuffer(&picture));
  const int bw = static_cast<int>(device->BackBufferWidth());
  const int bh = static_cast<int>(device->BackBufferHeight());
  const plat::app::WindowOverlay overlay = plat::app::GetWindowOverlay(frame_->Handle());
  ASSERT_EQ(overlay.top_inset, plat::app::MenuBar::kBarHeight);
  std::vector<uint32_t> window(static_cast<size_t>(width) * height);
  // The back buffer is scaled into the window area below the bar by nearest sample. Row y reads
  // back-buffer row y * bh / pictureHeight: with bh 600 and pictureHeight 300, row 150 reads row
  // 300.
  const int pictureHeight = height - overlay.top_inset;
  for (int y = 0; y < pictureHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      window[static_cast<size_t>(y + overlay.top_inset) * width + x] =
          picture[static_cast<size_t>(y * bh / pictureHeight) * bw + x * bw / width];
    }
  }
  // The overlay's patches (bar and open popup) are copied over the picture, cut off at the
  // window's right and bottom edges.
  for (const plat::app::OverlayPatch& patch : overlay.patches) {
    for (int y = 0; y < patch.rect.Height(); ++y) {
      for (int x = 0; x < patch.rect.Width(); ++x) {
        const int wx = patch.rect.left + x;
        const int wy = patch.rect.top + y;
        if (wx < width && wy < height) {
          window[static_cast<size_t>(wy) * width + wx] = patch.argb[static_cast<size_t>(y) * patch.rect.Width() + x];
        }
      }
    }
  }
  std::filesystem::create_directories(QUORL_SNAPSHOT_DIR);
  EXPECT_TRUE(WritePng(std::string(QUORL_SNAPSHOT_DIR) + "/main_frame_menu.png", width, height, window));

  // Drops the alpha byte so the checks compare colour only.
  const auto rgb = [&](int x, int y) { return window[static_cast<size_t>(y) * width + x] & 0xFFFFFF; };
  EXPECT_EQ(rgb(width - 5, 5), 0xD4D0C8u) << "the bar's face";
  EXPECT_EQ(rgb(width / 2, height - 10), 0x0000FFu) << "L000's blue below the menu";
  const Rect popup = menu->PopupRect(1);
  EXPECT_EQ(rgb(popup.right - 6, popup.bottom - 6), 0xD4D0C8u) << "the open popup over the picture";
  const Rect title = menu->TitleRect(1);
  EXPECT_EQ(rgb(title.left + 1, title.top + 3), 0x0A246Au) << "the open title is highlighted";
  // Some text in the popup: dark pixels in its first item row.
  const Rect item = menu->ItemRect(1, 0);
  // Counts pixels in the first item row whose blue channel is below 0x40; more than 10 such pixels
  // means text was drawn there.
  int dark = 0;
  for (int y = item.top; y < item.bottom; ++y) {
    for (int x = item.left; x < item.right; ++x) dark += (rgb(x, y) & 0xFF) < 0x40 ? 1 : 0;
  }
  EXPECT_GT(dark, 10);
}

}  // namespace
