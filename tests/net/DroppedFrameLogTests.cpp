// The error-log lines of dropped messages: the first lines of an interval as
// they come, then one summary line with the number left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DroppedFrameLog.h"

namespace corvant {
namespace {

struct Harness {
  std::uint64_t now = 1000;
  std::vector<std::string> lines;
  DroppedFrameLog log{[this] { return now; }, [this](const char* line) { lines.push_back(line); }};
};

TEST(DroppedFrameLogTest, AFloodKeepsTheFirstLinesAndSummarisesTheRestOncePerInterval) {
  Harness h;
  for (int i = 0; i < 1000; ++i) h.log.Drop("Message [0x%04X] dropped.", i);
  ASSERT_EQ(h.lines.size(), DroppedFrameLog::kLinesPerInterval);
  EXPECT_EQ(h.lines.front(), "Message [0x0000] dropped.");
  EXPECT_EQ(h.lines.back(), "Message [0x0013] dropped.");

  // Within the interval nothing more is written, however often it is asked.
  h.now += DroppedFrameLog::kIntervalMs - 1;
  h.log.Tick();
  EXPECT_EQ(h.lines.size(), DroppedFrameLog::kLinesPerInterval);

  // Once it is over, one line tells how many were left out; a new interval
  // writes its first lines again.
  h.now += 1;
  h.log.Drop("Message [0x%04X] dropped.", 0xAAAA);
  ASSERT_EQ(h.lines.size(), DroppedFrameLog::kLinesPerInterval + 2);
  EXPECT_EQ(h.lines[DroppedFrameLog::kLinesPerInterval], "980 more dropped messages not logged in 10 s.");
  EXPECT_EQ(h.lines.back(), "Message [0xAAAA] dropped.");
}

TEST(DroppedFrameLogTest, TheSummaryComesWithoutAnotherDropAndOnlyWhenSomethingWasLeftOut) {
  Harness h;
  for (std::uint32_t i = 0; i < DroppedFrameLog::kLinesPerInterval + 3; ++i) h.log.Drop("bad %u", i);
  h.now += DroppedFrameLog::kIntervalMs + 500;
  h.log.Tick();
  ASSERT_EQ(h.lines.size(), DroppedFrameLog::kLinesPerInterval + 1);
  EXPECT_EQ(h.lines.back(), "3 more dropped messages not logged in 10 s.");
  h.now += DroppedFrameLog::kIntervalMs * 5;
  h.log.Tick();
  EXPECT_EQ(h.lines.size(), DroppedFrameLog::kLinesPerInterval + 1);

  // A few drops now and then are all written.
  Harness calm;
  for (int i = 0; i < 50; ++i) {
    calm.log.Drop("bad %d", i);
    calm.now += DroppedFrameLog::kIntervalMs;
  }
  EXPECT_EQ(calm.lines.size(), 50u);
}

}  // namespace
}  // namespace corvant
