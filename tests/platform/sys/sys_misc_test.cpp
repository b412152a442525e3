// Random numbers, text conversion, threads, debug output and message boxes.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/sys/debug.h"
#include "platform/sys/message_box.h"
#include "platform/sys/random.h"
#include "platform/sys/text.h"
#include "platform/sys/thread.h"

using namespace plat::sys;

TEST(SysRandom, SequenceIsFixedBySeedAndStaysInFifteenBits) {
  SeedRandom(1);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random());
  // The classic generator's sequence for seed 1: replays depend on it.
  EXPECT_EQ(first, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

  SeedRandom(12345);
  int a = Random();
  SeedRandom(12345);
  EXPECT_EQ(Random(), a);
  // Over 100000 draws, every value stays within 0 to kRandomMax.
  for (int i = 0; i < 100000; ++i) {
    int r = Random();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, kRandomMax);
  }
}

// Each row must convert exactly both ways, and an empty string stays empty.
TEST(SysText, ConvertsCodePage949BothWaysAndMarksBadBytes) {
  struct Case {
    std::string cp949;
    std::string utf8;
  } cases[] = {
      {"plain ascii", "plain ascii"},
      {"\xB0\xA1", "\xEA\xB0\x80"},  // U+AC00
      {"a\xC7\xD1\xB1\xDB" "b", "a\xED\x95\x9C\xEA\xB8\x80" "b"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp949ToUtf8(c.cp949), c.utf8);
    EXPECT_EQ(Utf8ToCp949(c.utf8), c.cp949);
  }
  EXPECT_EQ(Cp949ToUtf8("x\xB0"), "x?");            // cut-off double-byte character
  EXPECT_EQ(Cp949ToUtf8("\xFF" "ab"), "?ab");       // not a lead byte
  EXPECT_EQ(Utf8ToCp949("\xE2\x98\x83!"), "?!");    // no code page 949 form: '?' then the rest
  EXPECT_EQ(Utf8ToCp949("\xC3"), "?");              // broken UTF-8
}

TEST(SysThread, RunsTheBodyAndAnswersItsExitCode) {
  Thread thread;
  // A thread that was never started reports id 0.
  EXPECT_EQ(thread.Id(), 0u);
  std::atomic<uint32_t> seen_id{0};
  ASSERT_TRUE(thread.Start([&] {
    seen_id = CurrentThreadId();
    return 7u;
  }));
  // While a thread is started and not yet joined, a second Start fails.
  EXPECT_FALSE(thread.Start([] { return 1u; }));  // one at a time
  EXPECT_EQ(thread.Join(), 7u);
  // After Join, Id still gives the id the body saw as its own.
  EXPECT_EQ(thread.Id(), seen_id.load());
  EXPECT_NE(thread.Id(), CurrentThreadId());
  EXPECT_FALSE(thread.IsStarted());
  ASSERT_TRUE(thread.Start([] { return 9u; }));  // reusable once joined
  EXPECT_EQ(thread.Join(), 9u);
}

// Leaving the scope with the body still looping must wait for it, so finished is true afterwards.
TEST(SysThread, DestructorJoinsARunningThread) {
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  {
    Thread thread;
    ASSERT_TRUE(thread.Start([&] {
      while (!stop) Sleep(1);
      finished = true;
      return 0u;
    }));
    stop = true;
  }
  EXPECT_TRUE(finished);
}

TEST(SysDebug, OutputReachesTheHook) {
  std::vector<std::string> lines;
  SetDebugOutputHook([&](std::string_view text) { lines.emplace_back(text); });
  DebugOutput("first");
  DebugOutput("\xB0\xA1 second");  // handed over as the game's bytes
  // The hook is cleared before lines goes out of scope.
  SetDebugOutputHook({});
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "\xB0\xA1 second"}));
}

TEST(SysMessageBox, HookRecordsAndAnswers) {
  std::vector<MessageBoxRequest> seen;
  SetMessageBoxHook([&](const MessageBoxRequest& r) {
    seen.push_back(r);
    // The hook answers in place of a box and receives the request as given.
    return MessageBoxResult::kNo;
  });
  MessageBoxRequest request;
  request.text = "Quit?";
  request.caption = "Varnoth";
  request.buttons = MessageBoxButtons::kYesNo;
  EXPECT_EQ(ShowMessageBox(request), MessageBoxResult::kNo);
  // The hook is cleared before seen goes out of scope.
  SetMessageBoxHook({});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Varnoth");
}

TEST(SysMessageBox, WithoutADisplayTheDefaultButtonAnswersAndTheSinkGetsTheText) {
  std::vector<std::string> sunk;
  SetMessageBoxFallbackSink([&](std::string_view text) { sunk.emplace_back(text); });
  MessageBoxRequest request;
  request.text = "device lost";
  request.caption = "Varnoth";
  request.buttons = MessageBoxButtons::kOkCancel;
  request.default_button = 1;
  // The tests run on the offscreen video driver: there is no display.
  EXPECT_EQ(ShowMessageBox(request), MessageBoxResult::kCancel);
  request.text = "second";
  request.buttons = MessageBoxButtons::kYesNoCancel;
  request.default_button = 7;  // out of range: the first button
  // The first button of Yes, No and Cancel is Yes.
  EXPECT_EQ(ShowMessageBox(request), MessageBoxResult::kYes);
  SetMessageBoxFallbackSink({});
  EXPECT_EQ(sunk, (std::vector<std::string>{"device lost", "second"}));
}
