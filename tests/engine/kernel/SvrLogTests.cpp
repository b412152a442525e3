// The log, message-box and trace servers: line format, whole lines, and where
// each error target sends its text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Kernel.h"
#include "KernelTestDir.h"
#include "platform/sys/clock.h"
#include "platform/sys/debug.h"
#include "platform/sys/message_box.h"

namespace {

constexpr int64_t k2024March7At050409 = 1709787849;  // UTC; the fake clock reports UTC

class OutputServers : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    // The clock is fixed before Kernel::Init so that the log's creation line and the error log's
    // start lines carry a known time.
    plat::sys::UseFakeClock(0, k2024March7At050409);
    ASSERT_TRUE(Kernel::Init(nullptr));
  }
};

TEST_F(OutputServers, LogLinesCarryTheBlankPaddedLocalTimeAndEndInCrLf) {
  const std::string first_line = "[2024. 3. 7  5: 4: 9]:[SvrLog] created.\r\n";
  EXPECT_EQ(ReadFile(PathOf("Varnoth.log")).substr(0, first_line.size()), first_line);

  // 10 h 51 min 50 s is 39,110 s, given in milliseconds; added to 5:04:09 it gives 15:55:59, whose
  // two-digit fields need no blank padding.
  plat::sys::AdvanceFakeClock((10 * 3600 + 51 * 60 + 50) * 1000);  // 15:55:59
  Kernel::WarningError("late");
  EXPECT_EQ(ReadFile(PathOf("Varnoth.err")),
            "[2024. 3. 7  5: 4: 9]:     *** Start Point ***     \r\n"
            "[2024. 3. 7  5: 4: 9]:loading failure : /Varnoth.cfg\r\n"  // no configuration here
            "[2024. 3. 7  5: 4: 9]:ini load failure : /Varnoth.cfg\r\n"
            "[2024. 3. 7 15:55:59]:late\r\n");
}

TEST_F(OutputServers, WritesOverlongLinesInFull) {
  // The text is long enough that any cut would show in both the log and the error log.
  const std::string long_text(1000, 'q');
  Kernel::Log(long_text.c_str(), false);
  Kernel::WarningError(long_text.c_str());
  EXPECT_EQ(LogTexts(PathOf("Varnoth.log")).back(), long_text);
  EXPECT_EQ(LogTexts(PathOf("Varnoth.err")).back(), long_text);
}

TEST_F(OutputServers, FourthServerShowsAMessageBoxCaptionedVarnoth) {
  std::vector<plat::sys::MessageBoxRequest> boxes;
  plat::sys::SetMessageBoxHook([&](const plat::sys::MessageBoxRequest& request) {
    boxes.push_back(request);
    return plat::sys::MessageBoxResult::kOk;
  });
  std::string err_before = ReadFile(PathOf("Varnoth.err"));

  // Target 4 shows a message box through the hook instead of writing the error log, so the log
  // must be unchanged and DrainQuit must stay false.
  EXPECT_TRUE(Kernel::Error(1, 4u, "box text"));

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "box text");
  EXPECT_EQ(boxes[0].caption, "Varnoth");
  EXPECT_EQ(boxes[0].buttons, plat::sys::MessageBoxButtons::kOk);
  EXPECT_EQ(ReadFile(PathOf("Varnoth.err")), err_before);
  EXPECT_FALSE(DrainQuit());
}

TEST_F(OutputServers, FifthServerWritesTheDebuggerOutput) {
  std::vector<std::string> traced;
  plat::sys::SetDebugOutputHook([&](std::string_view text) { traced.emplace_back(text); });

  // Target 5 sends the text to the debugger output, captured here by the hook, exactly once and
  // unchanged.
  EXPECT_TRUE(Kernel::Error(1, 5u, "trace text"));

  EXPECT_EQ(traced, std::vector<std::string>{"trace text"});
}

}  // namespace
