/*
 * Runs a single-client loopback game server for tests. Start opens the listener and runs Run on a
 * thread; Run accepts one connection, closes the listener and hands the socket to Serve. Serve
 * splits incoming bytes into frames, answers each one through Answer and sends Tick's frames
 * between reads. Answer replies to the list, select, create and delete requests itself, then lets
 * the world and its attached parts add frames, then appends the scripted rules unless the world
 * reports that it answered instead. mutex_ guards the account, rules, records and held frames
 * shared by the serving thread and the test's accessors. End keeps the first reason it is given.
 */
#include "DemoGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sstream>

#include "DemoCreate.h"
#include "DemoLoot.h"
#include "Loopback.h"
#include "ServerScript.h"

namespace peers {
namespace {

constexpr std::uint16_t kList = 0x0101;
constexpr std::uint16_t kSelect = 0x0102;
constexpr std::uint16_t kCreate = 0x0103;
constexpr std::uint16_t kDelete = 0x0104;
constexpr std::uint8_t kFrameStart = 0xF1;
constexpr std::uint8_t kFrameEnd = 0xF2;
// A frame is a start byte, a u16 length counting the whole frame, a u16 id, the fields and an end
// byte, so the fields span bytes 5 to length-2.
constexpr std::size_t kFrameOverhead = 6;  // start, length, id, end
constexpr std::size_t kMaxAccount = 255;
// Creation stops at four characters, even though a table may load up to kMaxAccount.
constexpr std::size_t kMaxCreatedAccount = 4;  // the client's slots

std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// The whole word must parse and must not exceed max. For example, "12x" fails on *end, and "300"
// fails when max is 255.
bool ParseDecimal(const std::string& word, unsigned long max, unsigned long* out) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || value > max) return false;
  *out = value;
  return true;
}

// The first four bytes are read little-endian. Fields shorter than that give 0.
std::uint32_t ReadU32(const Bytes& fields) {
  if (fields.size() < 4) return 0;
  return static_cast<std::uint32_t>(fields[0]) | static_cast<std::uint32_t>(fields[1]) << 8 |
         static_cast<std::uint32_t>(fields[2]) << 16 | static_cast<std::uint32_t>(fields[3]) << 24;
}

// A table line holds the id, the name, one number per shape byte, then optionally nine pairs of
// look and look data. Any extra word rejects the line.
bool ParseCharacter(std::istringstream& words, DemoCharacter* character) {
  std::string word;
  unsigned long value = 0;
  if (!(words >> word) || !ParseDecimal(word, 0xFFFFFFFFul, &value)) return false;
  character->id = static_cast<std::uint32_t>(value);
  // Names travel as NUL-terminated text of at most 20 bytes.
  if (!(words >> character->name) || character->name.size() > 20) return false;
  for (std::uint8_t& b : character->shape) {
    if (!(words >> word) || !ParseDecimal(word, 255, &value)) return false;
    b = static_cast<std::uint8_t>(value);
  }
  for (int i = 0; i < 9; ++i) {
    // If the very first look is absent, the line is accepted with the default looks. If a later
    // one is missing, the line fails.
    if (!(words >> word)) return i == 0;  // the looks are all given or all left out
    if (!ParseDecimal(word, 0xFFFF, &value)) return false;
    character->look[i] = static_cast<std::uint16_t>(value);
    if (!(words >> word) || !ParseDecimal(word, 0xFFFFFFFFul, &value)) return false;
    character->lookData[i] = static_cast<std::uint32_t>(value);
  }
  return !(words >> word);
}

}  // namespace

