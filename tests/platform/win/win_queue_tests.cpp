// The message queue: order, quit, sends and posts across threads, timers on the
// fake clock, loop sources.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "win/native.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"
#include "win_test_support.h"

namespace plat::win {
namespace {

using testing::MakeTopLevel;
using testing::Recorder;
using testing::TakeAll;

TEST(MessageLoopTest, QuitCodeEndsTheLoop) {
  // RunMessageLoop returns the posted quit code, including zero and negative codes.
  for (int code : {-1, 0, 3}) {
    PostQuit(code);
    EXPECT_EQ(RunMessageLoop(), code);
  }
}

TEST(MessageLoopTest, MessagesPostedBeforeTheQuitAreDeliveredFirst) {
  Recorder recorder;
  const WindowHandle window = MakeTopLevel(&recorder, Rect{0, 0, 10, 10}, 0);
  ASSERT_TRUE(Post(window, msg::kUser + 1, 0, 0));
  ASSERT_TRUE(Post(window, msg::kUser + 2, 0, 0));
  PostQuit(9);
  // The quit is held apart from the posted messages. Posts made after it still come before it.
  ASSERT_TRUE(Post(window, msg::kUser + 3, 0, 0));  // still ahead of the quit

  EXPECT_EQ(RunMessageLoop(), 9);
  std::vector<uint32_t> seen;
  // Creating the window also delivers its own messages. Only ids above kUser are kept, in the
  // order delivered.
  for (const auto& r : recorder.Log()) {
    if (r.message > msg::kUser) seen.push_back(r.message);
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{msg::kUser + 1, msg::kUser + 2, msg::kUser + 3}));

