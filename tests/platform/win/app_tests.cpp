// The application framework: the run loop with idle processing, the frame
// window, and window objects turning messages into handler calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/frame_window.h"
#include "platform/app/window.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "win_test_support.h"

namespace plat::app {
namespace {

namespace msg = win::msg;

// An application whose parts are filled in by each test.
class ScriptedApp : public Application {
 public:
  // The default init succeeds, and the default idle answers false, meaning no more idle work is
  // wanted.
  std::function<bool()> init = [] { return true; };
  std::function<bool(long)> idle = [](long) { return false; };
  std::function<int()> exit;

  bool InitInstance() override { return init(); }
  bool OnIdle(long count) override { return idle(count); }
  // Without a scripted exit, the base ExitInstance decides the code; the first test shows it
  // returns the quit code.
  int ExitInstance() override { return exit ? exit() : Application::ExitInstance(); }
};

TEST(ApplicationTest, RunAnswersTheQuitCode) {
  ScriptedApp app;
  // Constructing an application makes it the one Current returns.
  EXPECT_EQ(Application::Current(), &app);
  app.init = [] {
    // The quit is queued during init. Run's loop takes it as its first message and ends with its
    // code.
    win::PostQuit(-1);
    return true;
  };
  EXPECT_EQ(app.Run(), -1);
  EXPECT_EQ(app.QuitCode(), -1);
}

TEST(ApplicationTest, ExitInstanceDecidesTheExitCode) {
  ScriptedApp app;
  app.init = [] {
    win::PostQuit(3);
    return true;
  };
  // ExitInstance's answer becomes Run's result: quit code 3 times 10 gives 30.
  app.exit = [&] { return app.QuitCode() * 10; };
  EXPECT_EQ(app.Run(), 30);
}

TEST(ApplicationTest, FailedInitSkipsTheLoopButStillExits) {
  ScriptedApp app;
  win::testing::Recorder recorder;
  const win::WindowHandle window = win::testing::MakeTopLevel(&recorder, Rect{0, 0, 10, 10}, 0);
  // The message is queued before Run. Because init fails, the loop never runs and the window never
  // receives it, yet ExitInstance still runs and its 8 is returned.
  win::Post(window, msg::kUser, 0, 0);
  bool exited = false;
  app.init = [] { return false; };
  app.exit = [&] {
    exited = true;
    return 8;
  };
  EXPECT_EQ(app.Run(), 8);
  EXPECT_TRUE(exited);
  EXPECT_TRUE(recorder.Only(msg::kUser).empty());
}

TEST(ApplicationTest, IdleCountsUpWhileTheQueueIsEmptyAndRestartsAfterEachMessage) {
  ScriptedApp app;
  std::vector<std::string> events;
  win::testing::Recorder recorder;
  const win::WindowHandle window = win::testing::MakeTopLevel(&recorder, Rect{0, 0, 10, 10}, 0);
  // Every message is recorded before being passed on to DefaultHandling, so the window otherwise
  // behaves normally.
  recorder.reply = [&](win::WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    if (m == msg::kUser) events.push_back("message");
    return win::DefaultHandling(w, m, wp, lp);
  };
  int round = 0;
  // Traced: with an empty queue, idle is called with 0, 1, 2 and 3 while it answers true. At 3 it
  // posts a message and answers false, so the loop waits until that message arrives. Dispatching
  // the message restarts the count, so idle 0 follows. At idle 1 a quit is posted, and Run returns
  // 5.
  app.idle = [&](long count) {
    events.push_back("idle " + std::to_string(count));
    if (round == 0 && count == 3) {
      // Done idling; the message ends the wait that follows.
      ++round;
      win::Post(window, msg::kUser, 0, 0);
      return false;
    }
    if (round == 1 && count == 1) {
      win::PostQuit(5);
      return false;
    }
    return true;
  };
  EXPECT_EQ(app.Run(), 5);
  EXPECT_EQ(events, (std::vector<std::string>{"idle 0", "idle 1", "idle 2", "idle 3", "message",
                                              "idle 0", "idle 1"}));
}

TEST(ApplicationTest, IdleWaitsWhileMessagesArePending) {
  ScriptedApp app;
  win::testing::Recorder recorder;
  const win::WindowHandle window = win::testing::MakeTopLevel(&recorder, Rect{0, 0, 10, 10}, 0);
  int idles = 0;
  app.init = [&] {
    // Three messages and the quit are queued before the loop starts. Idle runs only when the queue
    // is empty, and the quit is reached first, so idle is never called.
    for (int i = 0; i < 3; ++i) win::Post(window, msg::kUser, 0, 0);
    win::PostQuit(0);
    return true;
  };
  app.idle = [&](long) {
    ++idles;
    return true;
  };
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(idles, 0);
  EXPECT_EQ(recorder.Only(msg::kUser).size(), 3u);
}

class MainFrame : public FrameWindow {
 public:
  bool nc_destroy_saw_no_handle = false;

