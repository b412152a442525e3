// The platform's sockets: error numbers, addresses, blocking connect, and the
// window-message events of registered sockets, against the fake server.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "closed_port.h"
#include "FakeGameServer.h"
#include "MessagePump.h"
#include "platform/net/errors.h"
#include "platform/net/socket.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"

namespace plat::net {
namespace {

using corvant::testing::PumpUntil;
using peers::Bytes;
using peers::FakeGameServer;

constexpr uint32_t kLoopback = 0x7F000001;
// The window message that SelectEvents is asked to post for every registered socket in these
// tests.
constexpr uint32_t kEventMessage = win::msg::kUser + 77;

// One posted event. The equality compares all three fields, so a check pins the socket, the kind
// and the error number together.
struct Event {
  Socket socket;
  uint32_t event;
  int error;
  bool operator==(const Event& o) const {
    return socket == o.socket && event == o.event && error == o.error;
  }
};

// A hidden window that records the socket events posted to it.
class EventWindow : public win::MessageHandler {
 public:
  // The handler is set before creation, so every message the window gets goes through
  // HandleMessage.
  EventWindow() {
    win::WindowDesc desc;
    desc.handler = this;
    window = win::CreateWindow(desc);
  }
  ~EventWindow() override { win::DestroyWindow(window); }

  // Only kEventMessage is recorded. Its wparam is the socket, and its lparam is split into event
  // kind and error. Every message, recorded or not, then gets default handling.
  intptr_t HandleMessage(win::WindowHandle w, uint32_t message, uintptr_t wparam,
                         intptr_t lparam) override {
    if (message == kEventMessage) {
      events.push_back(Event{static_cast<Socket>(wparam), EventOf(lparam), ErrorOf(lparam)});
    }
    return win::DefaultHandling(w, message, wparam, lparam);
  }
  std::size_t Count(uint32_t event) const {
    std::size_t n = 0;
    for (const Event& e : events) n += e.event == event ? 1 : 0;
    return n;
  }
  // Returns what PumpUntil returns: true once at least count events of this kind are recorded.
  bool WaitFor(uint32_t event, std::size_t count = 1) {
    return PumpUntil([&] { return Count(event) >= count; });
  }
  // Lets the loop look at the sockets a few times.
  void Idle() {
    int ticks = 0;
    // The predicate turns true on its 21st call, so the loop runs at least twenty times. Tests use
    // this to show that an event they do not expect stays away.
    PumpUntil([&] { return ++ticks > 20; });
  }

