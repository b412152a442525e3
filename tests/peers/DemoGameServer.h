#pragma once
// The demo game server: plays the server's side of a short session for one
// client on the loopback address. It keeps an account (its characters) and
// answers the character requests from it; every other answer comes from a
// table of rules "on this request, send these frames".
//
// The table is text, one entry a line ('#' starts a comment):
//   character <id> <name> <b1> .. <b7> [<w1> <d1> .. <w9> <d9>]
//       a character of the account: the seven shape bytes of the list (b1
//       level, b2 class) and the nine look pairs (0 when left out)
//   on <request id> frame <id> <hex fields>
//       after the account's own answer (if any), send this frame whenever
//       the client sends that request; entries of one request go in order
// A creation request adds the character to the account (at most four, names
// unique) and answers with its new id; the character knows the magics it
// picked, and its status carries its class's starting values raised by the
// points it spent (DemoCreate.h).
// In the hex fields "@id" stands for the chosen character's id (4 bytes)
// "@name" for its name with its NUL, "@shape" for its six shape bytes
// after the level and its nine look pairs, as the list gives them, and
// "@magic" for its magic list (the count, then each magic, counted from 0 on
// the wire, and its level). Ids are hex ("0105" or "0x0105").
//
// Beside the table, a small world (DemoWorld.h) moves the NPCs and the other
// players once the client has entered and echoes the client's own moves;
// its NPCs fight back when struck (DemoCombat.h).
//
// It is bounded: it ends when the client closes, at its time limit, or at
// its limits on frames and bytes; it never takes a second client.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DemoCombat.h"
#include "DemoItems.h"
#include "DemoSocial.h"
#include "DemoTravel.h"
#include "DemoWorld.h"
#include "Wire.h"

namespace peers {

struct DemoCharacter {
  std::uint32_t id = 0;
  std::string name;
  std::uint8_t shape[7] = {};
  std::uint16_t look[9] = {};
  std::uint32_t lookData[9] = {};
  // Its strength, dexterity, intelligence and vitality, as the status
  // carries them, and the magics it knows (the game's numbers, from 1), each
  // at level 1. The table's characters have the demo's own.
  std::array<std::uint16_t, 4> attributes = DemoItems::kDemoAttributes;
  std::vector<std::uint8_t> magics = {1, 2, 3};
};

struct DemoRule {
  std::uint16_t request = 0;
  std::uint16_t reply = 0;
  std::string fields;  // hex, with the @ tokens
};

class DemoGameServer {
 public:
  struct Limits {
    std::uint32_t run_ms = 3600000;
    std::size_t max_frames = 100000;
    std::size_t max_frame_bytes = 4096;
    std::size_t max_received = 16u << 20;
  };

  DemoGameServer();
  explicit DemoGameServer(Limits limits);
  ~DemoGameServer();
  DemoGameServer(const DemoGameServer&) = delete;
  DemoGameServer& operator=(const DemoGameServer&) = delete;

  // Adds the entries of a table; false with `error` naming the bad line.
  bool AddTable(const std::string& text, std::string* error);
  void AddCharacter(const DemoCharacter& character);
  void AddRule(const DemoRule& rule);

  // Listens on 127.0.0.1 (port 0: any free port) and serves in a thread.
  bool Start(std::uint16_t port = 0);
  std::uint16_t port() const { return port_; }
  // True once the session is over; false when `timeout_ms` passed first.
  bool WaitUntilEnded(std::uint32_t timeout_ms);
  void Stop();

  // The requests received so far, by id, in order.
  std::vector<std::uint16_t> requests() const;
  // The fields of each request received, in the same order.
  std::vector<Bytes> request_fields() const;
  // The profiles of the characters made in this session, in order.
  std::vector<std::string> profiles() const;
  std::vector<DemoCharacter> characters() const;
  // Why the session ended ("client closed", "time limit", ...).
  std::string end_reason() const;

  // A slow answer: frames of this id that answer a request are sent `ms`
  // after it, on the tick, in their order; 0 sends them at once again and
  // lets those still held go on the next tick. May be changed while serving.
  void HoldAnswers(std::uint16_t answer, std::uint32_t ms);
  // How many answer frames are still held back.
  std::size_t HeldCount() const;

  // The answer frames to one request, as the server would send them.
  std::vector<Bytes> Answer(std::uint16_t request, const Bytes& fields);
  // The frames the world sends on its own at this time (the server's tick).
  std::vector<Bytes> Tick(std::uint64_t now_ms);

  // The world, to set up or extend before Start (not while serving).
  DemoWorld& world() { return world_; }
  // The fights, to set up before Start.
  DemoCombat& combat() { return combat_; }
  DemoTravel& travel() { return travel_; }
  // A copy of the world's NPCs as they are now.
  std::vector<DemoNpc> npcs() const;
  // A copy of the other players walking about as they are now.
  std::vector<DemoWalker> walkers() const;
  // The character's purse, what one place of its bags holds (bag 0: the
  // worn places) and the magics it learned in lessons, as they are now.
  std::uint32_t money() const;
  std::optional<DemoItem> ItemAt(std::uint8_t bag, std::uint8_t place) const;
  std::vector<std::uint8_t> learned() const;

 private:
  void Run();
  bool Serve(int client);
  bool SendFrames(int client, const std::vector<Bytes>& frames);
  // The world sees every frame that goes out.
  void ObserveFrames(const std::vector<Bytes>& frames);
  Bytes ListReply() const;
  // A creation request: the account gains the character (at most four).
  Bytes CreateReply(const Bytes& fields);
  bool Expand(const std::string& hex, Bytes* out) const;
  // Moves the frames held back out of an answer; those now due back.
  void HoldBack(std::vector<Bytes>* frames, std::uint64_t now_ms);
  std::vector<Bytes> TakeDue(std::uint64_t now_ms);
  void End(const std::string& why);

  Limits limits_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};

  mutable std::mutex mutex_;
  std::vector<DemoCharacter> account_;
  std::vector<DemoRule> rules_;
  std::vector<std::uint16_t> requests_;
  std::vector<Bytes> fields_;
  std::vector<std::string> profiles_;
  std::uint32_t chosen_ = 0;
  DemoWorld world_;
  DemoCombat combat_;  // the world's NPCs fight back
  DemoItems items_;    // the character's status, items and the shop
  DemoSocial social_;  // the world talks back
  DemoTravel travel_;  // portals, revival, Rocs and fountains
  std::string end_reason_;
  struct Held {
    std::uint64_t due_ms;
    std::uint16_t id;
    Bytes frame;
  };
  std::map<std::uint16_t, std::uint32_t> hold_ms_;  // by answer id
  std::vector<Held> held_;
};

}  // namespace peers
