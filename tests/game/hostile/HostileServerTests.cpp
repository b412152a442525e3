// The real game program against a server that turns hostile at each stage of
// the session: random frames, a flood, frames of the largest size and a
// broken stream must end in the lost-connection message and a clean end of
// the program, within a bounded time and memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameShellFixture.h"
#include "HostileGameServer.h"
#include "ProgramHook.h"
#include "corvant/ProtocolRevision.h"
#include "file_text.h"
#include "platform/sys/process.h"
#include "scoped_env.h"

namespace {

using peers::HostileGameServer;
using peers::SessionStage;
using peers::StreamEnding;

// The client's incoming messages, for the random frames to hit their decoders.
std::vector<std::uint16_t> IncomingIds() {
  std::vector<std::uint16_t> ids;
#define CORVANT_INCOMING(id, ...) ids.push_back(id);
#include "corvant/ProtocolTable.def"
#undef CORVANT_INCOMING
  return ids;
}

// The text of system message n in the demo data's source.
std::string DemoSysMsg(int number) {
  std::istringstream lines(ReadFileText(QUORL_SOURCE_DIR "/data/Rc/Locale/SysMsg0.ini.txt"));
  const std::string key = "Msg" + std::to_string(number) + " = \"";
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(key, 0) != 0) continue;
    const std::string rest = line.substr(key.size());
    return rest.substr(0, rest.find('"'));
  }
  return "(no message " + std::to_string(number) + ")";
}

// The peak resident memory of a running process, in KiB (0 when unreadable).
long PeakResidentKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word) {
    if (word != "VmHWM:") continue;
    long kb = 0;
    status >> kb;
    return kb;
  }
  return 0;
}

struct WatchedRun {
  bool endedByItself = false;
  uint32_t exitCode = 0;
  long peakKb = 0;
  std::string output;      // the log, the error file and standard error together
  std::string networkLog;  // the network library's own log of the run
};

struct HostileCase {
  SessionStage stage;
  StreamEnding ending;
  std::uint32_t seed;
};

