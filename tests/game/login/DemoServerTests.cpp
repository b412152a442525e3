// The demo game server's tables and answers, and one session over TCP.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "DemoGameServer.h"
#include "Wire.h"

namespace {

using peers::Bytes;
using peers::DemoGameServer;
using peers::MessageFrame;
using peers::Wire;

TEST(DemoServerTableTest, BadLinesAreRefusedWithTheirNumber) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"character 1 Name 1 2 3\n", "line 1"},                              // too few shape bytes
      {"# fine\ncharacter x Name 1 2 3 4 5 6 7\n", "line 2"},               // id not a number
      {"character 1 Name 1 2 3 4 5 6 256\n", "line 1"},                    // byte out of range
      {"character 1 ThisNameIsFarTooLongToSend 1 2 3 4 5 6 7\n", "line 1"},  // over 20 bytes
      {"character 1 Name 1 2 3 4 5 6 7 1\n", "line 1"},                    // half a look pair
      {"on 0105 frame 0105 zz\n", "line 1"},                                // not hex
      {"on 0105 send 0105 00\n", "line 1"},                                 // unknown keyword
      {"on 10000 frame 0105 00\n", "line 1"},                               // id past 16 bits
      {"shout 00\n", "line 1"},
  };
  for (const auto& c : cases) {
    DemoGameServer server;
    std::string error;
    EXPECT_FALSE(server.AddTable(c.text, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
  }
}

TEST(DemoServerTableTest, AccountAnswersListSelectDeleteAndCreate) {
  DemoGameServer server;
  std::string error;
  // The first 0x0102 rule's @id and @name are filled from the chosen character: for id 8 that
  // gives the bytes 8,0,0,0 and then 'B','o',0, as checked below.
  ASSERT_TRUE(server.AddTable("character 7 Ana 3 1 0 0 0 0 1\n"
                              "character 8 Bo 4 3 0 0 0 0 1\n"
                              "on 0102 frame 0105 @id @name\n"
                              "on 0102 frame 0201 01\n",
                              &error))
      << error;
  // The expected list is built by hand: 0, the count 2, and then for each character its id, the
  // seven shape bytes from its table line (level 3 and class 1 are the first two for Ana), nine
  // zero u16/u32 pairs, and the name.
  Wire list;
  list.u8(0).u8(2);
  const struct {
    std::uint32_t id;
    const char* name;
    std::uint32_t level, klass;
  } listed[] = {{7, "Ana", 3, 1}, {8, "Bo", 4, 3}};
  for (const auto& c : listed) {
    list.u32(c.id).u8(c.level).u8(c.klass).u8(0).u8(0).u8(0).u8(0).u8(1);
    for (int i = 0; i < 9; ++i) list.u16(0).u32(0);
    list.text(c.name);
  }
  // An empty 0x0101 request gets exactly one frame, with the same id.
  EXPECT_EQ(server.Answer(0x0101, {}), std::vector<Bytes>{list.Frame(0x0101)});

  // The select body is the character id as four little-endian bytes; 99 is not on the account, so
  // the first frame carries result 1.
  EXPECT_EQ(server.Answer(0x0102, {99, 0, 0, 0}).front(), MessageFrame(0x0102, {1})) << "not on the account";
  // A known id gets result 0 first, then one frame for each 0x0102 rule, in table order.
  const std::vector<Bytes> chosen = server.Answer(0x0102, {8, 0, 0, 0});
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[0], MessageFrame(0x0102, {0}));
  EXPECT_EQ(chosen[1], MessageFrame(0x0105, {8, 0, 0, 0, 'B', 'o', 0}));
  EXPECT_EQ(chosen[2], MessageFrame(0x0201, {1}));

  // Deleting 7 removes Ana and leaves only Bo; deleting the same id again answers 1.
  EXPECT_EQ(server.Answer(0x0104, {7, 0, 0, 0}), std::vector<Bytes>{MessageFrame(0x0104, {0})});
  ASSERT_EQ(server.characters().size(), 1u);
  EXPECT_EQ(server.characters()[0].name, "Bo");
  EXPECT_EQ(server.Answer(0x0104, {7, 0, 0, 0}), std::vector<Bytes>{MessageFrame(0x0104, {1})});
  EXPECT_EQ(server.Answer(0x0103, {}), std::vector<Bytes>{MessageFrame(0x0103, {1, 0, 0, 0, 0})});
  // 0x0301 has no rule here, so it gets no frames.
  EXPECT_TRUE(server.Answer(0x0301, {}).empty()) << "no rule, no answer";
}

