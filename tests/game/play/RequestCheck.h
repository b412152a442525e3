#pragma once
// The network library connected to an in-process scripted server that
// expects exactly the given frames, in order. The play logic stays the
// handler of whatever the library hands back; the connection only carries
// the requests a test checks byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FakeGameServer.h"
#include "Wire.h"
#include "corvant/Corvant.h"
#include "platform/sys/clock.h"

namespace play_requests {

// Connects a new scripted server; the handler takes the library's callbacks.
inline void Expect(std::unique_ptr<peers::FakeGameServer>& server, const std::vector<peers::Bytes>& frames,
                   IProtocolHandler* handler) {
  server = std::make_unique<peers::FakeGameServer>();
  for (const peers::Bytes& frame : frames) server->Expect(frame);
  ASSERT_TRUE(server->Start());
  ASSERT_EQ(InitDll(), 1);
  ASSERT_EQ(Connect(nullptr, "127.0.0.1", server->port()), 1);
  ChangePointer(handler);
}

inline ::testing::AssertionResult Arrived(peers::FakeGameServer* server) {
  if (server == nullptr) return ::testing::AssertionFailure() << "no server";
  if (!server->WaitUntilDone(10000)) {
    return ::testing::AssertionFailure() << "still waiting; received " << peers::Hex(server->received());
  }
  if (!server->succeeded()) {
    return ::testing::AssertionFailure() << server->failure() << "; received " << peers::Hex(server->received());
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult NothingSent(peers::FakeGameServer* server) {
  if (server == nullptr) return ::testing::AssertionFailure() << "no server";
  plat::sys::Sleep(100);
  if (server->bytes_received() != 0) {
    return ::testing::AssertionFailure() << "received " << peers::Hex(server->received());
  }
  return ::testing::AssertionSuccess();
}

// Closes the connection and waits for the server to see it.
inline void End(std::unique_ptr<peers::FakeGameServer>& server) {
  if (server == nullptr) return;
  SendClose();
  server->WaitUntilEnded(2000);
  server.reset();
}

}  // namespace play_requests