 protected:
  void OnNcDestroy() override {
    // Checks that the object's handle is already cleared by the time OnNcDestroy runs.
    nc_destroy_saw_no_handle = Handle() == nullptr;
    FrameWindow::OnNcDestroy();
  }
};

TEST(FrameWindowTest, ClosingTheMainWindowEndsTheApplicationWithZero) {
  ScriptedApp app;
  MainFrame frame;
  app.init = [&] {
    // Posting kClose to the window set as the main window destroys it and ends Run with code 0.
    // Create passes the caption bytes through unchanged, as the next test checks with GetText.
    if (!frame.Create("\xB0\xA1", 640, 480)) return false;
    app.SetMainWindow(&frame);
    frame.PostMessage(msg::kClose);
    return true;
  };
  EXPECT_EQ(app.Run(), 0);
  EXPECT_FALSE(frame.Exists());
  EXPECT_TRUE(frame.nc_destroy_saw_no_handle);
}

TEST(FrameWindowTest, CentredOnTheScreenWithTheCaption) {
  MainFrame frame;
  // The final false leaves the window hidden. Centring means the screen margins left and right are
  // equal, and so are those above and below.
  ASSERT_TRUE(frame.Create("\xC5\xD7", 640, 480, false));
  const Rect screen = win::GetScreenRect();
  const Rect rect = frame.GetWindowRect();
  EXPECT_EQ(rect.Width(), 640);
  EXPECT_EQ(rect.Height(), 480);
  EXPECT_EQ(rect.left - screen.left, screen.right - rect.right);
  EXPECT_EQ(rect.top - screen.top, screen.bottom - rect.bottom);
  EXPECT_EQ(frame.GetText(), "\xC5\xD7");
  EXPECT_FALSE(win::IsVisible(frame.Handle()));
  EXPECT_NE(win::GetStyle(frame.Handle()) & win::style::kDoubleClicks, 0u);
}

TEST(FrameWindowTest, AFrameThatIsNotTheMainWindowDoesNotQuit) {
  ScriptedApp app;
  MainFrame main_frame;
  MainFrame other;
  ASSERT_TRUE(main_frame.Create("main", 100, 100, false));
  ASSERT_TRUE(other.Create("other", 100, 100, false));
  app.SetMainWindow(&main_frame);
  // Destroying a frame that is not the main window queues no quit; PeekMessage, which removes what
  // it finds, finds nothing.
  other.Destroy();
  win::Message message;
  EXPECT_FALSE(win::PeekMessage(&message, true));
}

// Records what each handler was called with.
class Probe : public Window {
 public:
  std::vector<std::string> calls;
  // OnCreate returns this value; -1 makes creation fail.
  int create_answer = 0;
  Window* child_made_in_create = nullptr;
  // OnMouseWheel returns this value, and SendMessage reports it as 1 or 0.
  bool wheel_answer = true;

