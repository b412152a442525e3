// The loading screen: its modes drawn by its own thread, the progress bar,
// the hand-over of the device back to the UI thread, and the bounded stop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "Kernel.h"
#include "LoadingScr.h"
#include "MgrRc.h"
#include "SvrD3D.h"
#include "UiTestSupport.h"
#include "gl_test_support.h"

namespace {

using ui_test::Box;
using ui_test::FindColour;

constexpr uint32_t kBarRed = 0xFFFF3020;
constexpr uint32_t kSpokeYellow = 0xFFF0D040;

// Waits (at most 30 seconds: a loaded machine running a sanitized build
// draws slowly) until the loading thread has drawn `frames` more frames.
bool WaitFrames(LoadingScr* screen, u32 frames) {
  const u32 until = screen->GetFrameCount() + frames;
  for (int i = 0; i < 3000 && screen->GetFrameCount() < until; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return screen->GetFrameCount() >= until;
}

class LoadingScrTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start();
    screen_ = LoadingScr::GetInst();
  }
  void TearDown() override {
    screen_->Stop();
    UiTest::TearDown();
  }
  // After Stop the back buffer still holds the loading thread's last frame.
  std::vector<uint32_t> LastFrame() { return ReadFrame(); }

  LoadingScr* screen_ = nullptr;
};

TEST_F(LoadingScrTest, LoadingIntoPlayShowsThePictureAndTheCreepingBar) {
  screen_->Create(1);
  EXPECT_TRUE(screen_->IsRunning());
  EXPECT_EQ(screen_->GetBarRight(), 1);
  ASSERT_TRUE(WaitFrames(screen_, 2));
  EXPECT_EQ(screen_->GetBarRight(), 1) << "the bar does not grow by itself below 189 pixels";
  screen_->SetBar(0.5f);
  EXPECT_EQ(screen_->GetBarRight(), 189);
  ASSERT_TRUE(WaitFrames(screen_, 3));
  const s32 crept = screen_->GetBarRight();
  EXPECT_GT(crept, 189);
  EXPECT_LE(crept, LoadingScr::kBarCreepTo);
  ASSERT_TRUE(screen_->Stop());
  EXPECT_FALSE(screen_->IsDrawing());
  const std::vector<uint32_t> frame = LastFrame();
  Snapshot("loading-play", frame);
  const Box bar = FindColour(frame, kBarRed, 40);
  ASSERT_FALSE(bar.Empty());
  EXPECT_EQ(bar.left, LoadingScr::kBarX);
  EXPECT_NEAR(bar.top, LoadingScr::kBarY + 2, 1) << "the bright middle rows of the bar";
  EXPECT_LT(bar.bottom, LoadingScr::kBarY + LoadingScr::kBarHeight);
  EXPECT_GE(bar.right, LoadingScr::kBarX + 189 - 1);
  EXPECT_LE(bar.right, LoadingScr::kBarX + LoadingScr::kBarCreepTo);
  // The picture fills the screen (dark blue ground).
  EXPECT_GT(gfx_test::ToRgb(At(frame, 50, 50)).b, 0x40);
  EXPECT_EQ(MgrRc::GetInst()->FindGp("Loading"), nullptr) << "the group goes with the screen";
}

TEST_F(LoadingScrTest, TheBarStopsWhereTheLoaderPutsItOutsideTheCreepRange) {
  const struct {
    float fraction;
    s32 right;
  } cases[] = {{0.4f, 151}, {1.0f, 378}, {2.0f, 378}, {-1.0f, 0}};
  for (const auto& c : cases) {
    screen_->Create(1);
    screen_->SetBar(c.fraction);
    EXPECT_EQ(screen_->GetBarRight(), c.right) << c.fraction;
    ASSERT_TRUE(WaitFrames(screen_, 3));
    EXPECT_EQ(screen_->GetBarRight(), c.right) << c.fraction;
    ASSERT_TRUE(screen_->Stop());
  }
}

TEST_F(LoadingScrTest, MissingPicturesShowNothingAndLeaveTheLogsSilent) {
  for (const char* name : {"load-b.jpg", "load-b1.jpg", "load-b2.jpg", "LoadingRed.tga"}) {
    ASSERT_TRUE(std::filesystem::remove(std::string("Rc/Tex/") + name)) << name;
  }
  const size_t errors = ErrLines().size(), logged = LogLines().size();
  screen_->Create(1);
  screen_->SetBar(1.0f);
  ASSERT_TRUE(WaitFrames(screen_, 2));
  ASSERT_TRUE(screen_->Stop());
  const std::vector<uint32_t> frame = LastFrame();
  Snapshot("loading-play-without-pictures", frame);
  EXPECT_TRUE(FindColour(frame, kBarRed, 40).Empty());
  EXPECT_EQ(ErrLines().size(), errors) << ::testing::PrintToString(ErrLines());
  EXPECT_EQ(LogLines().size(), logged) << ::testing::PrintToString(LogLines());
}

TEST_F(LoadingScrTest, TheConnectScreenAlternatesItsAnimationFrames) {
  screen_->Create(0);
  ASSERT_TRUE(WaitFrames(screen_, 1));
  const u8 first = screen_->GetAniFrame();
  ASSERT_TRUE(WaitFrames(screen_, 1));
  EXPECT_NE(screen_->GetAniFrame(), first);
  ASSERT_TRUE(screen_->Stop());
  const std::vector<uint32_t> frame = LastFrame();
  Snapshot("loading-connect", frame);
  // The background square in the centre, the wheel at the bottom right.
  EXPECT_GT(gfx_test::ToRgb(At(frame, 400, 300)).b, 0x40);
  EXPECT_EQ(At(frame, 100, 300) & 0xFFFFFF, 0u) << "black around the square";
  const Box wheel = FindColour(frame, kSpokeYellow, 48);
  ASSERT_FALSE(wheel.Empty());
  EXPECT_GE(wheel.left, 572);
  EXPECT_GE(wheel.top, 472);
}

