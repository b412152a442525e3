// The input server on the platform's key state and cursor: synchronous and
// asynchronous key queries, blocking, texts of keys, and the cursor relative
// to the game's picture in the main window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RuntimeKernel.h"
#include "SvrLInput.h"
#include "platform/app/menu_bar.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"
#include "sdl_mouse_event.h"
#include "win/native.h"

namespace {

using plat::win::Point;

// On a shown main frame, which therefore has the keyboard.
class InputTest : public RuntimeKernel {
 protected:
  bool FrameVisible() const override { return true; }

  // The key goes down (or up) and the loop takes its message.
  static void Press(int vk, bool down = true) {
    plat::win::InjectKey(vk, down);
    TakeMessages();
  }
  static void TakeMessages() {
    plat::win::Message message;
    while (plat::win::PeekMessage(&message, true)) {
    }
  }
  void MoveCursor(Point client) { plat::win::InjectMouseMove(frame_.Handle(), client); }

  SvrLInput* input_ = SvrLInput::GetInst();
};

TEST_F(InputTest, KeyDownFollowsTheMessagesTheLoopHasTaken) {
  plat::win::InjectKey('A', true);
  EXPECT_FALSE(input_->IsKeyDn('A'));  // still queued
  TakeMessages();
  EXPECT_TRUE(input_->IsKeyDn('A'));
  EXPECT_FALSE(input_->IsKeyDn('B'));
  Press('A', false);
  EXPECT_FALSE(input_->IsKeyDn('A'));
}

TEST_F(InputTest, TextOfKeysAsksEachCharacter) {
  Press('A');
  Press(plat::win::vk::kSpace);
  struct Case {
    std::string keys;
    bool down;
  };
  const Case cases[] = {
      {"QA", true},  // only the second is held
      {"A", true},   {"Q", false}, {"", false}, {" ", true},
      {"a", false},  // lower case is not the letter's key code
  };
  for (const Case& c : cases) EXPECT_EQ(input_->IsKeyDn(c.keys), c.down) << '"' << c.keys << '"';
}

TEST_F(InputTest, CodeBeyondTheKeyTableIsNeverDown) {
  Press('A');
  EXPECT_FALSE(input_->IsKeyDn(0x100u + 'A'));
  Point cursor{-1, -1};
  EXPECT_FALSE(input_->GetKeyState(0x100u + 'A', &cursor));
}

TEST_F(InputTest, BlockedServerAnswersNoKeyButStillTheCursor) {
  MoveCursor({40, 30});
  Press('A');
  input_->SetBlock(true);
  EXPECT_FALSE(input_->IsEnable());
  EXPECT_FALSE(input_->IsKeyDn('A'));
  EXPECT_FALSE(input_->IsKeyDn("A"));
  Point cursor{-7, -7};
  EXPECT_FALSE(input_->GetKeyState('A', &cursor));
  EXPECT_EQ(cursor, (Point{-7, -7}));  // not written while blocked
  EXPECT_EQ(input_->GetCursorPos(), (Point{40, 30}));

  input_->SetBlock(false);
  EXPECT_TRUE(input_->IsEnable());
  EXPECT_TRUE(input_->IsKeyDn('A'));
  EXPECT_TRUE(input_->GetKeyState('A', &cursor));
  EXPECT_EQ(cursor, (Point{40, 30}));
}

TEST_F(InputTest, AsynchronousStateSeesAPressThatIsAlreadyOver) {
  plat::win::InjectKey('K', true);
  plat::win::InjectKey('K', false);  // neither message taken yet
  EXPECT_TRUE(input_->GetKeyState('K', nullptr));
  EXPECT_FALSE(input_->GetKeyState('K', nullptr));  // the press was reported

  plat::win::InjectKey('K', true);  // held: answered at every query
  EXPECT_TRUE(input_->GetKeyState('K', nullptr));
  EXPECT_TRUE(input_->GetKeyState('K', nullptr));
}

TEST_F(InputTest, ClearKeyStateForgetsHeldKeys) {
  Press('A');
  input_->ClearKeyState();
  EXPECT_FALSE(input_->IsKeyDn('A'));
  EXPECT_FALSE(input_->GetKeyState('A', nullptr));
}

TEST_F(InputTest, CursorIsRelativeToTheClientArea) {
  const Point cases[] = {{0, 0}, {-25, 10}, {811, 649}, {300, -4}};
  for (const Point& client : cases) {
    MoveCursor(client);
    EXPECT_EQ(input_->GetCursorPos(), client) << client.x << "," << client.y;
  }
}

// The developer menu bar takes the top of the client area above the picture:
// the cursor counts from the picture's corner, whichever way it is asked.
TEST_F(InputTest, WithTheMenuBarShownTheCursorCountsFromThePictureBelowIt) {
  frame_.SetMenuBar(
      std::make_unique<plat::app::MenuBar>(std::vector<plat::app::MenuPopup>{{"File", {{40001, "Quit"}}}}));
  const int bar = frame_.MenuHeight();
  ASSERT_GT(bar, 0);
  struct Case {
    Point client;
    Point picture;
  };
  const Case cases[] = {
      {{400, 300 + bar}, {400, 300}},
      {{0, bar}, {0, 0}},
      {{30, bar / 2}, {30, bar / 2 - bar}},  // over the bar: above the picture
  };
  plat::win::InjectMouseButton(frame_.Handle(), cases[0].client, plat::win::vk::kLButton, true);
  TakeMessages();
  for (const Case& c : cases) {
    MoveCursor(c.client);
    EXPECT_EQ(input_->GetCursorPos(), c.picture) << "client " << c.client.x << "," << c.client.y;
    Point held{-1, -1};
    EXPECT_TRUE(input_->GetKeyState(plat::win::vk::kLButton, &held));
    EXPECT_EQ(held, c.picture) << "client " << c.client.x << "," << c.client.y;
  }
}

// Full screen the screen is the picture and the window covers the desktop,
// whatever size the desktop gave it: the cursor is the picture's point the
// desktop shows under the person's mouse, bars counting as the picture's edge.
class FullScreenInputTest : public InputTest {
 protected:
  bool FullScreen() const override { return true; }

