#pragma once
// A scripted stand-in for the game server: it listens on the loopback
// address only, takes one client, and plays its script against it in a
// thread of its own: expect these bytes, send these, send them in pieces,
// stop reading for a while, close or reset the connection.
//
// It is bounded: it stops by itself when the script has run (then it keeps
// reading until the client closes), when anything goes wrong, and in any case
// when its time limit or its limit on received bytes is reached.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Wire.h"

namespace peers {

class FakeGameServer {
 public:
#if defined(__SANITIZE_THREAD__)
  // A client under ThreadSanitizer takes several times as long to get anywhere.
  static constexpr std::uint32_t kDefaultRunMs = 120000;
#else
  static constexpr std::uint32_t kDefaultRunMs = 15000;
#endif
  struct Limits {
    std::uint32_t run_ms = kDefaultRunMs;      // from Start to the end of everything
    std::size_t max_steps = 100000;
    std::size_t max_received = 64u << 20;      // bytes
    std::uint32_t piece_gap_ms = 20;           // between the pieces of SendPieces
    int receive_buffer = 0;                    // SO_RCVBUF of the client's socket; 0 keeps the default
  };

  FakeGameServer();
  explicit FakeGameServer(Limits limits);
  ~FakeGameServer();
  FakeGameServer(const FakeGameServer&) = delete;
  FakeGameServer& operator=(const FakeGameServer&) = delete;

  // The script, before Start. `label` names the step in a failure report.
  FakeGameServer& Expect(Bytes bytes, std::string label = {});
  // The client sends a whole frame of this message id next, whatever its fields.
  FakeGameServer& ExpectFrame(std::uint16_t id, std::string label = {});
  FakeGameServer& Send(Bytes bytes);
  // The bytes in pieces of these sizes (the rest as a last piece), with a
  // pause between them so that they reach the client in separate reads.
  FakeGameServer& SendPieces(Bytes bytes, std::vector<std::size_t> sizes);
  // Stops reading until Release (or the time limit).
  FakeGameServer& Hold();
  // An orderly close, and an abortive one (the client sees a reset).
  FakeGameServer& Close();
  FakeGameServer& Reset();

  // Listens on 127.0.0.1 (port 0: any free port) and starts the script.
  bool Start(std::uint16_t port = 0);
  // The same on another loopback address (127.x.y.z in host byte order);
  // anything outside 127.0.0.0/8 is refused.
  bool Start(std::uint32_t loopback_address, std::uint16_t port);
  std::uint16_t port() const { return port_; }
  void Release();

  // Waits until the script has run or failed; false when `timeout_ms` passed first.
  bool WaitUntilDone(std::uint32_t timeout_ms);
  // Waits until the connection is over too (the client closed, or the limits).
  bool WaitUntilEnded(std::uint32_t timeout_ms);
  bool succeeded() const;
  std::string failure() const;
  std::size_t bytes_received() const { return received_count_; }
  Bytes received() const;
  // True once the client has closed its end.
  bool client_closed() const { return client_closed_; }

 private:
  struct Step {
    enum class Kind { kExpect, kExpectFrame, kSend, kSendPieces, kHold, kClose, kReset } kind;
    Bytes bytes;
    std::vector<std::size_t> sizes;
    std::string label;
    std::uint16_t id = 0;
  };

  void Run();
  bool Accept();
  bool RunStep(std::size_t index, const Step& step);
  bool ReadMore();
  // Reads until `count` bytes beyond the matched ones are there; false when
  // the stream ended first.
  bool ReadUntilHeld(std::size_t count);
  bool WriteAll(const std::uint8_t* data, std::size_t size);
  void Drain();
  bool TimeLeft() const;
  void Fail(std::string why);
  void Finish();
  void End();

  Limits limits_;
  std::vector<Step> steps_;
  int listener_ = -1;
  int client_ = -1;
  std::uint16_t port_ = 0;
  std::uint64_t deadline_ms_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> released_{false};
  std::atomic<bool> client_closed_{false};
  std::atomic<std::size_t> received_count_{0};

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Bytes received_;
  std::size_t matched_ = 0;  // received bytes already compared with expectations
  bool done_ = false;
  bool ended_ = false;
  std::string failure_;
};

}  // namespace peers