DemoGameServer::DemoGameServer() : DemoGameServer(Limits{}) {}
DemoGameServer::DemoGameServer(Limits limits) : limits_(limits) {
  combat_.AttachTo(world_);
  // items_ is attached together with combat_, and travel_ charges through items_, so these parts
  // are linked to one another as well as to the world.
  items_.AttachTo(world_, combat_);
  // The name lookup reads account_ each time it is called, so it sees characters that were created
  // or deleted later. An unknown id yields an empty name.
  social_.AttachTo(world_, [this](std::uint32_t id) {
    for (const DemoCharacter& c : account_) {
      if (c.id == id) return c.name;
    }
    return std::string();
  });
  travel_.AttachTo(world_);
  travel_.ChargeFrom(items_);
  DemoLoot::AttachNew(world_, items_);
}

DemoGameServer::~DemoGameServer() {
  // Stop joins the serving thread before the listener is closed, so Run is no longer polling it at
  // that point.
  Stop();
  if (listener_ >= 0) ::close(listener_);
}

void DemoGameServer::Stop() {
  // Run and Serve check stop_ at least once per 20 ms poll.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

// Each script line is either "character ..." or "on <request> frame <reply> <fields>". Any other
// verb fails the table.
bool DemoGameServer::AddTable(const std::string& text, std::string* error) {
  return ForEachScriptLine(
      text,
      [this](const std::string& verb, std::istringstream& words, int) {
        if (verb == "character") {
          DemoCharacter character;
          if (!ParseCharacter(words, &character)) return false;
          AddCharacter(character);
          return true;
        }
        if (verb == "on") {
          std::string request, keyword, reply;
          DemoRule rule;
          if (!(words >> request >> keyword >> reply) || keyword != "frame" || !ParseScriptId(request, &rule.request) ||
              !ParseScriptId(reply, &rule.reply)) {
            return false;
          }
          std::getline(words, rule.fields);
          Bytes check;
          // The template is expanded once here only to reject bad hex. The rule keeps the text
          // itself, so @ words expand at reply time using the character chosen at that moment.
          if (!Expand(rule.fields, &check)) return false;
          AddRule(rule);
          return true;
        }
        return false;
      },
      error);
}

void DemoGameServer::AddCharacter(const DemoCharacter& character) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Characters beyond kMaxAccount are dropped without an error, which keeps the list count within
  // one byte.
  if (account_.size() < kMaxAccount) account_.push_back(character);
}

void DemoGameServer::AddRule(const DemoRule& rule) {
  std::lock_guard<std::mutex> lock(mutex_);
  rules_.push_back(rule);
}

// Each word is either a placeholder or hex. @name, @shape and @magic use the chosen character; if
// several share its id the last one wins, and if none does a default DemoCharacter is used.
bool DemoGameServer::Expand(const std::string& hex, Bytes* out) const {
  std::istringstream words(hex);
  std::string word;
  while (words >> word) {
    if (word == "@id") {
      Wire wire;
      wire.u32(chosen_);
      out->insert(out->end(), wire.bytes().begin(), wire.bytes().end());
      continue;
    }
    if (word == "@name" || word == "@shape" || word == "@magic") {
      DemoCharacter chosen;
      for (const DemoCharacter& c : account_) {
        if (c.id == chosen_) chosen = c;
      }
      Wire wire;
      if (word == "@name") {
        wire.text(chosen.name);
      } else if (word == "@magic") {
        wire.u8(static_cast<std::uint32_t>(chosen.magics.size()));
        // Magic ids go out one lower, each followed by 1: magics {1, 3} give count 2, then 0 1 2
        // 1.
        for (std::uint8_t magic : chosen.magics) wire.u8(magic - 1u).u8(1);
      } else {
        // The shape message leaves out the list's first byte, the level.
        for (int i = 1; i < 7; ++i) wire.u8(chosen.shape[i]);
        for (int i = 0; i < 9; ++i) wire.u16(chosen.look[i]).u32(chosen.lookData[i]);
      }
      out->insert(out->end(), wire.bytes().begin(), wire.bytes().end());
      continue;
    }
    Bytes bytes;
    // Expansion fails on the first word that is not hex, but bytes from earlier words stay in
    // *out.
    if (!ParseHex(word, &bytes)) return false;
    out->insert(out->end(), bytes.begin(), bytes.end());
  }
  return true;
}

