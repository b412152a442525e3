// Full screen: the picture fitted to desktops of every aspect, the screen a
// full-screen window holds, and the desktop's pointer read back into the
// picture, so that a click lands on what is drawn under it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/nearest_runs.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/pointer.h"
#include "platform/win/queue.h"
#include "sdl_mouse_event.h"
#include "win/full_screen.h"
#include "win/native.h"
#include "win/native_window.h"
#include "win_test_support.h"

namespace plat::win {
namespace {

using testing::MakeChild;
using testing::MakeTopLevel;
using testing::Recorder;
using testing::TakeAll;

constexpr Extent kPicture{800, 600};

struct FitCase {
  const char* name;
  Extent area;
  Rect shown;
};

// The picture's aspect, larger and smaller; taller and wider desktops; the
// picture's own size; none at all.
const FitCase kFits[] = {
    {"same size", {800, 600}, {0, 0, 800, 600}},
    {"same aspect, larger", {1024, 768}, {0, 0, 1024, 768}},
    {"same aspect, smaller", {640, 480}, {0, 0, 640, 480}},
    {"taller", {1280, 1024}, {0, 32, 1280, 992}},
    {"wider", {1920, 1080}, {240, 0, 1680, 1080}},
    {"wider, odd bars", {1366, 768}, {171, 0, 1195, 768}},
    {"no area", {0, 0}, {0, 0, 0, 0}},
};

std::string Show(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

TEST(PictureFitTest, ThePictureKeepsItsAspectCentredBetweenBars) {
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.name);
    const Rect shown = FitPicture(kPicture, c.area);
    EXPECT_EQ(shown, c.shown);
    if (shown.Width() <= 0) continue;
    // Corners to corners; the bars beside the picture to its nearest edge.
    EXPECT_EQ(AreaToPicture(Point{shown.left, shown.top}, kPicture, c.area), (Point{0, 0}));
    EXPECT_EQ(AreaToPicture(Point{shown.right - 1, shown.bottom - 1}, kPicture, c.area), (Point{799, 599}));
    EXPECT_EQ(AreaToPicture(Point{0, 0}, kPicture, c.area), (Point{0, 0}));
    EXPECT_EQ(AreaToPicture(Point{c.area.width - 1, c.area.height - 1}, kPicture, c.area), (Point{799, 599}));
    EXPECT_EQ(AreaToPicture(Point{-50, c.area.height + 50}, kPicture, c.area), (Point{0, 599}));
  }
}

// The present shows each pixel of the picture's rectangle by the same rule
// the pointer is read back with: a click finds the pixel drawn under it.
TEST(PictureFitTest, ThePointerReadsThePixelThePresentShowsThere) {
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.name);
    const Rect shown = FitPicture(kPicture, c.area);
    if (shown.Width() <= 0) continue;
    for (const gfx::detail::CopyRun& run : gfx::detail::NearestRuns(kPicture.width, shown.Width())) {
      for (int i = 0; i < run.length; ++i) {
        const Point area{shown.left + run.target + i, shown.top};
        ASSERT_EQ(AreaToPicture(area, kPicture, c.area).x, run.source + i) << "column " << area.x;
      }
    }
    for (const gfx::detail::CopyRun& run : gfx::detail::NearestRuns(kPicture.height, shown.Height())) {
      for (int i = 0; i < run.length; ++i) {
        const Point area{shown.left, shown.top + run.target + i};
        ASSERT_EQ(AreaToPicture(area, kPicture, c.area).y, run.source + i) << "row " << area.y;
      }
    }
  }
}

// Placing the pointer on a picture's point and reading it back finds that
// point wherever the picture is shown at least at its own size.
TEST(PictureFitTest, APointPlacedOnTheDesktopReadsBackAsItself) {
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.name);
    const Rect shown = FitPicture(kPicture, c.area);
    if (shown.Width() < kPicture.width) continue;
    for (int x = 0; x < kPicture.width; ++x) {
      const Point p{x, x * kPicture.height / kPicture.width};
      const Point area = PictureToArea(p, kPicture, c.area);
      ASSERT_TRUE(shown.Contains(area)) << Show(p) << " placed at " << Show(area);
      ASSERT_EQ(AreaToPicture(area, kPicture, c.area), p) << "placed at " << Show(area);
    }
  }
}

// A top-level window at (100, 50), 400 x 300, with a button at (600, 500) -
// (700, 560) once the window covers the picture's screen.
class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnsureVideo());
    top_ = MakeTopLevel(&recorder_, Rect{100, 50, 500, 350});
    button_ = MakeChild(top_, &button_recorder_, Rect{600, 500, 700, 560});
    ASSERT_NE(GetNativeWindow(top_), nullptr);
    TakeAll();
  }
  void TearDown() override {
    LeaveFullScreen(top_);
    ClearKeyboardState();
    TakeAll();
  }
  // Full screen as the game takes it: the device holds the screen, the
  // frame then covers it.
  void EnterAndCover() {
    EnterFullScreen(top_, kPicture);
    MoveWindow(top_, GetScreenRect());
    TakeAll();
  }
  Extent DesktopWindowSize() {
    Extent size;
    SDL_GetWindowSize(GetNativeWindow(top_), &size.width, &size.height);
    return size;
  }
  // The person's mouse at a point of the desktop window: what the loop takes.
  std::vector<Message> Desktop(Uint32 type, Point at) {
    SDL_Event event = SdlMouseEvent(SDL_GetWindowID(GetNativeWindow(top_)), type, at.x, at.y);
    EXPECT_EQ(SDL_PushEvent(&event), 1);
    return TakeAll();
  }

  Recorder recorder_;
  Recorder button_recorder_;
  WindowHandle top_ = nullptr;
  WindowHandle button_ = nullptr;
};

