// The library through its exports when things go wrong: a reset the sending
// side notices first, a flood of bad frames, and a handler that throws from a
// call made inside an export.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LibraryFixture.h"
#include "platform/sys/clock.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"
#include "Wire.h"

namespace corvant {
namespace {

using peers::Bytes;
using peers::FakeGameServer;
using peers::MessageFrame;
using testing::PumpUntil;
using Calls = std::vector<std::string>;

using ConnectionFaultTest = testing::LibraryFixture;

// The error log's bounds: the first lines of each interval of 10 s.
constexpr std::size_t kLinesPerInterval = 20;
constexpr std::uint64_t kIntervalMs = 10000;

TEST_F(ConnectionFaultTest, AResetNoticedWhileSendingIsASocketErrorFromTheLoopAndClosesTheSocket) {
  FakeGameServer server;
  server.Reset();
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  // The reset arrives while the loop does not look at the socket, so the next
  // request is the first to meet it.
  ASSERT_TRUE(server.WaitUntilEnded(5000));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int i = 0; i < 3; ++i) SendPCMotion(1);
  // Never from inside the request: its caller may be in the middle of
  // anything. The loop brings it, once, however many requests failed.
  EXPECT_TRUE(handler_.calls.empty());
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(handler_.calls, Calls{"SocketError(10054)"});
  // Closed: later requests and the loop bring no close event and no second
  // error. Every request that failed is in the log: those that met the reset,
  // and the one sent on the closed socket.
  Idle();
  SendPCMotion(2);
  Idle();
  EXPECT_EQ(handler_.calls, Calls{"SocketError(10054)"});
  std::vector<std::string> expected = testing::SendErrorLines(3, 10054, "WSAECONNRESET");
  const std::vector<std::string> closed = testing::SendErrorLines(1, 10038, "WSAENOTSOCK");
  expected.insert(expected.end(), closed.begin(), closed.end());
  EXPECT_EQ(Log(), expected);
}

TEST_F(ConnectionFaultTest, AFloodOfBadFramesWritesOnlyTheFirstLinesAndTheStreamGoesOn) {
  std::vector<Bytes> stream;
  for (int i = 0; i < 500; ++i) stream.push_back(MessageFrame(0x0501, {1, 2, 3}));  // too short for PCMove
  stream.push_back(peers::Wire().u32(5).Frame(0x0202));
  FakeGameServer server;
  server.Send(peers::Concat(stream));
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(handler_.calls, Calls{"MainInterfaceExit(5)"});
  const std::vector<std::string> lines = Log();
  EXPECT_EQ(testing::CountLines(lines, "Message [0x0501] shorter than its fields, dropped."), 20u);
  EXPECT_EQ(lines.size(), 20u);
}

// Bad frames that simply stop still get their summary once their interval is
// over, from the connection's own timer (the clock is the fake one, moved by
// the test; a watchdog ends the wait should the summary never come).
TEST_F(ConnectionFaultTest, TheSummaryOfAFloodComesWhenItsIntervalEndsThoughNothingMoreArrives) {
  plat::sys::UseFakeClock(5000, 1700000000);
  std::vector<Bytes> stream;
  for (int i = 0; i < 30; ++i) stream.push_back(MessageFrame(0x0501, {1, 2, 3}));
  stream.push_back(peers::Wire().u32(5).Frame(0x0202));
  FakeGameServer server;
  server.Send(peers::Concat(stream));
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(WaitForCalls(1));
  ASSERT_EQ(Log().size(), kLinesPerInterval);

  plat::sys::AdvanceFakeClock(kIntervalMs + 1);
  plat::win::WindowDesc desc;
  const plat::win::WindowHandle waker = plat::win::CreateWindow(desc);
  std::atomic<bool> gave_up{false};
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (finished.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) return;
    gave_up = true;
    plat::win::Post(waker, 0x0400, 0, 0);
  });
  PumpUntil([&] { return Log().size() > kLinesPerInterval || gave_up; });
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  finished.notify_all();
  watchdog.join();
  plat::win::DestroyWindow(waker);
  plat::sys::UseRealClock();
  EXPECT_FALSE(gave_up) << "no summary came";
  EXPECT_EQ(Log().back(), "10 more dropped messages not logged in 10 s.");
}

TEST_F(ConnectionFaultTest, AnExceptionFromTheHandlerNeverLeavesAnExport) {
  handler_.on_call = [](const std::string& call) { throw std::runtime_error("handler failed on " + call); };
  SendEvent(2, 3, 4);
  SendMoveMap(7);
  EXPECT_EQ(handler_.calls, (Calls{"Event(2,3,4)", "MoveMap(7)"}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"SendEvent: stopped by an exception: handler failed on Event(2,3,4)",
                                             "SendMoveMap: stopped by an exception: handler failed on MoveMap(7)"}));
}

}  // namespace
}  // namespace corvant
