// The library against a fake server: start-up, connecting, incoming frames
// however they arrive, a broken stream, the server closing or breaking the
// connection, and the local relays.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "closed_port.h"
#include "LibraryFixture.h"
#include "Wire.h"
#include "platform/net/socket.h"
#include "platform/sys/message_box.h"

namespace corvant {
namespace {

using peers::Bytes;
using peers::FakeGameServer;
using peers::MessageFrame;
using testing::PumpUntil;
using testing::RecordingHandler;
using W = peers::Wire;
using Calls = std::vector<std::string>;

using ConnectionTest = testing::LibraryFixture;

// Three messages and the calls they make.
const Bytes kWeather = MessageFrame(0x0403, {2});
// Frame id 0x0202 carrying one u32 of 5; the library hands it on as MainInterfaceExit(5), the text
// kExitCall holds.
const Bytes kExit = W().u32(5).Frame(0x0202);
// A u8 and two texts in that order; the expected call in kChatCall shows all three reaching
// ChatNormal in the same order.
const Bytes kChat = W().u8(1).text("Ann").text("hello there").Frame(0x0301);
const char kWeatherCall[] = "MapWeather(2)";
const char kExitCall[] = "MainInterfaceExit(5)";
const char kChatCall[] = "ChatNormal(1,\"Ann\",\"hello there\")";

// When the network start-up succeeds, InitDll answers 1; when it fails, InitDll answers the
// start-up's own code, here the forced 10091.
TEST_F(ConnectionTest, InitDllAnswersOneAndAFailedStartShowsABoxAndAnswersTheCode) {
  EXPECT_EQ(InitDll(), 1);

  std::vector<plat::sys::MessageBoxRequest> boxes;
  // The hook records each box instead of showing it and answers OK, so the failed start-up runs
  // without a person present.
  plat::sys::SetMessageBoxHook([&](const plat::sys::MessageBoxRequest& box) {
    boxes.push_back(box);
    return plat::sys::MessageBoxResult::kOk;
  });
  // Both the forced failure and the hook are cleared before any ASSERT, so a failing check cannot
  // leave them set for later tests.
  plat::net::SetStartupFailureForTests(10091);
  EXPECT_EQ(InitDll(), 10091);
  plat::net::SetStartupFailureForTests(0);
  plat::sys::SetMessageBoxHook(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "WSAStartup fail.");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].buttons, plat::sys::MessageBoxButtons::kOk);
}

// Connect answers 2 for each case here: a loopback port nothing listens on, a name that does not
// resolve, the broadcast address and a null host. No handler call comes from any of them.
TEST_F(ConnectionTest, AConnectionThatCannotStandAnswersTwo) {
  ASSERT_EQ(InitDll(), 1);
  EXPECT_EQ(::Connect(nullptr, "127.0.0.1", ClosedLoopbackPort()), 2);
  EXPECT_EQ(::Connect(nullptr, "game.example", 4000), 2);
  EXPECT_EQ(::Connect(nullptr, "255.255.255.255", 4000), 2);
  EXPECT_EQ(::Connect(nullptr, nullptr, 4000), 2);
  EXPECT_TRUE(handler_.calls.empty());
}

// Four calls are expected in wire order. The frame with the unknown id 0x7777 produces no call,
// but the valid frame packed behind it in the same read still arrives.
TEST_F(ConnectionTest, FramesAreHandedOnInWireOrderHoweverTheyArrive) {
  FakeGameServer server;
  server.Send(peers::Concat({kWeather, kExit}))                 // two frames in one read
      .SendPieces(kChat, {1, 4, 3})                              // one frame in four
      .Send(peers::Concat({MessageFrame(0x7777, {1, 2, 3}), kWeather}));  // unknown id, then valid
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(WaitForCalls(4));
  EXPECT_EQ(handler_.calls, (Calls{kWeatherCall, kExitCall, kChatCall, kWeatherCall}));
}