TEST_F(FullScreenTest, TheScreenIsThePicturesSizeWhileTheWindowCoversTheDesktop) {
  const Rect desktop = detail::DesktopRect();
  ASSERT_EQ(GetScreenRect(), desktop);
  EnterAndCover();
  EXPECT_EQ(GetScreenRect(), (Rect{0, 0, 800, 600}));
  EXPECT_EQ(GetWindowRect(top_), (Rect{0, 0, 800, 600}));
  Extent size = DesktopWindowSize();
  EXPECT_EQ(size.width, desktop.Width());
  EXPECT_EQ(size.height, desktop.Height());
  // What the desktop does with its window leaves the window as it is.
  recorder_.Clear();
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.windowID = SDL_GetWindowID(GetNativeWindow(top_));
  resized.window.data1 = 1280;
  resized.window.data2 = 1024;
  ASSERT_EQ(SDL_PushEvent(&resized), 1);
  TakeAll();
  EXPECT_EQ(GetWindowRect(top_), (Rect{0, 0, 800, 600}));
  EXPECT_TRUE(recorder_.Only(msg::kSize).empty());

  LeaveFullScreen(top_);
  EXPECT_EQ(GetScreenRect(), desktop);
  size = DesktopWindowSize();
  EXPECT_EQ(size.width, 800);
  EXPECT_EQ(size.height, 600);
}

TEST_F(FullScreenTest, AWindowThatIsGoneHoldsNoScreen) {
  EnterAndCover();
  DestroyWindow(top_);
  EXPECT_EQ(GetScreenRect(), detail::DesktopRect());
}

struct DesktopCase {
  const char* name;
  Extent given;  // the size the desktop gives the window; 0 for the driver's own full screen
  std::vector<std::pair<Point, Point>> points;  // a point of the desktop window, the picture's point there
  Point on_button;                              // where the desktop shows the button's (650, 530)
};

TEST_F(FullScreenTest, TheDesktopsPointsArePointsOfThePictureShownThere) {
  const Rect desktop = detail::DesktopRect();
  ASSERT_EQ(desktop.Width(), 1024) << "the offscreen driver's desktop";
  const DesktopCase cases[] = {
      {"the driver's desktop, the picture's aspect",
       {0, 0},
       {{{512, 384}, {400, 300}}, {{0, 0}, {0, 0}}, {{1023, 767}, {799, 599}}},
       {832, 678}},
      {"taller",
       {1280, 1024},
       {{{640, 512}, {400, 300}}, {{640, 10}, {400, 0}}, {{640, 1000}, {400, 599}}},
       {1040, 880}},
      {"wider",
       {1920, 1080},
       {{{960, 540}, {400, 300}}, {{100, 540}, {0, 300}}, {{1919, 1079}, {799, 599}}},
       {1410, 954}},
      {"the picture's size", {800, 600}, {{{400, 300}, {400, 300}}, {{799, 0}, {799, 0}}}, {650, 530}},
  };
  for (const DesktopCase& c : cases) {
    SCOPED_TRACE(c.name);
    EnterAndCover();
    if (c.given.width > 0) {
      // A desktop that made the window another size.
      SDL_SetWindowFullscreen(GetNativeWindow(top_), 0);
      SDL_SetWindowSize(GetNativeWindow(top_), c.given.width, c.given.height);
      TakeAll();
    }
    for (const auto& [at, picture] : c.points) {
      const std::vector<Message> taken = Desktop(SDL_MOUSEMOTION, at);
      ASSERT_EQ(taken.size(), 1u) << Show(at);
      EXPECT_EQ(taken[0].window, top_);
      EXPECT_EQ((Point{msg::LowWordSigned(taken[0].lparam), msg::HighWordSigned(taken[0].lparam)}), picture)
          << Show(at);
      EXPECT_EQ(GetCursorPos(), picture) << Show(at);
      EXPECT_EQ(GetDesktopPointerPos(), picture) << Show(at);
    }
    const std::vector<Message> click = Desktop(SDL_MOUSEBUTTONDOWN, c.on_button);
    ASSERT_EQ(click.size(), 1u);
    EXPECT_EQ(click[0].id, msg::kLButtonDown);
    EXPECT_EQ(click[0].window, button_);
    EXPECT_EQ(click[0].lparam, msg::MakeLParam(50, 30));
    Desktop(SDL_MOUSEBUTTONUP, c.on_button);
    LeaveFullScreen(top_);
    TakeAll();
  }
}

}  // namespace
}  // namespace plat::win