  Message message;
  EXPECT_FALSE(PeekMessage(&message, true));  // the quit was taken once
}

// GetMessage answers false on the quit, yet still fills the message. The code travels in wparam
// and reads back as -7 once cast to int.
TEST(MessageLoopTest, GetMessageAnswersFalseWithTheCodeOnQuit) {
  PostQuit(-7);
  Message message;
  EXPECT_FALSE(GetMessage(&message));
  EXPECT_EQ(message.id, msg::kQuit);
  EXPECT_EQ(static_cast<int>(message.wparam), -7);
}

TEST(MessageLoopTest, PeekWithoutRemoveLeavesTheMessage) {
  Recorder recorder;
  const WindowHandle window = MakeTopLevel(&recorder, Rect{0, 0, 10, 10}, 0);
  ASSERT_TRUE(Post(window, msg::kUser, 11, 22));
  PostQuit(4);
  Message message;
  for (int i = 0; i < 2; ++i) {
    // Peeking twice without removal answers the same message both times.
    ASSERT_TRUE(PeekMessage(&message, false));
    EXPECT_EQ(message.id, msg::kUser);
  }
  ASSERT_TRUE(PeekMessage(&message, true));
  EXPECT_EQ(message.window, window);
  EXPECT_EQ(message.wparam, 11u);
  EXPECT_EQ(message.lparam, 22);
  // A pending quit is answered as kQuit, and kept until removed.
  ASSERT_TRUE(PeekMessage(&message, false));
  EXPECT_EQ(message.id, msg::kQuit);
  ASSERT_TRUE(PeekMessage(&message, true));
  EXPECT_EQ(message.wparam, 4u);
  EXPECT_FALSE(PeekMessage(&message, true));
}

TEST(MessageLoopTest, MessageCarriesTimeAndCursor) {
  sys::UseFakeClock(123456, 0);
  const WindowHandle window = MakeTopLevel(nullptr, Rect{0, 0, 10, 10}, 0);
  ASSERT_TRUE(Post(window, msg::kUser, 0, 0));
  sys::AdvanceFakeClock(50);
  Message message;
  ASSERT_TRUE(PeekMessage(&message, true));
  // The time stamp is the clock at the moment of posting, 50 ms before the message is taken.
  EXPECT_EQ(message.time, 123456u);  // when it was queued, not when taken
  EXPECT_EQ(message.cursor, GetCursorPos());
}

// A message posted without a window is still answered by PeekMessage. Dispatch has no handler to
// call and returns 0.
TEST(MessageLoopTest, LoopMessagesWithoutAWindowAreAnsweredButNotDispatched) {
  ASSERT_TRUE(Post(nullptr, msg::kUser, 5, 0));
  Message message;
  ASSERT_TRUE(PeekMessage(&message, true));
  EXPECT_EQ(message.window, nullptr);
  EXPECT_EQ(message.wparam, 5u);
  EXPECT_EQ(Dispatch(message), 0);
}

TEST(CrossThreadTest, SendFromAnotherThreadRunsOnTheLoopAndAnswers) {
  Recorder recorder;
  const WindowHandle window = MakeTopLevel(&recorder, Rect{0, 0, 10, 10}, 0);
  std::thread::id handler_thread;
  // Only kUser is answered by the test itself, with wparam plus lparam: 40 + 2 = 42. It also posts
  // the quit, so the loop ends once the reply is made. Every other message gets DefaultHandling.
  recorder.reply = [&](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    if (m != msg::kUser) return DefaultHandling(w, m, wp, lp);
    handler_thread = std::this_thread::get_id();
    PostQuit(0);
    return static_cast<intptr_t>(wp) + lp;
  };
  // Send blocks the other thread until the loop thread has run the handler. The recorded thread id
  // proves where it ran.
  auto answer = std::async(std::launch::async, [&] { return Send(window, msg::kUser, 40, 2); });
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(answer.get(), 42);
  EXPECT_EQ(handler_thread, std::this_thread::get_id());
}

TEST(CrossThreadTest, SendFromAnotherThreadToAGoneWindowAnswersZero) {
  const WindowHandle window = MakeTopLevel(nullptr, Rect{0, 0, 10, 10}, 0);
  DestroyWindow(window);
  // Send to a destroyed window answers 0 on its own, without any loop running to handle it.
  auto answer = std::async(std::launch::async, [&] { return Send(window, msg::kUser, 1, 1); });
  EXPECT_EQ(answer.get(), 0);
}

// Without video GetMessage sleeps on a condition variable, with it in SDL's
// event wait; a post from another thread must end either.
class PostWakesTest : public ::testing::TestWithParam<bool> {};

// The parameter chooses whether video is started first, which selects which kind of wait
// GetMessage uses.
TEST_P(PostWakesTest, PostFromAnotherThreadWakesAWaitingGetMessage) {
  const bool with_video = GetParam();
  if (with_video) {
    ASSERT_TRUE(EnsureVideo());
  }
  const WindowHandle window = MakeTopLevel(nullptr, Rect{0, 0, 10, 10}, 0);

  // The loop source runs just before GetMessage goes to sleep; only then may
  // the other thread post, and nothing else will wake the loop.
  std::promise<void> loop_looked;
  // The exchange lets set_value run only on the first look. A std::promise set a second time would
  // throw.
  std::atomic<bool> signalled{false};
  const int source = AddLoopSource([&]() -> uint32_t {
    if (!signalled.exchange(true)) loop_looked.set_value();
    // UINT32_MAX puts no limit on the wait, so only the post can end it.
    return UINT32_MAX;
  });
  std::thread poster([&] {
    // The poster holds back until the loop has looked. Its post therefore has to wake a loop that
    // is already waiting.
    loop_looked.get_future().wait();
    Post(window, msg::kUser, 77, 0);
  });

  Message message;
  ASSERT_TRUE(GetMessage(&message));
  EXPECT_EQ(message.id, msg::kUser);
  EXPECT_EQ(message.wparam, 77u);
  // The thread is joined before the source is removed, since both refer to this test's locals.
  poster.join();
  RemoveLoopSource(source);
}

INSTANTIATE_TEST_SUITE_P(VideoOrNot, PostWakesTest, ::testing::Values(false, true),
                         [](const auto& param_info) { return param_info.param ? "SdlWait" : "ConditionWait"; });

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fake time starts at 10000, so timer due times below are this value plus their interval.
    sys::UseFakeClock(10000, 0);
    window_ = MakeTopLevel(&recorder_, Rect{0, 0, 10, 10}, 0);
  }

  // The ids of the kTimer messages the queue answers now.
  std::vector<uintptr_t> DueTimers() {
    std::vector<uintptr_t> ids;
    for (const Message& m : TakeAll()) {
      // Every message taken must be a timer for the test window. Anything else fails the test.
      EXPECT_EQ(m.id, msg::kTimer);
      EXPECT_EQ(m.window, window_);
      ids.push_back(m.wparam);
    }
    return ids;
  }

  Recorder recorder_;
  WindowHandle window_ = nullptr;
};

TEST_F(TimerTest, DueNotDueKillAndRestart) {
  using Ids = std::vector<uintptr_t>;
  // Timer 1 is due 100 ms after setting. At 99 ms it is not yet due, and at 100 ms it is.
  ASSERT_TRUE(SetTimer(window_, 1, 100));
  EXPECT_EQ(DueTimers(), Ids{});
  sys::AdvanceFakeClock(99);
  EXPECT_EQ(DueTimers(), Ids{});
  sys::AdvanceFakeClock(1);
  EXPECT_EQ(DueTimers(), Ids{1});
  EXPECT_EQ(DueTimers(), Ids{});  // the next period starts when the message is taken

  // Long overdue: still a single message, not one per missed period.
  sys::AdvanceFakeClock(1000);
  // After 1000 ms overdue the timer still gives one message. The next period is again counted from
  // when that message is taken.
  EXPECT_EQ(DueTimers(), Ids{1});
  EXPECT_EQ(DueTimers(), Ids{});

  // Setting it again restarts the period.
  sys::AdvanceFakeClock(60);
  // Setting the timer again counts from now: due at +100 ms from here, not from the earlier
  // period.
  ASSERT_TRUE(SetTimer(window_, 1, 100));
  sys::AdvanceFakeClock(60);
  EXPECT_EQ(DueTimers(), Ids{});
  sys::AdvanceFakeClock(40);
  EXPECT_EQ(DueTimers(), Ids{1});

  // KillTimer answers true only while the timer exists, and a killed timer never fires.
  ASSERT_TRUE(KillTimer(window_, 1));
  EXPECT_FALSE(KillTimer(window_, 1));
  sys::AdvanceFakeClock(1000);
  EXPECT_EQ(DueTimers(), Ids{});
}

