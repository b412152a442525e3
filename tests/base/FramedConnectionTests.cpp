// The framed connection under both of its users' settings (the game
// library's: a large buffer read whole; the billing library's: a smaller
// buffer read in pieces) against the fake server: frames in wire order however
// they arrive, a broken stream, a nested read held back, an owner that ends
// the connection during a frame, and a reset noticed while sending, closed or
// left to the caller as the owner chooses.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "FakeGameServer.h"
#include "MessagePump.h"
#include "Wire.h"
#include "base/FramedConnection.h"
#include "platform/net/errors.h"
#include "platform/net/socket.h"
#include "platform/win/window.h"

namespace {

using peers::Bytes;
using peers::MessageFrame;
using corvant::testing::PumpUntil;

constexpr std::uint32_t kEventMessage = 0x2B20;

struct User {
  const char* name;
  std::size_t receive_capacity;
  std::size_t max_read;
};
const User kUsers[] = {{"game", 16384, 0}, {"billing", 8192, 4096}};

void PrintTo(const User& user, std::ostream* out) { *out << user.name; }

// An owner that writes down what it hears and answers as told.
class RecordingOwner : public base::FramedConnectionOwner, public plat::win::MessageHandler {
 public:
  explicit RecordingOwner(const User& user) {
    base::FramedConnectionSettings settings;
    settings.event_message = kEventMessage;
    settings.receive_capacity = user.receive_capacity;
    settings.max_read = user.max_read;
    connection = std::make_unique<base::FramedConnection>(*this, settings);
    plat::win::WindowDesc desc;
    desc.handler = this;
    window = plat::win::CreateWindow(desc);
  }
  ~RecordingOwner() override {
    connection.reset();
    plat::win::DestroyWindow(window);
  }

  intptr_t HandleMessage(plat::win::WindowHandle hwnd, std::uint32_t message, uintptr_t wparam,
                         intptr_t lparam) override {
    if (message == kEventMessage && connection != nullptr) {
      connection->OnSocketEvent(static_cast<plat::net::Socket>(wparam), plat::net::EventOf(lparam),
                                plat::net::ErrorOf(lparam));
    }
    return plat::win::DefaultHandling(hwnd, message, wparam, lparam);
  }

  void OnFrame(const std::uint8_t* frame, std::size_t length, const std::uint8_t* next) override {
    if (!frames.empty() && previous_next != nullptr) {
      // The frame announced as next must be this one, where it lies.
      next_pointed_right = next_pointed_right && previous_next == frame;
    }
    previous_next = next;
    if (next != nullptr) ++announced;
    frames.emplace_back(frame, frame + length);
    if (on_frame) on_frame();
  }
  void OnPeerClosed() override { calls.push_back("closed"); }
  bool OnEventError(int error) override {
    calls.push_back("event error " + std::to_string(error));
    return true;
  }
  bool OnSendFailed(int error) override {
    calls.push_back("send failed " + std::to_string(error));
    return close_on_send_failure;
  }
  void OnBrokenStream(std::size_t bad_length) override { calls.push_back("broken " + std::to_string(bad_length)); }
  void OnSendTrace(SendTrace trace) override { traces.push_back(trace); }

  bool Connect(const peers::FakeGameServer& server) {
    return connection->Connect("127.0.0.1", server.port(), window) ==
           base::FramedConnection::ConnectResult::kConnected;
  }

