// Without a usable video driver: windows still work off screen, and asking
// for OpenGL is a clear error, not a crash.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/driver.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"
#include "scoped_env.h"
#include "win/native.h"
#include "win_test_support.h"

namespace plat {
namespace {

using gfx::Backend;
using gfx::CreateDriver;
using win::testing::MakeTopLevel;
using win::testing::Recorder;
using namespace win;

TEST(NativeWindowTest, WithoutVideoWindowsStillWorkOffScreen) {
  const ScopedEnv no_video("SDL_VIDEODRIVER", "no-such-driver");
  EXPECT_FALSE(EnsureVideo());
  EXPECT_FALSE(HasDisplay());
  EXPECT_EQ(GetScreenRect(), (Rect{0, 0, 1024, 768}));

  Recorder recorder;
  const WindowHandle top = MakeTopLevel(&recorder, Rect{0, 0, 200, 100});
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(GetNativeWindow(top), nullptr);
  EXPECT_EQ(GetActiveWindow(), top);
  ASSERT_TRUE(Post(top, msg::kUser, 1, 0));
  PostQuit(6);
  EXPECT_EQ(RunMessageLoop(), 6);
  EXPECT_EQ(recorder.Only(msg::kUser).size(), 1u);
}

TEST(GlDriverTest, NoOpenGlIsAClearErrorNotACrash) {
  // The dummy video driver has no OpenGL at all.
  const ScopedEnv no_gl("SDL_VIDEODRIVER", "dummy");
  std::string error;
  EXPECT_EQ(CreateDriver(Backend::kOpenGl, &error), nullptr);
  EXPECT_NE(error.find("OpenGL"), std::string::npos) << error;
}

}  // namespace
}  // namespace plat