TEST_F(TimerTest, UnansweredTimerIsNotQueuedTwice) {
  ASSERT_TRUE(SetTimer(window_, 5, 20));
  sys::AdvanceFakeClock(100);
  Message message;
  // A peek without removal leaves the due kTimer in place. Later time must not add a second copy.
  ASSERT_TRUE(PeekMessage(&message, false));
  sys::AdvanceFakeClock(100);
  ASSERT_TRUE(PeekMessage(&message, false));
  EXPECT_EQ(DueTimers(), std::vector<uintptr_t>{5});
}

TEST_F(TimerTest, EarliestDueFirstAndAfterPostedMessages) {
  // Both timers are due after 300 ms. The posted message comes first, then timer 2 (due at 100)
  // before timer 1 (due at 300).
  ASSERT_TRUE(SetTimer(window_, 1, 300));
  ASSERT_TRUE(SetTimer(window_, 2, 100));
  sys::AdvanceFakeClock(300);
  ASSERT_TRUE(Post(window_, msg::kUser, 0, 0));
  const std::vector<Message> taken = TakeAll();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].id, msg::kUser);
  EXPECT_EQ(taken[1].wparam, 2u);
  EXPECT_EQ(taken[2].wparam, 1u);
}

TEST_F(TimerTest, TimersComeAfterAPendingQuit) {
  ASSERT_TRUE(SetTimer(window_, 1, 100));
  sys::AdvanceFakeClock(100);
  PostQuit(2);
  Message message;
  // A pending quit is answered before a due timer. The timer is still delivered by the next
  // GetMessage.
  EXPECT_FALSE(GetMessage(&message));
  EXPECT_TRUE(GetMessage(&message));
  EXPECT_EQ(message.id, msg::kTimer);
}

TEST_F(TimerTest, GetMessageWaitsForAFakeClockTimer) {
  ASSERT_TRUE(SetTimer(window_, 3, 1000));
  // The test's only way to move time: each look of the loop advances it.
  const int source = AddLoopSource([] {
    sys::AdvanceFakeClock(100);
    return UINT32_MAX;
  });
  Message message;
  ASSERT_TRUE(GetMessage(&message));
  EXPECT_EQ(message.id, msg::kTimer);
  EXPECT_EQ(message.wparam, 3u);
  EXPECT_GE(sys::TickCount64(), 11000u);
  RemoveLoopSource(source);
}

TEST_F(TimerTest, ShortIntervalsCountAsTenMilliseconds) {
  // An interval of 0 is treated as 10 ms: nothing is due at 9 ms, and it is due at 10 ms.
  ASSERT_TRUE(SetTimer(window_, 1, 0));
  EXPECT_EQ(DueTimers(), std::vector<uintptr_t>{});
  sys::AdvanceFakeClock(9);
  EXPECT_EQ(DueTimers(), std::vector<uintptr_t>{});
  sys::AdvanceFakeClock(1);
  EXPECT_EQ(DueTimers(), std::vector<uintptr_t>{1});
}

TEST(LoopSourceTest, SourcesArePolledOnEveryLookAndCanBeRemoved) {
  const WindowHandle window = MakeTopLevel(nullptr, Rect{0, 0, 10, 10}, 0);
  int polls = 0;
  // A return of 1 limits each wait to a short time, so the loop keeps polling. The post on the
  // third call is what GetMessage returns.
  const int source = AddLoopSource([&]() -> uint32_t {
    // Work shows up on the third look; meanwhile the source asks for short waits.
    if (++polls == 3) Post(window, msg::kUser, 0, 0);
    return 1;
  });
  Message message;
  ASSERT_TRUE(GetMessage(&message));
  EXPECT_EQ(message.id, msg::kUser);
  EXPECT_EQ(polls, 3);

  RemoveLoopSource(source);
  // Once removed, the source is no longer polled by later looks.
  PeekMessage(&message, true);
  EXPECT_EQ(polls, 3);
}

TEST(LoopSourceTest, ASourceMayRemoveItselfWhilePolled) {
  int calls = 0;
  int id = 0;
  // id is captured by reference and assigned before any poll, so the source removes exactly
  // itself.
  id = AddLoopSource([&]() -> uint32_t {
    ++calls;
    RemoveLoopSource(id);
    return UINT32_MAX;
  });
  Message message;
  PeekMessage(&message, true);
  PeekMessage(&message, true);
  // Removing itself during its own poll takes effect at once: the second peek calls it no more.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace plat::win
