// The billing library's connection against the fake billing server: the
// requests on the wire, the server's messages through the message loop,
// connection failures and their codes, broken streams, sends the socket
// cannot take at once, and handlers that end the connection mid-read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BillingFrames.h"
#include "BillingLibrary.h"
#include "FakeBillingServer.h"
#include "MessagePump.h"
#include "RecordingBillingHandler.h"
#include "platform/app/window.h"
#include "platform/net/errors.h"
#include "platform/net/socket.h"
#include "platform/win/window.h"

namespace murrel {
namespace {

using billing::testing::RecordingBillingHandler;
using corvant::testing::PumpUntil;
using peers::Bytes;
using Calls = std::vector<std::string>;

class MurrelSocketTest : public ::testing::Test {
 protected:
  // Exit runs on the shared instance after every test, so each test starts with no socket, window
  // or handler left from the one before.
  void TearDown() override { library().Exit(); }

  static BillingLibrary& library() { return BillingLibrary::Instance(); }
  std::string ip() const { return peers::DottedAddress(address_); }

  // Connect reports State(1) before it returns, so the check needs no pumping; a failed assertion
  // here returns only from this helper.
  void StartAndConnect(peers::FakeBillingServer& server) {
    ASSERT_TRUE(server.Start(address_));
    library().Init(nullptr, &handler_);
    library().Connect(ip().c_str());
    ASSERT_EQ(handler_.calls, Calls{"State(1)"});
  }
  bool WaitForCalls(std::size_t count) {
    // Pumps the message loop until the handler has seen at least count calls; the answer tells
    // whether that happened before PumpUntil gave up.
    return PumpUntil([&] { return handler_.calls.size() >= count; });
  }
  // Lets the loop look at the socket a number of times.
  void Idle() {
    int turns = 0;
    // The predicate turns true on its 21st check, which gives pending socket events the chance to
    // make any calls they would.
    PumpUntil([&] { return ++turns > 20; });
  }

