// The daily error log: where it lies, its file names and line format, and the
// lines of send failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "ErrorLog.h"
#include "LimitedLog.h"
#include "SendErrorLog.h"
#include "file_text.h"
#include "platform/sys/clock.h"
#include "scoped_env.h"
#include "scoped_temp_dir.h"

namespace corvant {
namespace {

// 2024-02-29 23:59:58 UTC, which the fake clock reports as local time.
constexpr std::int64_t kLeapDayEvening = 1709251198;

class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_dir_.emplace("CORVANT_LOG_DIR", (dir_ / "logs").c_str());
    plat::sys::UseFakeClock(0, kLeapDayEvening);
  }
  void TearDown() override {
    plat::sys::UseRealClock();
    log_dir_.reset();
  }
  std::string Log(const std::string& name) { return ReadFileText(dir_ / ("logs/" + name)); }

  ScopedTempDir dir_;
  std::optional<ScopedEnv> log_dir_;
};

TEST_F(ErrorLogTest, LinesGoToTheFileOfTheDayInAFolderMadeWhenMissing) {
  WriteErrorLog("first");
  WriteErrorLog("second");
  EXPECT_EQ(Log("Corvant2024-02-29.log"),
            "2024/2/29/23:59:58: first\r\n2024/2/29/23:59:58: second\r\n");
}

TEST_F(ErrorLogTest, TheFirstLineAfterMidnightStartsANewFile) {
  WriteErrorLog("before");
  plat::sys::AdvanceFakeClock(3000);
  WriteErrorLog("after");
  EXPECT_EQ(Log("Corvant2024-02-29.log"), "2024/2/29/23:59:58: before\r\n");
  EXPECT_EQ(Log("Corvant2024-03-01.log"), "2024/3/1/0:0:1: after\r\n");
}

TEST_F(ErrorLogTest, AFolderThatCannotBeMadeDropsTheLineQuietly) {
  WriteFileText(dir_ / "blocked", "a file, not a folder");
  ::setenv("CORVANT_LOG_DIR", (dir_ / "blocked").c_str(), 1);
  WriteErrorLog("lost");
  EXPECT_EQ(ReadFileText(dir_ / "blocked"), "a file, not a folder");
}

// The lines as the log holds them at the fake clock's time.
std::string Lines(std::initializer_list<const char*> texts) {
  std::string out;
  for (const char* text : texts) out += std::string("2024/2/29/23:59:58: ") + text + "\r\n";
  return out;
}

TEST_F(ErrorLogTest, ASendFailureWritesItsCodeAndTheCodesName) {
  struct Case {
    int code;
    std::string lines;
  };
  const Case cases[] = {
      {10054, Lines({"Send Error.", "Error Num [10054]", "WSAECONNRESET"})},
      {10038, Lines({"Send Error.", "Error Num [10038]", "WSAENOTSOCK"})},
      {10093, Lines({"Send Error.", "Error Num [10093]", "WSANOTINITIALISED"})},
      {10061, Lines({"Send Error.", "Error Num [10061]"})},  // a code without a name
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_ / "logs");
    LimitedLog log("send errors");
    LogSendError(log, c.code);
    EXPECT_EQ(Log("Corvant2024-02-29.log"), c.lines) << c.code;
  }
}

TEST(ErrorLogFolderTest, WithoutAChoiceTheLogsFolderOfTheLoadedFileIsUsed) {
  const ScopedEnv noChoice("CORVANT_LOG_DIR", nullptr);
  const std::string folder = ErrorLogFolder();
  // Statically linked here, the loaded file is this test program.
  EXPECT_EQ(std::filesystem::path(folder).filename(), "logs");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / "net_core_tests"));
}

}  // namespace
}  // namespace corvant