// Milliseconds on the steady clock, the same base the Tick calls below are given; it does not jump
// when the wall clock is set.
std::uint64_t SteadyNowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

TEST(DemoServerTableTest, HeldAnswersFollowOnTheTickWhenDueInTheirOrder) {
  DemoGameServer server;
  std::string error;
  ASSERT_TRUE(server.AddTable("on 0301 frame 0302 01\n"
                              "on 0301 frame 0303 02\n"
                              "on 0301 frame 0302 03\n",
                              &error))
      << error;
  constexpr std::uint32_t kHoldMs = 60000;
  server.HoldAnswers(0x0302, kHoldMs);
  // The clock is read before Answer, so the held frames are due no earlier than asked + 60000.
  // Tick(asked) is therefore early, and asked + 61000 leaves a 1000 ms margin for the time the
  // Answer call takes.
  const std::uint64_t asked = SteadyNowMs();
  // Only the 0x0302 frames are held, so the 0x0303 frame goes at once. The two held frames later
  // come out in rule order, payload 01 before 03.
  EXPECT_EQ(server.Answer(0x0301, {}), std::vector<Bytes>{MessageFrame(0x0303, {2})}) << "the rest goes at once";
  EXPECT_TRUE(server.Tick(asked).empty()) << "not yet due";
  EXPECT_EQ(server.Tick(asked + kHoldMs + 1000),
            (std::vector<Bytes>{MessageFrame(0x0302, {1}), MessageFrame(0x0302, {3})}));
  EXPECT_TRUE(server.Tick(asked + 2 * kHoldMs).empty()) << "sent once";
  EXPECT_EQ(server.HeldCount(), 0u);

  // Ending the hold lets what is still held go on the next tick.
  EXPECT_EQ(server.Answer(0x0301, {}).size(), 1u);
  EXPECT_EQ(server.HeldCount(), 2u);
  // A hold of 0 ends holding for 0x0302. The next Tick sends the two frames still waiting, and
  // later answers go out whole.
  server.HoldAnswers(0x0302, 0);
  EXPECT_EQ(server.Tick(SteadyNowMs()).size(), 2u);
  EXPECT_EQ(server.Answer(0x0301, {}).size(), 3u) << "no longer held";
  EXPECT_EQ(server.HeldCount(), 0u);
}

// Returns a socket connected to the loopback port, or -1 if the connect fails.
int ConnectTo(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

TEST(DemoServerSessionTest, AnswersFramesInPiecesAndEndsWithTheClient) {
  DemoGameServer server;
  server.AddCharacter(peers::DemoCharacter{});
  ASSERT_TRUE(server.Start());
  const int client = ConnectTo(server.port());
  ASSERT_GE(client, 0);
  const Bytes request = MessageFrame(0x0101, {0, 0, 0, 0});
  // Sending 3 bytes, pausing 20 ms and then sending the rest makes the server build one frame from
  // two reads.
  ASSERT_EQ(::send(client, request.data(), 3, 0), 3);  // a frame cut in two
  ::usleep(20000);
  ASSERT_EQ(::send(client, request.data() + 3, request.size() - 3, 0), static_cast<ssize_t>(request.size() - 3));
  std::uint8_t reply[256];
  const ssize_t got = ::recv(client, reply, sizeof reply, 0);
  ASSERT_GT(got, 5);
  // 0x0101 has both bytes equal to 0x01, so these checks hold in either byte order.
  EXPECT_EQ(reply[3], 0x01);
  EXPECT_EQ(reply[4], 0x01);
  // A second connect fails while the first session is open.
  EXPECT_EQ(ConnectTo(server.port()), -1) << "one session only";
  ::close(client);
  // Closing the client ends the session; the wait gives up after 2000 ms.
  ASSERT_TRUE(server.WaitUntilEnded(2000));
  EXPECT_EQ(server.end_reason(), "client closed");
}

TEST(DemoServerSessionTest, BrokenFrameEndsTheSession) {
  DemoGameServer server;
  ASSERT_TRUE(server.Start());
  const int client = ConnectTo(server.port());
  ASSERT_GE(client, 0);
  const std::uint8_t garbage[] = {0xF1, 0x02, 0x00, 0x01};  // a length below any frame
  ASSERT_EQ(::send(client, garbage, sizeof garbage, 0), static_cast<ssize_t>(sizeof garbage));
  ASSERT_TRUE(server.WaitUntilEnded(2000));
  // The server ends at once on a bad length and does not wait for more bytes.
  EXPECT_EQ(server.end_reason(), "broken frame");
  ::close(client);
}

}  // namespace