std::string CaseName(const ::testing::TestParamInfo<HostileCase>& info) {
  std::string name = std::string(peers::StageName(info.param.stage)) + "_" + peers::EndingName(info.param.ending);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class HostileServerTest : public GameShellTest, public ::testing::WithParamInterface<HostileCase> {
 protected:
  void TearDown() override {
    if (server_ != nullptr) server_->Stop();
    server_.reset();
    GameShellTest::TearDown();
  }

  void StartServer(const HostileCase& c) {
    HostileGameServer::Plan plan;
    plan.stage = c.stage;
    plan.ending = c.ending;
    plan.seed = c.seed;
    plan.message_ids = IncomingIds();
    server_ = std::make_unique<HostileGameServer>(plan);
    std::string error;
    for (const char* table : {LOGIN_DEMO_TABLE, PLAY_DEMO_TABLE}) {
      ASSERT_TRUE(server_->speaker().AddTable(ReadFileText(table), &error)) << error;
    }
    ASSERT_TRUE(server_->Start());
  }

  // Quorl.dat in the installation, watched until it ends or the watchdog
  // ends it; its peak memory read while it runs. `watch` runs every 50 ms
  // while it runs; with `hooked` the game carries the input hook, listening
  // on <dir>/Quorl.dat.sock.
  WatchedRun RunWatched(bool hooked = false, const std::function<void()>& watch = nullptr) {
    WatchedRun run;
    std::unique_ptr<plat::sys::Process> process;
    {
      // Far more frames than a run needs: the broken stream ends it.
      ScopedEnv frames("QUORL_FRAMES", "100000");
      // The network library's log stays in the installation, not the build's.
      ScopedEnv networkLog("CORVANT_LOG_DIR", (dir_ + "/logs").c_str());
      std::vector<std::unique_ptr<ScopedEnv>> hook;
      // The shell sets the preload for the game alone: a sanitized hook
      // cannot load into the uninstrumented shell.
      std::vector<std::string> command{"/bin/sh", "-c", "exec \"$0\" 2>stderr.txt", QUORL_PROGRAM};
      if (hooked) {
        hook.push_back(std::make_unique<ScopedEnv>("E2E_HOOK_DIR", dir_.c_str()));
        // Under AddressSanitizer the preloaded hook comes before its runtime.
        hook.push_back(std::make_unique<ScopedEnv>("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"));
        command = {"/bin/sh", "-c", "LD_PRELOAD=\"$1\"; export LD_PRELOAD; exec \"$0\" 2>stderr.txt", QUORL_PROGRAM,
                   E2E_HOOK_PATH};
      }
      std::string error;
      process = plat::sys::Process::Start(command, &error);
      EXPECT_NE(process, nullptr) << error;
      if (process == nullptr) return run;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(HOSTILE_RUN_LIMIT_MS);
    run.endedByItself = true;
    while (!process->Wait(50)) {
      if (watch) watch();
      run.peakKb = std::max(run.peakKb, PeakResidentKb(process->Id()));
      if (std::chrono::steady_clock::now() >= until) {
        process->Terminate(1);
        run.endedByItself = false;
        break;
      }
    }
    run.exitCode = process->ExitCode();
    for (const char* file : {"Varnoth.log", "Varnoth.err", "stderr.txt"}) {
      if (std::filesystem::exists(dir_ + "/" + file)) run.output += ReadFileText(dir_ + "/" + file);
    }
    if (std::filesystem::exists(dir_ + "/logs")) {
      for (const auto& log : std::filesystem::directory_iterator(dir_ + "/logs")) {
        run.networkLog += ReadFileText(log.path().string());
      }
    }
    return run;
  }

  std::unique_ptr<HostileGameServer> server_;
};

// A run that ended by itself within its time, as a program ends (never by a
// signal), with no sanitizer report, and told the player the connection is
// gone.
void ExpectCleanEnd(const WatchedRun& run, const std::string& story) {
  ASSERT_TRUE(run.endedByItself) << "the program did not end within " << HOSTILE_RUN_LIMIT_MS << " ms\n"
                                 << story << run.output;
  // 0 after its frames, 1 or 255 when it quits on the lost connection;
  // never a signal.
  EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1 || run.exitCode == 255)
      << "exit code " << run.exitCode << "\n" << story << run.output;
  EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
  // The player is told the connection is gone, in the login's words or play's.
  const bool told = run.output.find(DemoSysMsg(2)) != std::string::npos ||
                    run.output.find(DemoSysMsg(3)) != std::string::npos;
  EXPECT_TRUE(told) << story << run.output;
}

TEST_P(HostileServerTest, TheProgramEndsCleanlyWithinItsTimeAndMemory) {
  const HostileCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartServer(c));
  WriteConfig({{"Logic/Start", "1"},
               {"Net/Local", "0"},
               {"Net/SvrPort", std::to_string(server_->port())},
               {"System/Debug", "0"},
               {"Logic/RunScript", "None"}});
  const WatchedRun run = RunWatched();
  server_->Stop();
  const std::string story = "seed " + std::to_string(c.seed) + "\n" + server_->story();

  EXPECT_TRUE(server_->reached_stage()) << story << run.output;
  ASSERT_NO_FATAL_FAILURE(ExpectCleanEnd(run, story));
  EXPECT_GT(run.peakKb, 0);
  EXPECT_LT(run.peakKb, HOSTILE_PEAK_LIMIT_KB) << story;
  // A length no frame can have is named as such before the connection goes.
  const bool badLength = c.ending == StreamEnding::kZeroLength || c.ending == StreamEnding::kShortLength ||
                         c.ending == StreamEnding::kHugeLength;
  if (badLength) {
    EXPECT_NE(run.networkLog.find("out of range, connection closed."), std::string::npos) << run.networkLog;
  }
  RecordProperty("peak_kb", std::to_string(run.peakKb));
  std::printf("[ hostile  ] %s: peak %ld KiB, exit %u, %zu bytes sent\n", CaseName(::testing::TestParamInfo<HostileCase>(c, 0)).c_str(), run.peakKb,
              run.exitCode, server_->bytes_sent());
}