// The text keeps 131 bytes, as a 132-byte text buffer allows. The frame behind it is still handed
// on, so the cut does not throw the stream out of step.
TEST_F(ConnectionTest, AFrameAsLargeAsTheReceiveBufferArrivesWithItsTextCutToTheBuffer) {
  // 16384 bytes: the notice's text fills all but the frame's own six bytes.
  const Bytes notice = W().text(std::string(16377, 'z')).Frame(0x0304);
  ASSERT_EQ(notice.size(), 16384u);
  FakeGameServer server;
  server.Send(peers::Concat({notice, kWeather}));
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(WaitForCalls(2));
  EXPECT_EQ(handler_.calls, (Calls{"ChatNotice(\"" + std::string(131, 'z') + "\")", kWeatherCall}));
}

// Lengths 0, 3 and 5 are below the six bytes every frame has, and 16385 and 0xFFFF are above the
// 16384-byte receive buffer. A fresh server per length, and cleared calls, keep the cases apart.
TEST_F(ConnectionTest, AFrameLengthNoFrameCanHaveClosesTheConnectionWithASocketError) {
  for (std::uint16_t length : {0, 3, 5, 16385, 0xFFFF}) {
    SCOPED_TRACE(length);
    handler_.calls.clear();
    FakeGameServer server;
    server.Send(peers::Concat({kWeather, peers::FrameWithLength(length, {0x03, 0x04, 2}), kWeather}));
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectTo(server));
    ASSERT_TRUE(WaitForCalls(2));
    // The frame before the bad length is delivered, and the one after it is not: the stream ends
    // at the bad length.
    EXPECT_EQ(handler_.calls, (Calls{kWeatherCall, "SocketError(10053)"}));
    // The library closed its socket: the peer sees the end.
    ASSERT_TRUE(PumpUntil([&] { return server.client_closed(); }));
  }
  // Only the line for 16385 is counted, so this checks that the length is written into the
  // message. The other lengths get their own lines.
  EXPECT_EQ(testing::CountLines(Log(), "Frame length [16385] out of range, connection closed."), 1u);
}

TEST_F(ConnectionTest, AMessageTooShortForItsFieldsIsDroppedAndTheStreamGoesOn) {
  FakeGameServer server;
  server.Send(peers::Concat({MessageFrame(0x0501, {1, 2, 3}), kExit}));
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(handler_.calls, (Calls{kExitCall}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"Message [0x0501] shorter than its fields, dropped."}));
}

// After the server's close the library does not close its own socket. The request sent after
// Close() still reaches the server, and the peer sees the end only once SendClose is called.
TEST_F(ConnectionTest, TheServerClosingIsReportedAfterItsLastFramesAndTheSocketStaysOpen) {
  FakeGameServer server;
  server.Send(kWeather).Close().Expect(W().u8(1).Frame(0x0508), "a request after the close");
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(WaitForCalls(2));
  EXPECT_EQ(handler_.calls, (Calls{kWeatherCall, "Close()"}));
  SendPCMotion(1);
  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
  SendClose();
  ASSERT_TRUE(server.WaitUntilEnded(5000));
  EXPECT_TRUE(server.client_closed());
}

// The handler gets one SocketError, and after that the socket is closed. All 25 requests fail with
// 10038, but only 20 appear in the log, its limit for one interval.
TEST_F(ConnectionTest, ABrokenConnectionIsASocketErrorOnlyAndLaterRequestsFailInTheLog) {
  FakeGameServer server;
  server.Reset();
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(WaitForCalls(1));
  Idle();
  EXPECT_EQ(handler_.calls, (Calls{"SocketError(10054)"}));
  // The library closed its socket: each request fails on it and is logged,
  // within the log's bounds, and the handler hears nothing more.
  for (int i = 0; i < 25; ++i) SendPCMove(1.0f, 2.0f, 3.0f, 2);
  Idle();
  EXPECT_EQ(handler_.calls, (Calls{"SocketError(10054)"}));
  EXPECT_EQ(Log(), testing::SendErrorLines(20, 10038, "WSAENOTSOCK"));
}