Bytes DemoGameServer::ListReply() const {
  Wire wire;
  wire.u8(0).u8(static_cast<std::uint32_t>(account_.size()));
  for (const DemoCharacter& c : account_) {
    wire.u32(c.id);
    for (std::uint8_t b : c.shape) wire.u8(b);
    for (int i = 0; i < 9; ++i) wire.u16(c.look[i]).u32(c.lookData[i]);
    wire.text(c.name);
  }
  return wire.Frame(kList);
}

// The checks run in order: the fields must read, there must be room, and the name must be unused.
// The new id is one above the largest existing id: ids 1 and 5 give 6, and an empty account gives
// 1.
Bytes DemoGameServer::CreateReply(const Bytes& fields) {
  // 0 made, 1 refused (unreadable, or the name is taken), 2 failed (no room).
  DemoCharacter made;
  std::string profile;
  if (!ReadCreateRequest(fields, &made, &profile)) return MessageFrame(kCreate, {1, 0, 0, 0, 0});
  // Room is checked before the name, so a full account answers 2 even when the name is also taken.
  if (account_.size() >= kMaxCreatedAccount) return MessageFrame(kCreate, {2, 0, 0, 0, 0});
  const bool taken = std::any_of(account_.begin(), account_.end(),
                                 [&made](const DemoCharacter& c) { return c.name == made.name; });
  if (taken) return MessageFrame(kCreate, {1, 0, 0, 0, 0});
  std::uint32_t id = 1;
  for (const DemoCharacter& c : account_) id = std::max(id, c.id + 1);
  made.id = id;
  account_.push_back(made);
  profiles_.push_back(profile);
  Wire wire;
  wire.u8(0).u32(id);
  return wire.Frame(kCreate);
}

std::vector<Bytes> DemoGameServer::Answer(std::uint16_t request, const Bytes& fields) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Every request is recorded, including ones that produce no reply.
  requests_.push_back(request);
  fields_.push_back(fields);
  std::vector<Bytes> frames;
  const std::uint32_t id = ReadU32(fields);
  const auto character = std::find_if(account_.begin(), account_.end(),
                                       [id](const DemoCharacter& c) { return c.id == id; });
  // The first four bytes are read as a character id for every request, but only select and delete
  // use it.
  const bool known = character != account_.end() && fields.size() >= 4;
  switch (request) {
    case kList:
      frames.push_back(ListReply());
      break;
    case kSelect:
      if (known) {
        chosen_ = id;
        world_.SetOwnId(id);
        // The level is the first shape byte.
        items_.SetLevel(character->shape[0]);
        items_.SetAttributes(character->attributes);
      }
      frames.push_back(MessageFrame(kSelect, {static_cast<std::uint8_t>(known ? 0 : 1)}));
      break;
    case kDelete:
      if (known) account_.erase(character);
      frames.push_back(MessageFrame(kDelete, {static_cast<std::uint8_t>(known ? 0 : 1)}));
      break;
    case kCreate:
      frames.push_back(CreateReply(fields));
      break;
    default:
      break;
  }
  // The world's hooks run for every request, including the account requests handled above.
  world_.OnRequest(request, fields, &frames);
  const bool answered = world_.TakeAnsweredInstead();
  for (const DemoRule& rule : rules_) {
    // When the world answered instead, every rule is skipped. Otherwise each matching rule adds a
    // frame in table order, and a rule whose expansion fails adds nothing.
    if (answered || rule.request != request) continue;
    Bytes reply;
    if (Expand(rule.fields, &reply)) frames.push_back(MessageFrame(rule.reply, reply));
  }
  // Frames are observed before being held back, so the world sees delayed frames as soon as they
  // are made.
  ObserveFrames(frames);
  HoldBack(&frames, NowMs());
  return frames;
}