 protected:
  int OnCreate() override {
    calls.push_back(Handle() != nullptr ? "create with handle" : "create without handle");
    return create_answer;
  }
  void OnNcDestroy() override { calls.push_back("ncdestroy"); }
  void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override {
    calls.push_back("keydown " + std::to_string(vk) + " " + std::to_string(repeat) + " " +
                    std::to_string(flags));
  }
  void OnChar(uint32_t ch, uint32_t repeat, uint32_t) override {
    calls.push_back("char " + std::to_string(ch) + " " + std::to_string(repeat));
  }
  void OnLButtonDown(uint32_t flags, Point p) override { Mouse("ldown", flags, p); }
  void OnRButtonDblClk(uint32_t flags, Point p) override { Mouse("rdbl", flags, p); }
  void OnMouseMove(uint32_t flags, Point p) override { Mouse("move", flags, p); }
  bool OnMouseWheel(uint32_t flags, int delta, Point p) override {
    Mouse("wheel " + std::to_string(delta), flags, p);
    return wheel_answer;
  }
  void OnSize(uint32_t type, int w, int h) override {
    calls.push_back("size " + std::to_string(type) + " " + std::to_string(w) + "x" + std::to_string(h));
  }
  void OnTimer(uintptr_t id) override { calls.push_back("timer " + std::to_string(id)); }
  void OnActivate(bool active) override { calls.push_back(active ? "activate" : "deactivate"); }
  bool OnCommand(uint16_t id, uint16_t code, WindowHandle) override {
    calls.push_back("command " + std::to_string(id) + " " + std::to_string(code));
    // Only id 1 counts as handled. Other ids fall through to default handling.
    return id == 1;
  }

