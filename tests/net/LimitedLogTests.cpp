// Error-log lines kept within bounds: the first events of an interval as
// they come, then one summary line with the number left out, written when the
// interval is over or at exit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LimitedLog.h"

namespace corvant {
namespace {

struct Harness {
  std::uint64_t now = 1000;
  std::vector<std::string> lines;
  LimitedLog log{"dropped messages", [this] { return now; }, [this](const char* line) { lines.push_back(line); }};
};

TEST(LimitedLogTest, AFloodKeepsTheFirstLinesAndSummarisesTheRestOncePerInterval) {
  Harness h;
  for (int i = 0; i < 1000; ++i) h.log.Event("Message [0x%04X] dropped.", i);
  ASSERT_EQ(h.lines.size(), LimitedLog::kEventsPerInterval);
  EXPECT_EQ(h.lines.front(), "Message [0x0000] dropped.");
  EXPECT_EQ(h.lines.back(), "Message [0x0013] dropped.");

  // Within the interval nothing more is written, however often it is asked.
  h.now += LimitedLog::kIntervalMs - 1;
  h.log.Tick();
  EXPECT_EQ(h.lines.size(), LimitedLog::kEventsPerInterval);

  // Once it is over, one line tells how many were left out; a new interval
  // writes its first lines again.
  h.now += 1;
  h.log.Event("Message [0x%04X] dropped.", 0xAAAA);
  ASSERT_EQ(h.lines.size(), LimitedLog::kEventsPerInterval + 2);
  EXPECT_EQ(h.lines[LimitedLog::kEventsPerInterval], "980 more dropped messages not logged in 10 s.");
  EXPECT_EQ(h.lines.back(), "Message [0xAAAA] dropped.");
}

TEST(LimitedLogTest, TheSummaryComesWithoutAnotherDropAndOnlyWhenSomethingWasLeftOut) {
  Harness h;
  for (std::uint32_t i = 0; i < LimitedLog::kEventsPerInterval + 3; ++i) h.log.Event("bad %u", i);
  h.now += LimitedLog::kIntervalMs + 500;
  h.log.Tick();
  ASSERT_EQ(h.lines.size(), LimitedLog::kEventsPerInterval + 1);
  EXPECT_EQ(h.lines.back(), "3 more dropped messages not logged in 10 s.");
  h.now += LimitedLog::kIntervalMs * 5;
  h.log.Tick();
  EXPECT_EQ(h.lines.size(), LimitedLog::kEventsPerInterval + 1);

  // A few drops now and then are all written.
  Harness calm;
  for (int i = 0; i < 50; ++i) {
    calm.log.Event("bad %d", i);
    calm.now += LimitedLog::kIntervalMs;
  }
  EXPECT_EQ(calm.lines.size(), 50u);
}

// An event of several lines counts once; the owner hears when a summary is
// due, once an interval; at exit the summary is written, over or not.
TEST(LimitedLogTest, EventsOfSeveralLinesAreLimitedAsOneAndTheSummaryIsDueOrFlushed) {
  Harness h;
  std::vector<std::uint64_t> due;
  h.log.SetSummaryDue([&](std::uint64_t in_ms) { due.push_back(in_ms); });
  auto refused_send = [&] {
    if (!h.log.Admit()) return;
    h.log.Write("Send Error.");
    h.log.Write("Error Num [10055]");
  };
  for (std::uint32_t i = 0; i < LimitedLog::kEventsPerInterval; ++i) refused_send();
  EXPECT_EQ(h.lines.size(), 2 * LimitedLog::kEventsPerInterval);
  EXPECT_TRUE(due.empty());
  h.now += 4000;
  for (int i = 0; i < 7; ++i) refused_send();
  EXPECT_EQ(h.lines.size(), 2 * LimitedLog::kEventsPerInterval);
  EXPECT_EQ(due, std::vector<std::uint64_t>{LimitedLog::kIntervalMs - 4000});
  EXPECT_TRUE(h.log.HasSummaryPending());
  h.now += 1000;
  h.log.Flush();
  EXPECT_EQ(h.lines.back(), "7 more dropped messages not logged in 5 s.");
  EXPECT_FALSE(h.log.HasSummaryPending());
  h.log.Flush();  // nothing left out since: nothing written
  EXPECT_EQ(h.lines.size(), 2 * LimitedLog::kEventsPerInterval + 1);
}

}  // namespace
}  // namespace corvant
