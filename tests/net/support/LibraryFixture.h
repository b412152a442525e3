#pragma once
// A test of the library through its exports: the error log in a temporary
// folder, a recording handler installed, and helpers to connect to a fake
// server and run the message loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FakeGameServer.h"
#include "LogLines.h"
#include "MessagePump.h"
#include "RecordingHandler.h"
#include "corvant/Corvant.h"
#include "scoped_env.h"
#include "scoped_temp_dir.h"

namespace corvant::testing {

class LibraryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    log_dir_.emplace("CORVANT_LOG_DIR", (dir_ / "logs").c_str());
    ChangePointer(&handler_);
  }
  void TearDown() override { log_dir_.reset(); }

  // InitDll, then Connect to the server's port.
  bool ConnectTo(const peers::FakeGameServer& server) {
    return InitDll() == 1 && ::Connect(nullptr, "127.0.0.1", server.port()) == 1;
  }
  bool WaitForCalls(std::size_t count, std::uint32_t limit_ms = 5000) {
    return PumpUntil([&] { return handler_.calls.size() >= count; }, limit_ms);
  }
  // Lets the loop look at the socket a number of times.
  void Idle() {
    int ticks = 0;
    PumpUntil([&] { return ++ticks > 20; });
  }
  std::vector<std::string> Log() const { return LogLines(dir_.path() / "logs"); }

  ScopedTempDir dir_;
  std::optional<ScopedEnv> log_dir_;
  RecordingHandler handler_;
};

}  // namespace corvant::testing
