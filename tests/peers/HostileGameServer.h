#pragma once
// A game server that turns hostile: it speaks the protocol correctly (the
// demo server's own answers) until the session has reached a chosen stage,
// then sends what no server should: frames of random ids and fields, a
// flood of small frames in one burst, frames of the largest size the client
// takes again and again, and at last an ending that breaks the stream (a
// length of 0, a length too short for any frame, a length larger than any
// frame, or half a frame and then a close or a reset).
//
// The game runs without a player here, so the choice of a character is the
// server's: once the list is sent it answers a selection of the account's
// first character, on which the client enters play.
//
// Everything it sends comes from one seed, so a run can be repeated byte for
// byte. It listens on the loopback address only, takes one client and is
// bounded by its run time; it keeps reading (and dropping) what the client
// sends so that the client never stalls on a full socket.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DemoGameServer.h"
#include "Wire.h"
#include "base/FrameAssembly.h"

namespace peers {

// How far the session goes before the server turns.
enum class SessionStage {
  kConnect,  // the connection stands; nothing answered yet
  kList,     // the character list was asked for and sent
  kChoice,   // the first character was chosen (the select reply sent) and
             // the play module asked for it (not answered)
  kEntry,    // the play module asked for its character and got it
  kPlay,     // the character entered the world and the world runs
};

// The last thing the server does to the stream.
enum class StreamEnding {
  kZeroLength,     // a frame whose length field is 0
  kShortLength,    // a length below the smallest frame
  kHugeLength,     // a length above the largest frame the client takes
  kCloseMidFrame,  // half a frame, then an orderly close
  kResetMidFrame,  // half a frame, then a reset
  kDisconnect,     // nothing hostile: once let go (Disconnect), the server
                   // resets the connection and is gone
};

const char* StageName(SessionStage stage);
const char* EndingName(StreamEnding ending);

class HostileGameServer {
 public:
  struct Plan {
    SessionStage stage = SessionStage::kConnect;
    StreamEnding ending = StreamEnding::kHugeLength;
    std::uint32_t seed = 1;
    // The ids the random frames take most of the time (the client's
    // incoming messages, so that their decoders and handlers see them).
    std::vector<std::uint16_t> message_ids;
    std::size_t random_frames = 300;
    std::size_t flood_frames = 4000;
    std::size_t largest_frames = 48;
    std::size_t largest_frame_size = 16384;
    // How long the world runs in play before the server turns.
    std::uint32_t play_ms = 600;
    std::uint32_t run_ms = 60000;
  };

  explicit HostileGameServer(Plan plan);
  ~HostileGameServer();
  HostileGameServer(const HostileGameServer&) = delete;
  HostileGameServer& operator=(const HostileGameServer&) = delete;

  // The honest part of the server: its tables and world, set up before Start.
  DemoGameServer& speaker() { return speaker_; }

  // Listens on 127.0.0.1 (port 0: any free port) and serves in a thread.
  bool Start(std::uint16_t port = 0);
  std::uint16_t port() const { return port_; }
  // True once the session is over (the client closed, or the run time passed).
  bool WaitUntilEnded(std::uint32_t timeout_ms);
  void Stop();

  // Whether the session reached the chosen stage before the server turned.
  bool reached_stage() const { return reached_; }
  // kDisconnect: the server keeps the session at its stage until this.
  void Disconnect() { disconnect_ = true; }
  // True once the server has done its worst (sent its ending or reset).
  bool turned() const { return turned_; }
  // What happened, step by step, for a failure report.
  std::string story() const;
  std::size_t bytes_sent() const { return sent_; }

 private:
  void Run();
  bool ReachStage();
  void TurnHostile();
  void ResetClient();
  // Reads what the client sent (dropping it when `answer` is false, else
  // answering each request as the demo server would); false when the
  // client closed or the connection failed.
  bool ReadClient(bool answer);
  // Runs the session honestly until a request with this id has been answered.
  bool AnswerUntil(std::uint16_t request);
  // Reads without answering until the client has sent a request with this id.
  bool SeeRequest(std::uint16_t request);
  bool SendAll(const Bytes& bytes);
  bool SendFrames(const std::vector<Bytes>& frames);
  bool TimeLeft() const;
  void Note(const std::string& line);

  Bytes RandomFrame(std::size_t max_fields);
  Bytes Ending();
  std::uint16_t RandomId();

  Plan plan_;
  DemoGameServer speaker_;
  std::mt19937 random_;
  int listener_ = -1;
  int client_ = -1;
  std::uint16_t port_ = 0;
  std::uint64_t deadline_ms_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> reached_{false};
  std::atomic<bool> disconnect_{false};
  std::atomic<bool> turned_{false};
  std::atomic<std::size_t> sent_{0};
  bool hostile_ = false;  // the thread's own
  base::FrameAssembler requests_;
  std::vector<std::uint16_t> answered_;
  std::vector<std::uint16_t> seen_;

  mutable std::mutex mutex_;
  std::string story_;
};

}  // namespace peers