TEST_F(LoadingScrTest, OtherModesDrawTheirPicturesOrBlackAndHandTheDeviceBack) {
  const struct {
    u16 mode;
    bool picture;
  } cases[] = {{2, true}, {255, false}, {7, false}};
  for (const auto& c : cases) {
    screen_->Create(c.mode);
    EXPECT_EQ(screen_->GetMode(), c.mode);
    ASSERT_TRUE(WaitFrames(screen_, 2)) << c.mode;
    ASSERT_TRUE(screen_->Stop());
    const std::vector<uint32_t> frame = LastFrame();
    if (c.mode == 2) Snapshot("loading-mode2", frame);
    EXPECT_EQ((At(frame, 400, 300) & 0xFFFFFF) != 0, c.picture) << c.mode;
    // The UI thread draws again on the device it got back.
    BeginFrame(0xFF00FF00);
    EndFrame();
    SvrD3D::GetInst()->Flip();
    EXPECT_TRUE(gfx_test::Near(ReadFrame()[0], gfx_test::Rgb{0, 255, 0}));
  }
}

// The other languages: the connect screen is a whole-screen picture, and the
// pictures of modes 2 and 3 are drawn on the quads whatever the language.
class LoadingLanguages : public ui_test::UiTest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    LoadingScr::GetInst()->Stop();
    UiTest::TearDown();
  }
};

TEST_P(LoadingLanguages, DrawTheirPictures) {
  const std::string options = "[Option]\r\nLang = " + std::to_string(GetParam()) + "\r\n";
  ui_test::WriteBytes("UserOption.ini", imagewrite::Bytes(options.begin(), options.end()));
  Start();
  LoadingScr* screen = LoadingScr::GetInst();
  for (u16 mode : {0, 2}) {
    screen->Create(mode);
    ASSERT_TRUE(WaitFrames(screen, 2));
    ASSERT_TRUE(screen->Stop());
    const std::vector<uint32_t> frame = ReadFrame();
    if (GetParam() == 2 && mode == 2) Snapshot("loading-language2", frame);
    EXPECT_GT(gfx_test::ToRgb(At(frame, 400, 300)).b, 0x40) << "mode " << mode;
    // Mode 0 fills the screen with the picture; mode 2 shows the square only.
    EXPECT_EQ(gfx_test::ToRgb(At(frame, 100, 300)).b > 0x40, mode == 0) << "mode " << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LoadingLanguages, ::testing::Values(1, 2));

TEST_F(LoadingScrTest, StopRightAfterCreateWaitsForTheThread) {
  screen_->Create(1);
  ASSERT_TRUE(screen_->Stop());
  EXPECT_FALSE(screen_->IsRunning());
  EXPECT_FALSE(screen_->IsDrawing());
  EXPECT_EQ(MgrRc::GetInst()->FindGp("Loading"), nullptr);
}

// A thread that starts only as Stop looks for it must not be taken for one
// that never stopped: many quick hand-overs, as a loader that finds its work
// already done makes them.
TEST_F(LoadingScrTest, QuickCreateAndStopNeverReportAStuckThread) {
  for (int i = 0; i < 100; ++i) {
    screen_->Create(255);
    ASSERT_TRUE(screen_->Stop()) << "round " << i;
  }
  EXPECT_FALSE(screen_->IsDrawing());
}

// The one screen is destroyed at exit, when the resource manager may be gone:
// its destructor ends the thread and leaves the managers alone.
TEST_F(LoadingScrTest, DestroyingAScreenEndsItsThreadAndCallsNoManager) {
  {
    LoadingScr screen;
    screen.Create(2);
    ASSERT_TRUE(WaitFrames(&screen, 1));
    ASSERT_NE(MgrRc::GetInst()->FindGp("Loading"), nullptr);
  }
  EXPECT_NE(MgrRc::GetInst()->FindGp("Loading"), nullptr) << "the destructor removed the group itself";
  MgrRc::GetInst()->RemoveGp("Loading");
}

// A loading screen whose frame hangs until the test lets it go.
class StuckScreen : public LoadingScr {
 public:
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    wake_.notify_all();
  }
  std::atomic<bool> entered{false};

 protected:
  void RenderFrame() override {
    entered = true;
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool released_ = false;
};

TEST_F(LoadingScrTest, AStuckLoadingThreadEndsWithAnErrorWithinItsBound) {
  StuckScreen stuck;
  stuck.SetStopBound(1500);
  stuck.Create(1);
  for (int i = 0; i < 3000 && !stuck.entered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(stuck.entered);
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_FALSE(stuck.Stop());
  const auto waited = std::chrono::steady_clock::now() - begin;
  EXPECT_LT(waited, std::chrono::milliseconds(1500 + 5000)) << "bounded, with room for a loaded machine";
  EXPECT_GE(waited, std::chrono::milliseconds(1500 - 50));
  EXPECT_EQ(ErrLines().back(), "[LoadingScr] the loading thread did not stop within 1500 ms");
  EXPECT_TRUE(DrainQuit());
  EXPECT_NE(MgrRc::GetInst()->FindGp("Loading"), nullptr) << "nothing the thread may use is freed";
  // Once it comes back, the screen stops and frees everything (with a bound
  // a loaded machine's scheduler cannot miss: the thread has been released).
  stuck.Release();
  stuck.SetStopBound(60000);
  EXPECT_TRUE(stuck.Stop());
  EXPECT_EQ(MgrRc::GetInst()->FindGp("Loading"), nullptr);
}

}  // namespace