std::vector<Bytes> DemoGameServer::Tick(std::uint64_t now_ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Released frames go out before this tick's world frames, and world frames are never held back.
  std::vector<Bytes> frames = TakeDue(now_ms);
  std::vector<Bytes> world;
  world_.Tick(now_ms, &world);
  ObserveFrames(world);
  frames.insert(frames.end(), world.begin(), world.end());
  return frames;
}

// A nonzero ms holds later frames with that id. An ms of 0 stops holding and makes the
// already-held frames due, but they still wait behind any earlier frame that is not yet due.
void DemoGameServer::HoldAnswers(std::uint16_t answer, std::uint32_t ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ms != 0) {
    hold_ms_[answer] = ms;
    return;
  }
  hold_ms_.erase(answer);
  for (Held& held : held_) {
    if (held.id == answer) held.due_ms = 0;
  }
}

std::size_t DemoGameServer::HeldCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_.size();
}

void DemoGameServer::HoldBack(std::vector<Bytes>* frames, std::uint64_t now_ms) {
  if (hold_ms_.empty()) return;
  std::vector<Bytes> now;
  for (Bytes& frame : *frames) {
    // Frames shorter than the overhead are treated as id 0.
    const std::uint16_t id = frame.size() >= kFrameOverhead ? static_cast<std::uint16_t>(frame[3] | frame[4] << 8) : 0;
    const auto hold = hold_ms_.find(id);
    if (hold != hold_ms_.end()) {
      // Holding 500 ms at time 1000 makes the frame due at 1500.
      held_.push_back({now_ms + hold->second, id, std::move(frame)});
    } else {
      now.push_back(std::move(frame));
    }
  }
  *frames = std::move(now);
}

std::vector<Bytes> DemoGameServer::TakeDue(std::uint64_t now_ms) {
  std::vector<Bytes> due;
  // In order: a frame waits for every one held before it.
  auto next = held_.begin();
  // Release stops at the first frame that is not due. With dues 1500 and 0 at time 1000, nothing
  // is released yet.
  for (; next != held_.end() && next->due_ms <= now_ms; ++next) due.push_back(std::move(next->frame));
  held_.erase(held_.begin(), next);
  return due;
}

void DemoGameServer::ObserveFrames(const std::vector<Bytes>& frames) {
  for (const Bytes& frame : frames) {
    if (frame.size() < kFrameOverhead) continue;
    const std::uint16_t id = static_cast<std::uint16_t>(frame[3] | frame[4] << 8);
    // The world sees only the fields, without the start, length, id and end bytes.
    world_.Observe(id, Bytes(frame.begin() + 5, frame.end() - 1));
  }
}

std::vector<DemoNpc> DemoGameServer::npcs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return world_.npcs();
}

std::uint32_t DemoGameServer::money() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return items_.money();
}

std::optional<DemoItem> DemoGameServer::ItemAt(std::uint8_t bag, std::uint8_t place) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const DemoItem* item = items_.At(bag, place);
  return item != nullptr ? std::optional<DemoItem>(*item) : std::nullopt;
}

std::vector<std::uint8_t> DemoGameServer::learned() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return items_.learned();
}

std::vector<DemoWalker> DemoGameServer::walkers() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return world_.walkers();
}

bool DemoGameServer::Start(std::uint16_t port) {
  listener_ = ListenOnLoopback(INADDR_LOOPBACK, port, &port_);
  if (listener_ < 0) return false;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void DemoGameServer::End(const std::string& why) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (end_reason_.empty()) end_reason_ = why;
  }
  ended_ = true;
}