// The first request after the close reaches the server, which then resets. The loop keeps sending
// until a send failure is logged; sends made before the reset is noticed leave no trace.
TEST_F(ConnectionTest, RequestsFailingAfterTheServerClosedAreLoggedAndTellTheHandlerNothingMore) {
  FakeGameServer server;
  server.Close().Expect(W().u8(1).Frame(0x0508), "a request after the close").Reset();
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(handler_.calls, (Calls{"Close()"}));
  SendPCMotion(1);
  ASSERT_TRUE(server.WaitUntilEnded(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
  // The server is gone now: the requests that meet its reset fail.
  ASSERT_TRUE(PumpUntil([&] {
    SendPCMotion(2);
    return !Log().empty();
  }));
  // This failure is logged as 10054 too, not 10038, so the first failed send here did not close
  // the socket. The log therefore holds exactly two reset lines.
  SendPCMotion(3);
  Idle();
  EXPECT_EQ(handler_.calls, (Calls{"Close()"}));
  EXPECT_EQ(Log(), testing::SendErrorLines(2, 10054, "WSAECONNRESET"));
}

// Event and MoveMap go to the handler during the export call itself, with no connection involved
// and nothing written to the log.
TEST_F(ConnectionTest, TheLocalRelaysCallTheHandlerAtOnce) {
  SendEvent(2, 3, 4);
  SendMoveMap(7);
  EXPECT_EQ(handler_.calls, (Calls{"Event(2,3,4)", "MoveMap(7)"}));
  EXPECT_TRUE(Log().empty());
}

// A null pointer removes the handler. The relays and the incoming frame then call nothing, yet the
// connection keeps working, as the request the server receives shows.
TEST_F(ConnectionTest, WithoutAHandlerNothingIsCalled) {
  ChangePointer(nullptr);
  SendEvent(2, 3, 4);
  SendMoveMap(7);
  FakeGameServer server;
  server.Send(kWeather).Expect(W().u8(9).Frame(0x0508), "a request after the frame");
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  // The frame arrives and goes nowhere; the connection carries on.
  Idle();
  SendPCMotion(9);
  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
  EXPECT_TRUE(handler_.calls.empty());
}

// The swap made inside the first call takes effect for the second frame of the same read. No new
// read is needed for the new handler to receive it.
TEST_F(ConnectionTest, AHandlerInstalledDuringACallReceivesTheNextFrameOfTheSameRead) {
  RecordingHandler next;
  handler_.on_call = [&](const std::string&) { ChangePointer(&next); };
  FakeGameServer server;
  server.Send(peers::Concat({kWeather, kExit}));
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(PumpUntil([&] { return !next.calls.empty(); }));
  EXPECT_EQ(handler_.calls, (Calls{kWeatherCall}));
  EXPECT_EQ(next.calls, (Calls{kExitCall}));
}

TEST_F(ConnectionTest, AHandlerRunningALoopOfItsOwnSeesNoLaterFrameUntilItReturns) {
  FakeGameServer server;
  server.Send(kWeather).Expect(W().text("busy").Frame(0x0301), "the request from the callback").Send(kExit);
  ASSERT_TRUE(server.Start());
  // Starts true, so it reads false only if the inner pump actually ran and waited its 300 ms
  // without seeing a second call.
  bool nested_saw_more = true;
  handler_.on_call = [&](const std::string& call) {
    if (call != kWeatherCall) return;
    SendChatNormal("busy");
    // A modal box would run a loop like this one while the next frame arrives.
    nested_saw_more = PumpUntil([&] { return handler_.calls.size() > 1; }, 300);
  };
  ASSERT_TRUE(ConnectTo(server));
  ASSERT_TRUE(WaitForCalls(2));
  EXPECT_FALSE(nested_saw_more);
  EXPECT_EQ(handler_.calls, (Calls{kWeatherCall, kExitCall}));
}

// The second Connect closes the first socket, as the first server sees, and the calls from both
// servers arrive in order.
TEST_F(ConnectionTest, ASecondConnectReplacesTheFirstConnection) {
  FakeGameServer first;
  first.Send(kWeather);
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(ConnectTo(first));
  ASSERT_TRUE(WaitForCalls(1));
  FakeGameServer second;
  second.Send(kExit);
  ASSERT_TRUE(second.Start());
  ASSERT_TRUE(ConnectTo(second));
  ASSERT_TRUE(PumpUntil([&] { return first.client_closed(); }));
  ASSERT_TRUE(WaitForCalls(2));
  EXPECT_EQ(handler_.calls, (Calls{kWeatherCall, kExitCall}));
}

}  // namespace
}  // namespace corvant
