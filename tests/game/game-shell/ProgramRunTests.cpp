// The installed program run for real, offscreen, in a temporary installation.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "GameShellFixture.h"
#include "file_text.h"

namespace {

constexpr int kFailureExit = 255;  // quit code -1

struct StartCase;

class ProgramTest : public GameShellTest {
 protected:
  // Runs the program once for each case, with the case's start logic.
  void RunStartCases(const StartCase* cases, size_t count);
};

TEST_F(ProgramTest, StartsTheConfiguredLogicAndEndsCleanly) {
  const ProgramRun run = RunProgram({});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(HasLine(run.log, "[SvrEnv] created.")) << run.log;
  EXPECT_TRUE(HasLine(run.log, "[Frame] logic 0 (L000_Default) running")) << run.log;
  EXPECT_TRUE(HasLine(run.log, "[SvrLog] destroyed.")) << run.log;
  EXPECT_EQ(run.log.find("BillingID"), std::string::npos);
}

struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  const char* expectedLine;
};

TEST_F(ProgramTest, CommandLineSetsTheBillingIdOnlyFromAValidNumber) {
  WriteConfig({{"Net/BillingID", "31"}});
  const std::string longWord(100000, 'w');
  const CommandLineCase cases[] = {
      {"normal", {"player1", "x", "12345"}, "[Frame] BillingID 12345 from the command line"},
      {"over-long", {longWord, longWord, "777"}, "[Frame] BillingID 777 from the command line"},
      {"non-numeric", {"player1", "x", "abc"}, "[Frame] command line without a billing id : BillingID stays 31"},
      {"missing", {"player1"}, "[Frame] command line without a billing id : BillingID stays 31"},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgram(c.args, 2);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(HasLine(run.log, c.expectedLine)) << run.log;
    EXPECT_TRUE(HasLine(run.log, "[Frame] logic 0 (L000_Default) running")) << run.log;
  }
}

struct StartCase {
  const char* name;
  const char* start;
  const char* plugin;      // copied in as T000_Vosk.dll / T001_Dramin.dll; null: none
  const char* pluginFile;
  int exitCode;
  const char* errorText;   // expected inside Varnoth.err or the log; null: none
};

void ProgramTest::RunStartCases(const StartCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const StartCase& c = cases[i];
    SCOPED_TRACE(c.name);
    for (const char* stale : {"T000_Vosk.dll", "T001_Dramin.dll", "Varnoth.log", "Varnoth.err"}) {
      std::remove((dir_ + "/" + stale).c_str());
    }
    WriteConfig({{"Logic/Start", c.start}});
    if (c.plugin != nullptr) InstallPlugin(c.plugin, c.pluginFile);
    const ProgramRun run = RunProgram({}, 3);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output << run.log;
    if (c.errorText != nullptr) {
      const bool found = run.errors.find(c.errorText) != std::string::npos ||
                         run.log.find(c.errorText) != std::string::npos;
      EXPECT_TRUE(found) << "log:\n" << run.log << "errors:\n" << run.errors;
    }
    if (c.exitCode == kFailureExit) {
      // The module failure is also shown: the message box text reaches standard error.
      EXPECT_NE(run.output.find("This part of the game could not be started."), std::string::npos) << run.output;
    }
    EXPECT_TRUE(HasLine(run.log, "[SvrLog] destroyed.")) << run.log;
  }
}

TEST_F(ProgramTest, StartLogicsEndWithTheirExitCodesAndClearErrors) {
  const StartCase cases[] = {
      {"plug-in", "16", "TestPlugin", "T000_Vosk.dll", 0, "[Frame] logic 16 (T000_Vosk) running"},
      {"plug-in on the program's exports", "16", "VoskPlugin", "T000_Vosk.dll", 0,
       "[Frame] logic 16 (T000_Vosk) running"},
      {"plug-in missing", "16", nullptr, nullptr, kFailureExit, "[Frame] Plugin searching failure : T000_Vosk.dll"},
      {"plug-in without GetInst", "17", "NoEntryPlugin", "T001_Dramin.dll", kFailureExit,
       "[Frame] Plugin loading failure : T001_Dramin.dll"},
      {"plug-in refusing", "17", "RefusingPlugin", "T001_Dramin.dll", kFailureExit,
       "[Frame] Plugin loading failure : T001_Dramin.dll"},
      {"script test module", "4", nullptr, nullptr, 0, "[Frame] logic 4 (L004_Misc) running"},
      {"texture test module", "8", nullptr, nullptr, 0, "[Frame] logic 8 (L008_Texture) running"},
      {"no module for the number", "2", nullptr, nullptr, 0, nullptr},
  };
  RunStartCases(cases, std::size(cases));
}

// The game's own modules load the demo data: they get a test of their own.
TEST_F(ProgramTest, LoginAndOfflineStartRunTheirModules) {
  const StartCase cases[] = {
      {"login without a server", "1", nullptr, nullptr, 0, "[Frame] logic 1 (L001_Login) running"},
  };
  RunStartCases(cases, std::size(cases));
}

// The offline start hands over to play on its first frame; play has no
// shared game data and does not come up, which is the module failure: the
// program ends by itself, long before the frames run out.
TEST_F(ProgramTest, TheOfflineStartEndsWhenPlayCannotComeUp) {
  WriteConfig({{"Logic/Start", "5"}});
  const ProgramRun run = RunProgram({}, 2000);
  EXPECT_EQ(run.exitCode, kFailureExit) << run.output << run.log;
  EXPECT_TRUE(HasLine(run.log, "[Frame] logic 5 (L005_ForTarvex) running")) << run.log;
  EXPECT_NE(run.errors.find("[L003_Map] no shared game data: play cannot start"), std::string::npos) << run.errors;
  EXPECT_NE(run.output.find("This part of the game could not be started."), std::string::npos) << run.output;
  EXPECT_FALSE(HasLine(run.log, "[Frame] logic 3 (L003_Map) running")) << run.log;
  EXPECT_TRUE(HasLine(run.log, "[SvrLog] destroyed.")) << run.log;
}

// The start goes on past the failure (FrameTests shows the logic that
// runs): the program still ends with the failure's code, having said why.
TEST_F(ProgramTest, EngineStartFailureIsShownAndEndsTheProgramWithItsCode) {
  const std::string deep = TooDeepFolder();
  std::filesystem::current_path(deep);
  const ProgramRun run = RunProgram({}, 3);
  std::filesystem::current_path(dir_);
  EXPECT_EQ(run.exitCode, kFailureExit);
  std::string output = ReadFileText(deep + "/stderr.txt");
  EXPECT_NE(output.find("Varnoth app creation failure"), std::string::npos) << output;
  EXPECT_EQ(output.find("could not be started"), std::string::npos) << output;
}

}  // namespace