  // The person's mouse at a point of the desktop window.
  void Desktop(Uint32 type, Point at) {
    SDL_Event event =
        SdlMouseEvent(SDL_GetWindowID(plat::win::GetNativeWindow(frame_.Handle())), type, at.x, at.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    TakeMessages();
  }
};

TEST_F(FullScreenInputTest, TheCursorIsThePicturesPointTheDesktopShowsUnderThePointer) {
  ASSERT_EQ(plat::win::GetScreenRect(), (plat::win::Rect{0, 0, 800, 600}));
  frame_.Move(plat::win::GetScreenRect());  // as the game's frame covers the screen
  struct Case {
    const char* name;
    int width, height;  // the desktop window
    Point desktop, picture;
  };
  const Case cases[] = {
      {"the picture's aspect", 1024, 768, {512, 384}, {400, 300}},
      {"taller", 1280, 1024, {64, 40}, {40, 5}},
      {"taller, on the bar above", 1280, 1024, {640, 10}, {400, 0}},
      {"wider", 1920, 1080, {1679, 1079}, {799, 599}},
      {"wider, on the bar beside", 1920, 1080, {100, 540}, {0, 300}},
      {"the picture's size", 800, 600, {123, 456}, {123, 456}},
  };
  SDL_Window* native = plat::win::GetNativeWindow(frame_.Handle());
  ASSERT_NE(native, nullptr);
  SDL_SetWindowFullscreen(native, 0);  // a desktop that makes the window the size it likes
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_SetWindowSize(native, c.width, c.height);
    Desktop(SDL_MOUSEMOTION, c.desktop);
    EXPECT_EQ(input_->GetCursorPos(), c.picture);
    Desktop(SDL_MOUSEBUTTONDOWN, c.desktop);
    Point held{-1, -1};
    EXPECT_TRUE(input_->GetKeyState(plat::win::vk::kLButton, &held));
    EXPECT_EQ(held, c.picture);
    Desktop(SDL_MOUSEBUTTONUP, c.desktop);
  }
}

}  // namespace