  std::unique_ptr<base::FramedConnection> connection;
  plat::win::WindowHandle window = nullptr;
  std::vector<Bytes> frames;
  // The next frame each one announced (null after the last of a read), and
  // whether every announced frame was the one that came.
  const std::uint8_t* previous_next = nullptr;
  bool next_pointed_right = true;
  int announced = 0;
  std::vector<std::string> calls;
  std::vector<SendTrace> traces;
  std::function<void()> on_frame;
  bool close_on_send_failure = true;
};

class FramedConnectionTest : public ::testing::TestWithParam<User> {
 protected:
  void SetUp() override { ASSERT_EQ(plat::net::Startup(), 0); }
};

TEST_P(FramedConnectionTest, FramesArriveWholeAndInWireOrderHoweverTheStreamIsSplit) {
  std::vector<Bytes> sent;
  for (int i = 0; i < 40; ++i) sent.push_back(MessageFrame(0x0301, Bytes(static_cast<std::size_t>(i * 97), 'a' + i % 26)));
  // One frame as large as the smaller buffer allows.
  sent.push_back(MessageFrame(0x0302, Bytes(GetParam().receive_capacity - 6, 'z')));
  peers::FakeGameServer server;
  server.SendPieces(peers::Concat(sent), {1, 2, 3, 5000, 7});
  ASSERT_TRUE(server.Start());
  RecordingOwner owner(GetParam());
  ASSERT_TRUE(owner.Connect(server));
  ASSERT_TRUE(PumpUntil([&] { return owner.frames.size() >= sent.size(); }));
  EXPECT_TRUE(owner.frames == sent);
  EXPECT_TRUE(owner.calls.empty());
  // Reads of several frames announce each one's successor; the last frame
  // announces none.
  EXPECT_TRUE(owner.next_pointed_right);
  EXPECT_GT(owner.announced, 0);
  EXPECT_EQ(owner.previous_next, nullptr);
}

TEST_P(FramedConnectionTest, ALengthNoFrameCanHaveEndsTheStreamAfterTheGoodFramesAndCloses) {
  const Bytes good = MessageFrame(0x0403, {2});
  peers::FakeGameServer server;
  const std::uint16_t too_long = static_cast<std::uint16_t>(GetParam().receive_capacity + 1);
  server.Send(peers::Concat({good, peers::FrameWithLength(too_long, {3, 4}), good}));
  ASSERT_TRUE(server.Start());
  RecordingOwner owner(GetParam());
  ASSERT_TRUE(owner.Connect(server));
  ASSERT_TRUE(PumpUntil([&] { return !owner.calls.empty(); }));
  EXPECT_EQ(owner.frames, std::vector<Bytes>{good});
  EXPECT_EQ(owner.calls, std::vector<std::string>{"broken " + std::to_string(too_long)});
  EXPECT_FALSE(owner.connection->is_open());
  EXPECT_TRUE(PumpUntil([&] { return server.client_closed(); }));
}

TEST_P(FramedConnectionTest, AFrameHandedOnHoldsBackTheNextReadUntilItReturns) {
  const Bytes first = MessageFrame(0x0001, {1});
  const Bytes second = MessageFrame(0x0002, {2});
  peers::FakeGameServer server;
  server.Send(first).Expect(MessageFrame(0x0100, {}), "the request sent from the first frame").Send(second);
  ASSERT_TRUE(server.Start());
  RecordingOwner owner(GetParam());
  bool nested_saw_second = true;
  owner.on_frame = [&] {
    if (owner.frames.size() != 1) return;
    const Bytes request = MessageFrame(0x0100, {});
    owner.connection->Send(request.data(), request.size());
    // A loop of the handler's own (a modal box) while the next frame arrives.
    nested_saw_second = PumpUntil([&] { return owner.frames.size() > 1; }, 300);
  };
  ASSERT_TRUE(owner.Connect(server));
  ASSERT_TRUE(PumpUntil([&] { return owner.frames.size() >= 2; }));
  EXPECT_FALSE(nested_saw_second);
  EXPECT_EQ(owner.frames, (std::vector<Bytes>{first, second}));
}

// Frames are handed on as they are cut: an owner that closes, replaces or
// destroys the connection during a frame hears nothing more of that read,
// and a replacement's frames arrive whole.
TEST_P(FramedConnectionTest, AnOwnerThatClosesReplacesOrDestroysTheConnectionDuringAFrameHearsNoMoreOfIt) {
  enum class During { kClose, kReplace, kDestroy };
  const Bytes a = MessageFrame(0x0501, {1});
  const Bytes b = MessageFrame(0x0502, {2});
  const Bytes c = MessageFrame(0x0503, {3});
  const Bytes fresh = MessageFrame(0x0504, {4});
  for (const During during : {During::kClose, During::kReplace, During::kDestroy}) {
    SCOPED_TRACE(static_cast<int>(during));
    peers::FakeGameServer server;
    server.Send(peers::Concat({a, b, c}));
    ASSERT_TRUE(server.Start());
    peers::FakeGameServer replacement;
    replacement.Send(fresh);
    ASSERT_TRUE(replacement.Start());
    RecordingOwner owner(GetParam());
    owner.on_frame = [&] {
      if (owner.frames.size() != 1) return;
      switch (during) {
        case During::kClose:
          owner.connection->Close();
          break;
        case During::kReplace:
          EXPECT_TRUE(owner.Connect(replacement));
          break;
        case During::kDestroy:
          owner.connection.reset();
          break;
      }
    };
    ASSERT_TRUE(owner.Connect(server));
    const std::vector<Bytes> expected =
        during == During::kReplace ? std::vector<Bytes>{a, fresh} : std::vector<Bytes>{a};
    ASSERT_TRUE(PumpUntil([&] { return owner.frames.size() >= expected.size(); }));
    // Time for frames that must not come.
    PumpUntil([&] { return owner.frames.size() > expected.size(); }, 300);
    EXPECT_EQ(owner.frames, expected);
    EXPECT_TRUE(owner.calls.empty());
  }
}

TEST_P(FramedConnectionTest, AResetNoticedWhileSendingIsASendFailureAndClosesWhenTheOwnerSaysSo) {
  for (const bool close : {true, false}) {
    SCOPED_TRACE(close ? "the owner closes" : "the caller closes later");
    peers::FakeGameServer server;
    server.Reset();
    ASSERT_TRUE(server.Start());
    RecordingOwner owner(GetParam());
    owner.close_on_send_failure = close;
    ASSERT_TRUE(owner.Connect(server));
    // The reset arrives while the loop does not look at the socket.
    ASSERT_TRUE(server.WaitUntilEnded(5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Bytes frame = MessageFrame(0x0508, {1});
    for (int i = 0; i < 3 && owner.calls.empty(); ++i) owner.connection->Send(frame.data(), frame.size());
    ASSERT_FALSE(owner.calls.empty());
    EXPECT_EQ(owner.calls.front(), "send failed " + std::to_string(plat::net::error::kConnectionReset));
    EXPECT_EQ(owner.connection->is_open(), !close);
    EXPECT_EQ(owner.connection->pending_send_bytes(), 0u);
    owner.calls.clear();
    int ticks = 0;
    PumpUntil([&] { return ++ticks > 20; });
    if (close) {
      EXPECT_EQ(owner.calls, std::vector<std::string>{});  // no stale event after the close
    }
    owner.connection->Close();
  }
}

// The peer stops sending, then resets with the client's bytes still waiting:
// the broken socket always has room to write. The write event's failed send
// drops what waits and is told once (the game library logs it); no write
// event follows, whether the owner closes or leaves the socket open.
TEST_P(FramedConnectionTest, AWriteEventWhoseSendFailsDropsTheWaitingBytesAndAsksForNoMoreWriteEvents) {
  using Trace = base::FramedConnectionOwner::SendTrace;
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "the owner closes" : "the socket stays open");
    peers::FakeGameServer::Limits limits;
    limits.receive_buffer = 4096;
    peers::FakeGameServer server(limits);
    server.Close().Hold().Reset();
    ASSERT_TRUE(server.Start());
    RecordingOwner owner(GetParam());
    owner.close_on_send_failure = close;
    ASSERT_TRUE(owner.Connect(server));
    ASSERT_TRUE(PumpUntil([&] { return !owner.calls.empty(); }));
    ASSERT_EQ(owner.calls, std::vector<std::string>{"closed"});
    // The server reads nothing: the socket fills and the rest waits.
    const Bytes frame = MessageFrame(0x0509, Bytes(4000, 7));
    for (int i = 0; i < 10000 && owner.connection->pending_send_bytes() == 0; ++i) {
      owner.connection->Send(frame.data(), frame.size());
    }
    ASSERT_GT(owner.connection->pending_send_bytes(), 0u);
    // Asking for write events reports the peer's close again.
    ASSERT_TRUE(PumpUntil([&] { return owner.calls.size() == 2; }));
    ASSERT_EQ(owner.calls, (std::vector<std::string>{"closed", "closed"}));
    owner.calls.clear();
    owner.traces.clear();

    server.Release();  // the reset
    ASSERT_TRUE(PumpUntil([&] { return !owner.calls.empty(); }));
    EXPECT_EQ(owner.calls, std::vector<std::string>{"send failed " + std::to_string(plat::net::error::kConnectionReset)});
    EXPECT_EQ(owner.traces, std::vector<Trace>{Trace::kWriteEventFailed});
    EXPECT_EQ(owner.connection->pending_send_bytes(), 0u);
    EXPECT_EQ(owner.connection->is_open(), !close);
    // Time for the write events that must not come.
    int messages = 0;
    PumpUntil([&] { return ++messages > 50; });
    EXPECT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.traces.size(), 1u);
    owner.connection->Close();
  }
}

INSTANTIATE_TEST_SUITE_P(BothUsers, FramedConnectionTest, ::testing::ValuesIn(kUsers),
                         [](const ::testing::TestParamInfo<User>& user) { return std::string(user.param.name); });

}  // namespace
