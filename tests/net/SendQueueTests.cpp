// Sending while the socket is full: frames wait in order behind each other,
// the rest of a partly sent frame goes first, and a frame that would overflow
// the pending bytes is refused whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Connection.h"
#include "FakeGameServer.h"
#include "LogLines.h"
#include "MessagePump.h"
#include "SendErrorLog.h"
#include "Wire.h"
#include "scoped_env.h"
#include "scoped_temp_dir.h"

namespace corvant {
namespace {

using peers::Bytes;

TEST(SendQueueTest, AFullSocketKeepsFramesInOrderAndRefusesOverflowWhole) {
  ScopedTempDir dir;
  const ScopedEnv logDir("CORVANT_LOG_DIR", (dir / "logs").c_str());
  peers::FakeGameServer::Limits limits;
  limits.receive_buffer = 4096;
  peers::FakeGameServer server(limits);
  server.Hold();
  ASSERT_TRUE(server.Start());

  Connection& connection = Connection::Instance();
  ASSERT_EQ(connection.Start(), 1);
  ASSERT_EQ(connection.Connect("127.0.0.1", server.port()), kConnected);

  std::vector<Bytes> frames;
  auto send_next = [&] {
    frames.push_back(peers::Wire().text(std::to_string(frames.size()) + std::string(1000, 'x')).Frame(0x0301));
    connection.SendFrame(frames.back().data(), frames.back().size());
  };
  while (connection.pending_send_bytes() == 0 && frames.size() < 100000) send_next();
  ASSERT_GT(connection.pending_send_bytes(), 0u) << "the socket never filled";
  // Twice what the pending bytes may hold.
  for (int i = 0; i < 128; ++i) send_next();

  // The first refusals are written in full, the rest counted in one line.
  connection.FlushLogs();
  const std::vector<std::string> lines = testing::LogLines(dir.path() / "logs");
  const std::size_t written = testing::CountLines(lines, "WSAENOBUFS");
  EXPECT_EQ(written, LimitedLog::kEventsPerInterval);
  EXPECT_EQ(testing::CountLines(lines, "Send Error."), written);
  EXPECT_EQ(lines.size(), 3 * written + 1 + testing::CountLines(lines, kWouldBlockStoredLine));
  unsigned left_out = 0;
  ASSERT_EQ(std::sscanf(lines.back().c_str(), "%u more send errors not logged in", &left_out), 1) << lines.back();
  const std::size_t dropped = written + left_out;
  EXPECT_GT(left_out, 0u);
  EXPECT_LE(testing::CountLines(lines, kWouldBlockStoredLine), 1u);

  // The refused frames are the last ones; everything before them arrives
  // whole and in order once the server reads again.
  Bytes expected;
  for (std::size_t i = 0; i + dropped < frames.size(); ++i) {
    expected.insert(expected.end(), frames[i].begin(), frames[i].end());
  }
  server.Release();
  ASSERT_TRUE(testing::PumpUntil([&] { return server.bytes_received() >= expected.size(); }, 20000));
  EXPECT_TRUE(server.received() == expected);
  EXPECT_EQ(connection.pending_send_bytes(), 0u);
  EXPECT_EQ(testing::CountLines(testing::LogLines(dir.path() / "logs"), kWriteEventSentLine), 1u);
}

}  // namespace
}  // namespace corvant