// The server goes away (a reset) at a stage of the session and the player
// closes the game's window at once, before or after the game has heard of
// the loss: it ends cleanly either way, its shutdown calling nothing back
// into a logic being destroyed.
using ServerDisconnectTest = HostileServerTest;

TEST_P(ServerDisconnectTest, ThenAnOrdinaryQuitEndsTheGameCleanly) {
  const HostileCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartServer(c));
  WriteConfig({{"Logic/Start", "1"},
               {"Net/Local", "0"},
               {"Net/SvrPort", std::to_string(server_->port())},
               {"System/Debug", "0"},
               {"Logic/RunScript", "None"}});
  // The test quits the game as a person does, with the window's close
  // button, through the input hook preloaded into it.
  e2e::ProgramHook hook;
  std::uint32_t window = 0;
  bool closed = false;
  const WatchedRun run = RunWatched(true, [&] {
    if (closed || !server_->reached_stage()) return;
    if (!hook.connected() && !hook.Connect(dir_ + "/Quorl.dat.sock", std::chrono::milliseconds(0))) return;
    if (window == 0 && (window = hook.WindowTitled("Ostravel")) == 0) return;
    server_->Disconnect();
    while (!server_->turned() && server_->reached_stage()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    closed = hook.Call("close " + std::to_string(window)) == "ok";
  });
  server_->Stop();
  const std::string story = server_->story();

  EXPECT_TRUE(closed) << story << run.output;
  ASSERT_TRUE(run.endedByItself) << "the program did not end within " << HOSTILE_RUN_LIMIT_MS << " ms\n"
                                 << story << run.output;
  // 0 after the close, 255 when the loss came first; never a signal.
  EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 255) << "exit code " << run.exitCode << "\n" << story << run.output;
  EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
  // Leaving play sends the own character's last move all the same: once
  // play has told of the loss the library has closed its socket, and the
  // send fails into the log.
  const bool playTold = run.output.find(DemoSysMsg(3)) != std::string::npos;
  if (c.stage == SessionStage::kPlay && playTold) {
    EXPECT_NE(run.networkLog.find("Error Num [10038]"), std::string::npos) << story << run.networkLog << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, ServerDisconnectTest,
                         ::testing::Values(HostileCase{SessionStage::kConnect, StreamEnding::kDisconnect, 1},
                                           HostileCase{SessionStage::kList, StreamEnding::kDisconnect, 2},
                                           HostileCase{SessionStage::kChoice, StreamEnding::kDisconnect, 3},
                                           HostileCase{SessionStage::kEntry, StreamEnding::kDisconnect, 4},
                                           HostileCase{SessionStage::kPlay, StreamEnding::kDisconnect, 5}),
                         CaseName);

// Each stage of the session, with the endings spread over them.
INSTANTIATE_TEST_SUITE_P(Stages, HostileServerTest,
                         ::testing::Values(HostileCase{SessionStage::kConnect, StreamEnding::kHugeLength, 101},
                                           HostileCase{SessionStage::kList, StreamEnding::kZeroLength, 202},
                                           HostileCase{SessionStage::kChoice, StreamEnding::kCloseMidFrame, 303},
                                           HostileCase{SessionStage::kEntry, StreamEnding::kShortLength, 404},
                                           HostileCase{SessionStage::kPlay, StreamEnding::kResetMidFrame, 505},
                                           HostileCase{SessionStage::kPlay, StreamEnding::kHugeLength, 606}),
                         CaseName);

}  // namespace