 private:
  void Mouse(const std::string& what, uint32_t flags, Point p) {
    calls.push_back(what + " " + std::to_string(flags) + " " + std::to_string(p.x) + "," +
                    std::to_string(p.y));
  }
};

TEST(WindowObjectTest, MessagesAreUnpackedIntoHandlerArguments) {
  Probe probe;
  ASSERT_TRUE(probe.CreateTopLevel("probe", Rect{0, 0, 100, 100}, 0));
  probe.calls.clear();
  struct Case {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
    std::string call;
    intptr_t result;
  };
  // Worked values: the key-down lparam 0x401E0003 splits into repeat 3 (low word) and flags 0x401E
  // = 16414 (high word); 'A' is 65. The wheel's wparam carries the flags kMkShift in its low word
  // and delta -240 in its high word. The command's wparam gives id 1 and code 2.
  const Case cases[] = {
      {msg::kKeyDown, 'A', static_cast<intptr_t>(0x401E0003u), "keydown 65 3 16414", 0},
      {msg::kChar, 0xB0, 1, "char 176 1", 0},
      {msg::kLButtonDown, msg::kMkLButton, msg::MakeLParam(-5, 7), "ldown 1 -5,7", 0},
      {msg::kRButtonDblClk, msg::kMkRButton, msg::MakeLParam(300, -2), "rdbl 2 300,-2", 0},
      {msg::kMouseMove, 0, msg::MakeLParam(1, 2), "move 0 1,2", 0},
      {msg::kMouseWheel, static_cast<uintptr_t>(msg::MakeLParam(msg::kMkShift, -240)),
       msg::MakeLParam(9, 8), "wheel -240 4 9,8", 1},
      {msg::kSize, msg::kSizeMaximized, msg::MakeLParam(800, 600), "size 2 800x600", 0},
      {msg::kTimer, 12, 0, "timer 12", 0},
      {msg::kActivate, msg::kActive, 0, "activate", 0},
      {msg::kActivate, msg::kInactive, 0, "deactivate", 0},
      {msg::kCommand, static_cast<uintptr_t>(msg::MakeLParam(1, 2)), 0, "command 1 2", 0},
  };
  for (const Case& c : cases) {
    probe.calls.clear();
    // SendMessage returns the handler's result: 0 for handlers that return nothing, and 1 when the
    // wheel handler answers true.
    EXPECT_EQ(probe.SendMessage(c.message, c.wparam, c.lparam), c.result) << c.call;
    ASSERT_EQ(probe.calls.size(), 1u) << c.call;
    EXPECT_EQ(probe.calls[0], c.call);
  }
}

TEST(WindowObjectTest, HandleIsKnownDuringCreateAndRefusalFailsCreation) {
  Probe parent;
  ASSERT_TRUE(parent.CreateTopLevel("parent", Rect{0, 0, 100, 100}, 0));
  // OnCreate runs after the handle has been assigned, so handlers may already use it.
  EXPECT_EQ(parent.calls.at(0), "create with handle");

  Probe refused;
  refused.create_answer = -1;
  // A refused OnCreate fails creation. The window is torn down, OnNcDestroy still runs and the
  // handle goes back to null.
  EXPECT_FALSE(refused.CreateChild(&parent, Rect{0, 0, 10, 10}, 5));
  EXPECT_FALSE(refused.Exists());
  EXPECT_EQ(refused.Handle(), nullptr);
  EXPECT_EQ(refused.calls.back(), "ncdestroy");

  Probe child;
  ASSERT_TRUE(child.CreateChild(&parent, Rect{0, 0, 10, 10}, 5));
  EXPECT_EQ(win::GetChildById(parent.Handle(), 5), child.Handle());
  // An object that already owns a window cannot create a second one.
  EXPECT_FALSE(child.CreateChild(&parent, Rect{0, 0, 10, 10}, 6));  // one window per object
}

TEST(WindowObjectTest, FromHandleFindsTheObject) {
  Probe probe;
  ASSERT_TRUE(probe.CreateTopLevel("probe", Rect{0, 0, 10, 10}, 0));
  EXPECT_EQ(Window::FromHandle(probe.Handle()), &probe);

  win::testing::Recorder plain;
  // Only windows created through a Window object map back. A window with a plain recorder or with
  // no handler gives null, and so does a destroyed window's old handle.
  EXPECT_EQ(Window::FromHandle(win::testing::MakeTopLevel(&plain, Rect{0, 0, 10, 10}, 0)), nullptr);
  EXPECT_EQ(Window::FromHandle(win::testing::MakeTopLevel(nullptr, Rect{0, 0, 10, 10}, 0)), nullptr);
  const WindowHandle gone = probe.Handle();
  probe.Destroy();
  EXPECT_EQ(Window::FromHandle(gone), nullptr);
}

TEST(WindowObjectTest, UnhandledCommandsAndCloseFallBackToDefaultHandling) {
  Probe probe;
  ASSERT_TRUE(probe.CreateTopLevel("probe", Rect{0, 0, 10, 10}, 0));
  // Command id 2 is not handled and falls to default handling. The omitted lparam makes the code
  // read as 0.
  probe.SendMessage(msg::kCommand, 2);
  EXPECT_EQ(probe.calls.back(), "command 2 0");
  probe.wheel_answer = false;
  EXPECT_EQ(probe.SendMessage(msg::kMouseWheel), 0);
  EXPECT_TRUE(probe.Exists());
  // With no close handler, default handling destroys the window.
  probe.SendMessage(msg::kClose);
  EXPECT_FALSE(probe.Exists());
}

TEST(WindowObjectTest, DestroyingTheObjectDestroysItsWindowAndChildren) {
  WindowHandle parent_handle = nullptr;
  WindowHandle child_handle = nullptr;
  {
    // Leaving the scope runs both destructors, child first; afterwards neither handle may name a
    // window.
    Window parent;
    ASSERT_TRUE(parent.CreateTopLevel("p", Rect{0, 0, 10, 10}, 0));
    Window child;
    ASSERT_TRUE(child.CreateChild(&parent, Rect{0, 0, 5, 5}, 1));
    parent_handle = parent.Handle();
    child_handle = child.Handle();
  }
  EXPECT_FALSE(win::IsWindow(parent_handle));
  EXPECT_FALSE(win::IsWindow(child_handle));
}

// A window object deleted from inside its own destruction must not be called
// again for the messages still to come.
class SelfDeleting : public Window {
 protected:
  // The object frees itself in the middle of its own destruction, so the framework must not call
  // it for the messages still to come, such as non-client destroy.
  void OnDestroy() override { delete this; }
};

TEST(WindowObjectTest, ObjectDeletedDuringItsDestructionIsNotCalledAgain) {
  Window parent;
  ASSERT_TRUE(parent.CreateTopLevel("p", Rect{0, 0, 10, 10}, 0));
  auto* child = new SelfDeleting;
  ASSERT_TRUE(child->CreateChild(&parent, Rect{0, 0, 5, 5}, 1));
  const WindowHandle child_handle = child->Handle();
  // Destroying the parent also destroys the child window, which triggers the child's OnDestroy.
  EXPECT_TRUE(parent.Destroy());
  EXPECT_FALSE(win::IsWindow(child_handle));
}

}  // namespace
}  // namespace plat::app
