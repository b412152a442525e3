// The library through its exports when things go wrong: a reset the sending
// side notices first, a flood of bad frames, and a handler that throws from a
// call made inside an export.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LibraryFixture.h"
#include "Wire.h"

namespace corvant {
namespace {

using peers::Bytes;
using peers::FakeGameServer;
using peers::MessageFrame;
using testing::PumpUntil;
using Calls = std::vector<std::string>;

using ConnectionFaultTest = testing::LibraryFixture;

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
  // Closed: later requests and the loop bring no close event and no second error.
  Idle();
  SendPCMotion(2);
  Idle();
  EXPECT_EQ(handler_.calls, Calls{"SocketError(10054)"});
  EXPECT_GE(testing::CountLines(Log(), "Send Error."), 1u);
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