  // The fake server listens here, and ip() hands the same address to Connect as dotted text.
  std::uint32_t address_ = peers::ProcessLoopbackAddress();
  RecordingBillingHandler handler_;
};

TEST_F(MurrelSocketTest, RequestsReachTheServerAsTheirExactFrames) {
  peers::FakeBillingServer server;
  // The server checks the three frames in this order, byte for byte.
  server.ExpectLogIn(7, "ab", "cd").ExpectDummy().ExpectForceDisconnect();
  StartAndConnect(server);
  library().Send(LogInFrame(7, "ab", "cd"));
  library().Send(DummyFrame());
  library().Send(ForceDisconnectFrame());
  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
  // A successful send adds no handler call.
  EXPECT_EQ(handler_.calls, Calls{"State(1)"});
}

TEST_F(MurrelSocketTest, ServerMessagesArriveThroughTheLoopInWireOrderHoweverTheyAreSplit) {
  peers::FakeBillingServer server;
  // The LoginResult goes out in pieces, while the Ping and Notice share one send, so both
  // reassembly and several frames per read are exercised over a real socket.
  server.SendPieces(peers::LoginResultFrame(0, 1000), {3, 4});
  server.Send(peers::Concat({peers::PingFrame(), peers::NoticeFrame(2)}));
  StartAndConnect(server);
  ASSERT_TRUE(WaitForCalls(4));
  EXPECT_EQ(handler_.calls, (Calls{"State(1)", "LoginResult(0,1000)", "Ping()", "Notice(2)"}));
}

TEST_F(MurrelSocketTest, ALengthNoFrameCanHaveDropsTheConnectionWithRecv) {
  peers::FakeBillingServer server;
  // A zero length sits between two Pings.
  server.Send(peers::Concat({peers::PingFrame(), peers::FrameWithLength(0, {0x03, 0x01}), peers::PingFrame()}));
  StartAndConnect(server);
  ASSERT_TRUE(WaitForCalls(3));
  // Idle lets any later event show, proving that the second Ping and further calls never come.
  Idle();
  // Error(8) reports the broken receive, and the library then closes its socket, which the server
  // sees.
  EXPECT_EQ(handler_.calls, (Calls{"State(1)", "Ping()", "Error(8)"}));
  EXPECT_EQ(library().socket_window()->socket(), plat::net::kInvalidSocket);
  EXPECT_TRUE(server.WaitUntilEnded(5000));
  EXPECT_TRUE(server.client_closed());
}

TEST_F(MurrelSocketTest, TheServerClosingIsStateTwoAndTheSocketStaysOpenUntilDisconnect) {
  peers::FakeBillingServer server;
  server.SendPing().Close();
  StartAndConnect(server);
  ASSERT_TRUE(WaitForCalls(3));
  // The server's close is reported as State(2), not as an error.
  EXPECT_EQ(handler_.calls, (Calls{"State(1)", "Ping()", "State(2)"}));
  EXPECT_NE(library().socket_window()->socket(), plat::net::kInvalidSocket);
  // Closed: requests fail with the send code.
  library().Send(DummyFrame());
  // A send on the closed connection reports the send code.
  EXPECT_EQ(handler_.calls.back(), "Error(7)");
  library().Disconnect();
  EXPECT_EQ(library().socket_window()->socket(), plat::net::kInvalidSocket);
  // Disconnect closes the socket and adds no call, leaving four.
  EXPECT_EQ(handler_.calls.size(), 4u);
  EXPECT_TRUE(server.WaitUntilEnded(5000));
  EXPECT_TRUE(server.client_closed());
}

TEST_F(MurrelSocketTest, AConnectionThatCannotBeMadeIsConnectAndTheSocketWaitsForDisconnect) {
  // No server is started, so the address has no listener; each of the three targets must give
  // Error(4) alone, with no State call.
  for (const std::string& target : {ip(), std::string("billing.example"), std::string()}) {
    SCOPED_TRACE(target);
    handler_.calls.clear();
    library().Init(nullptr, &handler_);
    library().Connect(target.c_str());  // nothing listens at ip()
    EXPECT_EQ(handler_.calls, Calls{"Error(4)"});
    // The socket made for the failed attempt stays until Disconnect, which closes it without
    // another call.
    EXPECT_NE(library().socket_window()->socket(), plat::net::kInvalidSocket);
    library().Disconnect();
    EXPECT_EQ(library().socket_window()->socket(), plat::net::kInvalidSocket);
    EXPECT_EQ(handler_.calls, Calls{"Error(4)"});
  }
}

TEST_F(MurrelSocketTest, WithoutTheSocketLayerNothingStartsAndEveryCallFailsWithItsCode) {
  // The injected failure covers only the socket-layer start inside Init and is cleared at once so
  // later tests start normally.
  plat::net::SetStartupFailureForTests(plat::net::error::kNetworkDown);
  library().Init(nullptr, &handler_);
  plat::net::SetStartupFailureForTests(0);
  EXPECT_EQ(library().socket_window(), nullptr);
  library().Connect(ip().c_str());
  library().Send(DummyFrame());
  library().Disconnect();
  // Connect answers Error(3) and Send Error(7), while Disconnect adds nothing, so four operations
  // give three calls.
  EXPECT_EQ(handler_.calls, (Calls{"Error(1)", "Error(3)", "Error(7)"}));
}

TEST_F(MurrelSocketTest, RequestsBeforeTheConnectionFailWithSend) {
  library().Init(nullptr, &handler_);
  // With no Connect yet, the send fails at once.
  library().Send(LogInFrame(1, "u", "p"));
  EXPECT_EQ(handler_.calls, Calls{"Error(7)"});
}

TEST_F(MurrelSocketTest, TheSocketWindowIsAHiddenChildOfTheCallersWindow) {
  plat::app::Window parent;
  // The parent is visible, so the check below shows the socket window's hiddenness is its own.
  ASSERT_TRUE(parent.CreateTopLevel("parent", plat::win::Rect{0, 0, 100, 100}, plat::win::style::kVisible));
  library().Init(&parent, &handler_);
  ASSERT_NE(library().socket_window(), nullptr);
  const plat::win::WindowHandle window = library().socket_window()->Handle();
  EXPECT_EQ(plat::win::GetParent(window), parent.Handle());
  EXPECT_FALSE(plat::win::IsVisible(window));
  // Exit destroys the socket window while its parent still exists.
  library().Exit();
  EXPECT_FALSE(plat::win::IsWindow(window));
  parent.Destroy();
}

TEST_F(MurrelSocketTest, FramesTheSocketCannotTakeAtOnceFollowWholeAndInOrder) {
  peers::FakeBillingServer::Limits limits;
  // A 4096-byte server receive buffer, with Hold keeping the server from reading, makes the socket
  // refuse data soon, so the library must queue the rest.
  limits.receive_buffer = 4096;
  peers::FakeBillingServer server(limits);
  server.Hold();
  StartAndConnect(server);

  Bytes expected;
  // sent counts frames, and the loop below keeps sending until the library holds unwritten bytes,
  // capped at 100000 frames.
  int sent = 0;
  auto send_next = [&] {
    // Each user name starts with its own counter, so the frames differ and any loss or reordering
    // shows in the byte comparison.
    const std::string user = std::to_string(sent++) + std::string(1000, 'u');
    library().Send(LogInFrame(1, user.c_str(), "p"));
    // The expected bytes come from the peers' builder, not the library's, so the check does not
    // merely repeat the library's encoding.
    const Bytes frame = peers::LogInFrame(1, user, "p");
    expected.insert(expected.end(), frame.begin(), frame.end());
  };
  while (library().socket_window()->pending_send_bytes() == 0 && sent < 100000) send_next();
  ASSERT_GT(library().socket_window()->pending_send_bytes(), 0u) << "the socket never filled";
  // These ten frames go while bytes are already queued and must line up behind them, not jump
  // ahead.
  for (int i = 0; i < 10; ++i) send_next();
  // Queuing is not reported as an error.
  EXPECT_EQ(handler_.calls, Calls{"State(1)"});

  server.Release();
  // After Release the loop is pumped until the server holds every byte, with a longer limit for
  // the amount sent.
  ASSERT_TRUE(PumpUntil([&] { return server.bytes_received() >= expected.size(); }, 20000));
  EXPECT_TRUE(server.received() == expected);
  // The queue is empty once everything has been written.
  EXPECT_EQ(library().socket_window()->pending_send_bytes(), 0u);
  EXPECT_EQ(handler_.calls, Calls{"State(1)"});
}

TEST_F(MurrelSocketTest, AHandlerThatDisconnectsOrEndsTheLibraryGetsNoMoreFramesOfThatRead) {
  for (const bool exit : {false, true}) {
    SCOPED_TRACE(exit ? "ExitDll" : "Murrel_Disconnect");
    handler_.calls.clear();
    // On the first Ping the handler ends the connection, by Disconnect or by Exit, from inside the
    // library's handling of that read.
    handler_.on_call = [&](const std::string& call) {
      if (call != "Ping()") return;
      if (exit) {
        library().Exit();
      } else {
        library().Disconnect();
      }
    };
    peers::FakeBillingServer server;
    // The frames are sent together so that the second Ping and the Notice follow the first Ping in
    // the read being handled; neither may be delivered.
    server.Send(peers::Concat({peers::PingFrame(), peers::PingFrame(), peers::NoticeFrame(1)}));
    StartAndConnect(server);
    ASSERT_TRUE(WaitForCalls(2));
    Idle();
    EXPECT_EQ(handler_.calls, (Calls{"State(1)", "Ping()"}));
    // The hook is cleared before the library is ended for the next turn.
    handler_.on_call = nullptr;
    EXPECT_TRUE(server.WaitUntilEnded(5000));
    // Exit between turns lets the next StartAndConnect begin from an uninitialised library.
    library().Exit();
  }
}

TEST_F(MurrelSocketTest, HostNamesResolveToDottedTextAndFailuresLeaveTheAnswerAlone) {
  library().Init(nullptr, &handler_);
  // Sixteen bytes hold the longest dotted address, 15 characters, plus its terminating NUL.
  char out[16] = "unchanged";
  library().HostToIP("localhost", out);
  EXPECT_STREQ(out, "127.0.0.1");
  std::snprintf(out, sizeof out, "unchanged");
  // A null name and an empty one each report Error(2) and leave the buffer as it was.
  library().HostToIP(nullptr, out);
  library().HostToIP("", out);
  EXPECT_STREQ(out, "unchanged");
  EXPECT_EQ(handler_.calls, (Calls{"Error(2)", "Error(2)"}));
}

}  // namespace
}  // namespace murrel
