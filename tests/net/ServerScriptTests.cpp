// The text scripts of the fake game server.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FakeGameServer.h"
#include "ServerScript.h"

namespace peers {
namespace {

// Connects a plain socket to the server and answers it.
int ConnectTo(uint16_t port) {
  // A failed connect is recorded by EXPECT_EQ but the descriptor is returned anyway, so the
  // calling test goes on and fails at its next check.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// Appends each chunk until recv returns 0 when the peer closes, or a negative error; it blocks
// until then, so a script read this way has to end with close.
Bytes ReadUntilClosed(int fd) {
  Bytes all;
  std::uint8_t chunk[256];
  ssize_t n;
  while ((n = ::recv(fd, chunk, sizeof chunk, 0)) > 0) all.insert(all.end(), chunk, chunk + n);
  return all;
}

// Covers comments, ids with and without 0x, and trailing # notes; the pieces and send bytes reach
// the client as listed, unframed, after the framed reply.
TEST(ServerScriptTest, AScriptExpectsAndSendsWhatItSays) {
  FakeGameServer server;
  std::string error;
  ASSERT_TRUE(ParseServerScript(
      "# log in\n"
      "expect-frame 0101 07 00 00 00\n"
      "frame 0x0102 00   # accepted\n"
      "pieces 2,1 F1 06 00 0B 01 F2\n"
      "send AA BB\n"
      "close\n",
      &server, &error))
      << error;
  ASSERT_TRUE(server.Start());
  const int fd = ConnectTo(server.port());
  const Bytes request = MessageFrame(0x0101, {7, 0, 0, 0});
  ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
  EXPECT_EQ(ReadUntilClosed(fd), Concat({MessageFrame(0x0102, {0}), {0xF1, 0x06, 0x00, 0x0B, 0x01, 0xF2},
                                         {0xAA, 0xBB}}));
  ::close(fd);
  ASSERT_TRUE(server.WaitUntilEnded(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
}

// The failure text names the step index, the script line and both byte strings, here 01 02
// expected against 01 03 received.
TEST(ServerScriptTest, AMismatchIsReportedWithItsLine) {
  FakeGameServer server;
  std::string error;
  ASSERT_TRUE(ParseServerScript("expect 01 02\n", &server, &error));
  ASSERT_TRUE(server.Start());
  const int fd = ConnectTo(server.port());
  const std::uint8_t wrong[] = {1, 3};
  ::send(fd, wrong, sizeof wrong, 0);
  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_FALSE(server.succeeded());
  EXPECT_EQ(server.failure(), "step 0 (line 1): expected 01 02, received 01 03");
  ::close(fd);
}

TEST(ServerScriptTest, BadLinesAreRefusedWithTheirNumber) {
  const char* bad[] = {"expect", "send 0G", "frame 10000 00", "pieces 0 01", "pieces 2 ", "close now",
                       "dance"};
  for (const char* line : bad) {
    FakeGameServer server;
    std::string error;
    EXPECT_FALSE(ParseServerScript(std::string("send 01\n") + line, &server, &error)) << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

// With run_ms of 50 and no client, the server ends by itself and reports it, well before the 5000
// ms wait runs out.
TEST(ServerScriptTest, TheServerStopsByItselfWhenNoClientComes) {
  FakeGameServer::Limits limits;
  limits.run_ms = 50;
  FakeGameServer server(limits);
  server.Send({1});
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(server.WaitUntilEnded(5000));
  EXPECT_EQ(server.failure(), "no client connected");
}

}  // namespace
}  // namespace peers