  win::WindowHandle window = nullptr;
  std::vector<Event> events;
};

// Startup comes first because before it every call fails with kNotInitialised. EXPECT, not ASSERT,
// is used because an ASSERT cannot stop a test from inside a function that returns a value, so the
// socket is returned even after a failed check.
Socket ConnectedSocket(const FakeGameServer& server) {
  EXPECT_EQ(Startup(), 0);
  const Socket socket = OpenTcpSocket();
  EXPECT_NE(socket, kInvalidSocket);
  EXPECT_EQ(Connect(socket, kLoopback, server.port()), 0) << LastError();
  return socket;
}

TEST(SocketTest, EverythingFailsWithNotInitialisedBeforeStartup) {
  EXPECT_EQ(OpenTcpSocket(), kInvalidSocket);
  EXPECT_EQ(LastError(), error::kNotInitialised);
  // Any handle, here 0x100, gets the same error before Startup.
  EXPECT_EQ(Send(0x100, "x", 1), kSocketError);
  EXPECT_EQ(LastError(), error::kNotInitialised);
  EXPECT_EQ(Startup(), 0);
  EXPECT_NE(OpenTcpSocket(), kInvalidSocket);
}

TEST(SocketTest, StartupCanBeMadeToFailForTests) {
  // The chosen number comes back from Startup, and sockets stay refused. Resetting to 0 lets
  // Startup succeed again.
  SetStartupFailureForTests(error::kNotInitialised + 2);
  EXPECT_EQ(Startup(), error::kNotInitialised + 2);
  EXPECT_EQ(OpenTcpSocket(), kInvalidSocket);
  SetStartupFailureForTests(0);
  EXPECT_EQ(Startup(), 0);
}

TEST(SocketTest, DottedAddressesParseAndEverythingElseIsNoAddress) {
  struct Case {
    const char* text;
    uint32_t address;
  };
  const Case cases[] = {
      {"127.0.0.1", 0x7F000001}, {"10.1", 0x0A000001},      {"0x7f.0.0.2", 0x7F000002},
      {"192.168.1.20", 0xC0A80114}, {"1.2.3.4.5", kNoAddress}, {"256.1.1.1", kNoAddress},
      {"localhost", kNoAddress},  {"", kNoAddress},          {"255.255.255.255", kNoAddress},
      {nullptr, kNoAddress},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIPv4(c.text), c.address) << (c.text ? c.text : "null");
  }
}

TEST(SocketTest, ARefusedConnectionFailsWithTheRefusedNumber) {
  ASSERT_EQ(Startup(), 0);
  const Socket socket = OpenTcpSocket();
  // No listener answers there, so the connect fails at once instead of waiting.
  EXPECT_EQ(Connect(socket, kLoopback, ClosedLoopbackPort()), kSocketError);
  EXPECT_EQ(LastError(), error::kConnectionRefused);
}

TEST(SocketTest, ABlockingConnectGivesUpAtItsTimeLimit) {
  ASSERT_EQ(Startup(), 0);
  // A listener that never accepts takes one connection into its backlog and
  // lets the next one wait unanswered.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The size must be set before getsockname, which reads it and then writes back the real length.
  socklen_t size = sizeof address;
  // The port is left at zero, so the kernel picks a free one, and getsockname reads it back below.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  const uint16_t port = ntohs(address.sin_port);

  // The last argument is the time limit. The first connection goes into the backlog and succeeds.
  // The second is never answered and gives up at its shorter limit with kTimedOut.
  EXPECT_EQ(Connect(OpenTcpSocket(), kLoopback, port, 1000), 0);
  EXPECT_EQ(Connect(OpenTcpSocket(), kLoopback, port, 100), kSocketError);
  EXPECT_EQ(LastError(), error::kTimedOut);
  ::close(listener);
}

TEST(SocketTest, AClosedHandleIsNoSocketAnyMore) {
  ASSERT_EQ(Startup(), 0);
  const Socket socket = OpenTcpSocket();
  EXPECT_EQ(CloseSocket(socket), 0);
  // The second close of the same handle fails with kNotSocket, and so does a send on it.
  EXPECT_EQ(CloseSocket(socket), kSocketError);
  EXPECT_EQ(LastError(), error::kNotSocket);
  EXPECT_EQ(Send(socket, "x", 1), kSocketError);
  EXPECT_EQ(LastError(), error::kNotSocket);
  // A new socket never takes an old handle.
  EXPECT_NE(OpenTcpSocket(), socket);
}

TEST(SocketEventTest, ReadIsPostedOnceUntilReceivedAndAgainWhileDataRemains) {
  FakeGameServer server;
  // The 100 bytes are queued before the server starts, so they are waiting when the socket
  // connects.
  server.Send(Bytes(100, 0x5A));
  ASSERT_TRUE(server.Start());
  const Socket socket = ConnectedSocket(server);
  EventWindow window;
  ASSERT_EQ(SelectEvents(socket, window.window, kEventMessage, event::kRead | event::kClose), 0);

  ASSERT_TRUE(window.WaitFor(event::kRead));
  window.Idle();
  EXPECT_EQ(window.Count(event::kRead), 1u);  // not again before a Receive

  char buffer[100];
  // Ten of 100 bytes are taken and 90 remain, so reading again posts a second read event.
  EXPECT_EQ(Receive(socket, buffer, 10), 10);
  ASSERT_TRUE(window.WaitFor(event::kRead, 2));
  EXPECT_EQ(Receive(socket, buffer, sizeof buffer), 90);
  // The buffer is empty now. Receive fails with kWouldBlock, and the count below shows no third
  // read event follows.
  EXPECT_EQ(Receive(socket, buffer, sizeof buffer), kSocketError);
  EXPECT_EQ(LastError(), error::kWouldBlock);
  window.Idle();
  EXPECT_EQ(window.Count(event::kRead), 2u);
  EXPECT_EQ(window.events[0], (Event{socket, event::kRead, 0}));
}

TEST(SocketEventTest, APeerCloseIsPostedOnlyAfterTheDataBeforeIt) {
  FakeGameServer server;
  server.Send(Bytes(10, 1)).Close();
  ASSERT_TRUE(server.Start());
  const Socket socket = ConnectedSocket(server);
  EventWindow window;
  ASSERT_EQ(SelectEvents(socket, window.window, kEventMessage, event::kRead | event::kClose), 0);
  ASSERT_TRUE(window.WaitFor(event::kRead));
  window.Idle();
  // No close event is posted while the 10 bytes sent before the close are still unread.
  EXPECT_EQ(window.Count(event::kClose), 0u);

  char buffer[16];
  EXPECT_EQ(Receive(socket, buffer, sizeof buffer), 10);
  ASSERT_TRUE(window.WaitFor(event::kClose));
  EXPECT_EQ(window.events.back(), (Event{socket, event::kClose, 0}));
  // After the close event, Receive returns 0 for the end of the stream, and the close event comes
  // only once.
  EXPECT_EQ(Receive(socket, buffer, sizeof buffer), 0);
  window.Idle();
  EXPECT_EQ(window.Count(event::kClose), 1u);
}

TEST(SocketEventTest, ABrokenConnectionIsAClosedEventWithTheResetNumberWhoeverMeetsTheBreakFirst) {
  // A send or receive takes the connection's error from the kernel before
  // the loop looks; the close event must still tell of the break.
  struct Case {
    const char* first;
    // A null meet leaves it to the event loop to find the break.
    int (*meet)(Socket);  // null: the loop itself
  };
  const Case cases[] = {
      {"the loop", nullptr},
      {"a send", [](Socket s) { return Send(s, "x", 1); }},
      {"a receive", [](Socket s) {
         char byte;
         return Receive(s, &byte, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    FakeGameServer server;
    server.Reset();
    ASSERT_TRUE(server.Start());
    const Socket socket = ConnectedSocket(server);
    EventWindow window;
    ASSERT_EQ(SelectEvents(socket, window.window, kEventMessage, event::kRead | event::kClose), 0);
    if (c.meet != nullptr) {
      ASSERT_TRUE(server.WaitUntilEnded(5000));
      // Until the reset has arrived a send goes out and a receive would block.
      const auto start = std::chrono::steady_clock::now();
      // Keeps calling while the call succeeds or fails only with kWouldBlock. Any other error ends
      // the loop and must be the reset. Five seconds bound the wait.
      while (c.meet(socket) != kSocketError || LastError() == error::kWouldBlock) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "no reset arrived";
      }
      EXPECT_EQ(LastError(), error::kConnectionReset);
    }
    ASSERT_TRUE(window.WaitFor(event::kClose));
    // In all three cases the close event carries kConnectionReset, even when a send or receive
    // took the error first.
    EXPECT_EQ(window.events.back(), (Event{socket, event::kClose, error::kConnectionReset}));
    EXPECT_EQ(CloseSocket(socket), 0);
  }
}

TEST(SocketEventTest, AConnectOnARegisteredSocketEndsInAConnectEvent) {
  ASSERT_EQ(Startup(), 0);
  FakeGameServer server;
  ASSERT_TRUE(server.Start());
  EventWindow window;
  const uint32_t events = event::kConnect | event::kRead | event::kClose;

  const Socket good = OpenTcpSocket();
  ASSERT_EQ(SelectEvents(good, window.window, kEventMessage, events), 0);
  // The registered socket may connect at once or report kWouldBlock. Either way a connect event
  // with error 0 must follow.
  if (Connect(good, kLoopback, server.port()) != 0) {
    EXPECT_EQ(LastError(), error::kWouldBlock);
  }
  ASSERT_TRUE(window.WaitFor(event::kConnect));
  EXPECT_EQ(window.events.back(), (Event{good, event::kConnect, 0}));

  const Socket refused = OpenTcpSocket();
  ASSERT_EQ(SelectEvents(refused, window.window, kEventMessage, events), 0);
  // The call itself fails, yet a second connect event is still posted carrying kConnectionRefused.
  // The count is 2 because the first socket's event is still recorded.
  EXPECT_EQ(Connect(refused, kLoopback, ClosedLoopbackPort()), kSocketError);
  ASSERT_TRUE(window.WaitFor(event::kConnect, 2));
  EXPECT_EQ(window.events.back(), (Event{refused, event::kConnect, error::kConnectionRefused}));
}

TEST(SocketEventTest, WriteIsPostedOnRegistrationAndAgainWhenRoomReturnsAfterWouldBlock) {
  FakeGameServer::Limits limits;
  // With a small server receive buffer and the server held, the client's sends fill up fast.
  limits.receive_buffer = 4096;
  FakeGameServer server(limits);
  server.Hold();
  ASSERT_TRUE(server.Start());
  const Socket socket = ConnectedSocket(server);
  EventWindow window;
  ASSERT_EQ(SelectEvents(socket, window.window, kEventMessage,
                         event::kRead | event::kWrite | event::kClose), 0);
  // The first write event comes from registration alone, before anything is sent.
  ASSERT_TRUE(window.WaitFor(event::kWrite));

  const std::vector<char> block(65536, 'w');
  std::size_t sent = 0;
  // Sends 64 KiB blocks until one fails. The 100000 limit only bounds the loop, and sent adds up
  // the bytes each accepted send reports.
  for (int i = 0; i < 100000; ++i) {
    const int n = Send(socket, block.data(), block.size());
    if (n == kSocketError) break;
    sent += static_cast<std::size_t>(n);
  }
  ASSERT_EQ(LastError(), error::kWouldBlock);
  window.Idle();
  EXPECT_EQ(window.Count(event::kWrite), 1u);  // no room yet

  // Once released, the server takes data and room returns, which posts the second write event.
  // Every byte counted as sent must then arrive.
  server.Release();
  ASSERT_TRUE(window.WaitFor(event::kWrite, 2));
  ASSERT_TRUE(PumpUntil([&] { return server.bytes_received() == sent; }));
}

}  // namespace
}  // namespace plat::net
