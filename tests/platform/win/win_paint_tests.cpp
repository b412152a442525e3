// Paint requests: invalidation, the place of kPaint in the queue, validation,
// hidden windows, and the child changes that invalidate by themselves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"
#include "win_test_support.h"

namespace plat::win {
namespace {

using testing::MakeChild;
using testing::MakeTopLevel;
using testing::Recorder;
using testing::TakeAll;

// Collects the message ids in queue order, so that an order can be compared in one check.
std::vector<uint32_t> Ids(const std::vector<Message>& messages) {
  std::vector<uint32_t> ids;
  for (const Message& m : messages) ids.push_back(m.id);
  return ids;
}

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake clock makes timer due times depend only on AdvanceFakeClock.
    sys::UseFakeClock(1000, 0);
    top_ = MakeTopLevel(&recorder_, Rect{0, 0, 200, 100});
    child_ = MakeChild(top_, &child_recorder_, Rect{10, 10, 50, 30});
    ASSERT_NE(child_, nullptr);
    // Creation leaves messages and possibly a paint request. These are drained so each test starts
    // with an empty queue and nothing to paint.
    TakeAll();
    ASSERT_FALSE(NeedsPaint(top_));
  }
  // The real clock is restored so that later tests do not run on fake time.
  void TearDown() override { sys::UseRealClock(); }

  Recorder recorder_;
  Recorder child_recorder_;
  WindowHandle top_ = nullptr;
  WindowHandle child_ = nullptr;
};

TEST_F(PaintTest, PaintComesAfterPostedMessagesAndBeforeTimersOnce) {
  // Timer 5 is due after 10 ms of fake time, so it is ready before the queue is read.
  ASSERT_TRUE(SetTimer(top_, 5, 10));
  sys::AdvanceFakeClock(10);
  InvalidateWindow(child_);
  InvalidateWindow(top_);  // one request, however many times asked
  Post(top_, msg::kUser, 0, 0);
  const std::vector<Message> taken = TakeAll();
  // A single kPaint is answered after posted messages and before due timers, however many windows
  // asked for it.
  EXPECT_EQ(Ids(taken), (std::vector<uint32_t>{msg::kUser, msg::kPaint, msg::kTimer}));
  EXPECT_EQ(taken[1].window, top_);  // the top-level window paints its children
  EXPECT_FALSE(NeedsPaint(top_));
}

// Peeking without removal leaves the paint request pending. Removing the kPaint validates it, and
// nothing else is queued afterwards.
TEST_F(PaintTest, LookingDoesNotValidate) {
  InvalidateWindow(top_);
  Message message;
  ASSERT_TRUE(PeekMessage(&message, false));
  EXPECT_EQ(message.id, msg::kPaint);
  EXPECT_TRUE(NeedsPaint(top_));
  ASSERT_TRUE(PeekMessage(&message, true));
  EXPECT_FALSE(NeedsPaint(top_));
  EXPECT_FALSE(PeekMessage(&message, true));
}

TEST_F(PaintTest, HiddenWindowWaitsUntilShown) {
  // The messages caused by hiding are drained, so the check below sees only what the invalidation
  // produced.
  ShowWindow(top_, false);
  TakeAll();
  InvalidateWindow(top_);
  EXPECT_TRUE(TakeAll().empty());
  // A hidden window keeps its request but is not answered one. Showing it delivers the single
  // pending kPaint.
  EXPECT_TRUE(NeedsPaint(top_));
  ShowWindow(top_, true);
  const std::vector<Message> taken = TakeAll();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].id, msg::kPaint);
}

TEST_F(PaintTest, UpdateWindowPaintsNowOnlyWhenWaiting) {
  UpdateWindow(child_);
  // With nothing pending, UpdateWindow delivers nothing.
  EXPECT_TRUE(recorder_.Only(msg::kPaint).empty());
  InvalidateWindow(child_);
  UpdateWindow(child_);
  // After invalidation, UpdateWindow delivers the paint directly to the top-level window's
  // recorder and leaves nothing in the queue.
  EXPECT_EQ(recorder_.Only(msg::kPaint).size(), 1u);
  EXPECT_TRUE(TakeAll().empty());
}

TEST_F(PaintTest, ChildChangesInvalidateTheirTopLevelWindow) {
  const struct {
    const char* change;
    std::function<void(WindowHandle)> apply;
  } kChanges[] = {
      {"text", [](WindowHandle w) { SetWindowText(w, "\xB0\xA1"); }},
      {"hide", [](WindowHandle w) { ShowWindow(w, false); }},
      {"disable", [](WindowHandle w) { EnableWindow(w, false); }},
      {"move", [](WindowHandle w) { MoveWindow(w, Rect{0, 0, 5, 5}); }},
      {"destroy", [](WindowHandle w) { DestroyWindow(w); }},
  };
  for (const auto& change : kChanges) {
    SCOPED_TRACE(change.change);
    // A fresh child without a recorder is made for each change, and the queue is drained first.
    // Any pending paint afterwards comes from the change alone.
    const WindowHandle child = MakeChild(top_, nullptr, Rect{0, 0, 10, 10});
    TakeAll();
    change.apply(child);
    EXPECT_TRUE(NeedsPaint(top_));
    TakeAll();
  }
}

TEST_F(PaintTest, TopLevelTextChangeDoesNotRepaint) {
  // Unlike a child's text, the top-level window's own text leaves no paint request.
  SetWindowText(top_, "caption");
  EXPECT_FALSE(NeedsPaint(top_));
}

TEST_F(PaintTest, DestroyedWindowForgetsItsRequest) {
  InvalidateWindow(top_);
  // Destroying a window with a pending request also drops the request, so no kPaint is answered.
  DestroyWindow(top_);
  EXPECT_TRUE(TakeAll().empty());
}

}  // namespace
}  // namespace plat::win