void DemoGameServer::Run() {
  // This deadline bounds the wait for a client; Serve then sets a fresh deadline of the same
  // length.
  const std::uint64_t deadline = NowMs() + limits_.run_ms;
  while (!stop_ && NowMs() < deadline) {
    pollfd watch{listener_, POLLIN, 0};
    if (::poll(&watch, 1, 20) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    // One session only: nobody else is let in afterwards.
    ::close(listener_);
    listener_ = -1;
    Serve(client);
    ::close(client);
    return;
  }
  // This point is reached only if no client connected.
  End(stop_ ? "stopped" : "time limit");
}

// Returns true only when the client closes the connection itself.
bool DemoGameServer::Serve(int client) {
  const std::uint64_t deadline = NowMs() + limits_.run_ms;
  Bytes pending;
  std::size_t frames = 0, received = 0;
  std::uint8_t buffer[4096];
  while (!stop_) {
    if (NowMs() >= deadline) {
      End("time limit");
      return false;
    }
    pollfd watch{client, POLLIN, 0};
    const int ready = ::poll(&watch, 1, 20);
    // A poll interrupted by a signal counts as a timeout and falls through to a tick.
    if (ready < 0 && errno != EINTR) {
      End("poll failed");
      return false;
    }
    // What the client sent is read before the tick's frames go out: a client
    // that closed is then seen closing, not as a send that hits its reset.
    if (ready <= 0) {
      if (!SendFrames(client, Tick(NowMs()))) return false;
      continue;
    }
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) {
      End("client closed");
      return true;
    }
    received += static_cast<std::size_t>(got);
    // The byte limit counts everything received during the session, not just one read.
    if (received > limits_.max_received) {
      End("byte limit");
      return false;
    }
    pending.insert(pending.end(), buffer, buffer + got);
    while (pending.size() >= 3) {
      const std::size_t length = static_cast<std::size_t>(pending[1]) | static_cast<std::size_t>(pending[2]) << 8;
      // The start byte and length are checked as soon as three bytes arrive, so a bad length ends
      // the session without waiting for the rest.
      if (pending[0] != kFrameStart || length < kFrameOverhead || length > limits_.max_frame_bytes) {
        End("broken frame");
        return false;
      }
      if (pending.size() < length) break;
      if (pending[length - 1] != kFrameEnd) {
        End("broken frame");
        return false;
      }
      // For example, F1 07 00 01 01 2A F2 has length 7, id 0x0101 and a single field byte 0x2A.
      const std::uint16_t id = static_cast<std::uint16_t>(pending[3] | pending[4] << 8);
      const Bytes fields(pending.begin() + 5, pending.begin() + static_cast<std::ptrdiff_t>(length) - 1);
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length));
      if (++frames > limits_.max_frames) {
        End("frame limit");
        return false;
      }
      if (!SendFrames(client, Answer(id, fields))) return false;
    }
    // The tick runs after every complete frame in this read has been answered.
    if (!SendFrames(client, Tick(NowMs()))) return false;
  }
  End("stopped");
  return false;
}

bool DemoGameServer::SendFrames(int client, const std::vector<Bytes>& frames) {
  for (const Bytes& frame : frames) {
    std::size_t sent = 0;
    while (sent < frame.size()) {
      // MSG_NOSIGNAL turns a send to a closed peer into EPIPE instead of a signal. The inner loop
      // finishes partial sends.
      const ssize_t n = ::send(client, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) {
        // A send the client's close refused ends the session as its close does.
        End(n < 0 && (errno == EPIPE || errno == ECONNRESET) ? "client closed" : "client gone");
        return false;
      }
      sent += static_cast<std::size_t>(n);
    }
  }
  return true;
}

bool DemoGameServer::WaitUntilEnded(std::uint32_t timeout_ms) {
  const std::uint64_t until = NowMs() + timeout_ms;
  while (!ended_ && NowMs() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Returns false when the timeout passes before the session ends.
  return ended_;
}

std::vector<std::uint16_t> DemoGameServer::requests() const {
  // The accessors return copies taken under the lock, so the serving thread can keep changing the
  // state while the test reads them.
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::vector<Bytes> DemoGameServer::request_fields() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fields_;
}

std::vector<std::string> DemoGameServer::profiles() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return profiles_;
}

std::vector<DemoCharacter> DemoGameServer::characters() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return account_;
}

std::string DemoGameServer::end_reason() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return end_reason_;
}

}  // namespace peers
