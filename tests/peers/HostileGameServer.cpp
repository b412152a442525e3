/*
 * Leads one client through a session up to a planned stage, answering its requests through
 * speaker_, and then turns hostile. Once hostile, it sends random frames, a flood of small ones
 * and frames of the largest size, then ends the stream in the planned broken way. Everything runs
 * on the one thread that Start launches. The client's bytes are reassembled into frames by
 * requests_, and their ids are kept in seen_ and, once answered, in answered_. Each event is
 * appended to story_ under mutex_, and WaitUntilEnded polls ended_.
 */
#include "HostileGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "Loopback.h"

namespace peers {
namespace {

constexpr std::uint16_t kList = 0x0101;
constexpr std::uint16_t kSelect = 0x0102;
constexpr std::uint16_t kShape = 0x0105;
constexpr std::uint16_t kEnter = 0x0201;
// Ending draws short lengths below this size, and the largest frames get this many bytes fewer
// than largest_frame_size as their fields.
constexpr std::size_t kSmallestFrame = 6;
constexpr int kPollMs = 20;

std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

const char* StageName(SessionStage stage) {
  switch (stage) {
    case SessionStage::kConnect:
      return "connect";
    case SessionStage::kList:
      return "list";
    case SessionStage::kChoice:
      return "choice";
    case SessionStage::kEntry:
      return "entry";
    case SessionStage::kPlay:
      return "play";
  }
  // Values outside the enum get "?".
  return "?";
}

const char* EndingName(StreamEnding ending) {
  switch (ending) {
    case StreamEnding::kZeroLength:
      return "zero length";
    case StreamEnding::kShortLength:
      return "short length";
    case StreamEnding::kHugeLength:
      return "huge length";
    case StreamEnding::kCloseMidFrame:
      return "close mid-frame";
    case StreamEnding::kResetMidFrame:
      return "reset mid-frame";
    case StreamEnding::kDisconnect:
      return "disconnect";
  }
  return "?";
}

HostileGameServer::HostileGameServer(Plan plan)
    : plan_(std::move(plan)), random_(plan_.seed), requests_(plan_.largest_frame_size) {}

HostileGameServer::~HostileGameServer() {
  // The thread is joined first. Run usually closes the listener itself and sets it to -1.
  Stop();
  if (listener_ >= 0) ::close(listener_);
}

void HostileGameServer::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool HostileGameServer::Start(std::uint16_t port) {
  listener_ = ListenOnLoopback(INADDR_LOOPBACK, port, &port_);
  if (listener_ < 0) return false;
  deadline_ms_ = NowMs() + plan_.run_ms;
  thread_ = std::thread([this] { Run(); });
  return true;
}

bool HostileGameServer::WaitUntilEnded(std::uint32_t timeout_ms) {
  const std::uint64_t until = NowMs() + timeout_ms;
  while (!ended_ && NowMs() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return ended_;
}

bool HostileGameServer::TimeLeft() const { return !stop_ && NowMs() < deadline_ms_; }

void HostileGameServer::Note(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  story_ += line + "\n";
}

std::string HostileGameServer::story() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return story_;
}

void HostileGameServer::Run() {
  while (TimeLeft() && client_ < 0) {
    pollfd watch{listener_, POLLIN, 0};
    // A failed accept leaves client_ negative, so the loop keeps trying until the deadline.
    if (::poll(&watch, 1, kPollMs) > 0) client_ = ::accept(listener_, nullptr, nullptr);
  }
  if (client_ >= 0) {
    ::close(listener_);  // one session only
    listener_ = -1;
    Note("client connected");
    if (ReachStage()) {
      reached_ = true;
      Note(std::string("reached ") + StageName(plan_.stage));
      TurnHostile();
    }
    // Whatever the client still sends is read until it closes.
    while (client_ >= 0 && TimeLeft() && ReadClient(false)) {
    }
    if (client_ >= 0) ::close(client_);
    client_ = -1;
  }
  // The note tells whether the session ended while time was left or because the run time ran out.
  Note(TimeLeft() ? "session over" : "run time over");
  ended_ = true;
}

bool HostileGameServer::ReadClient(bool answer) {
  pollfd watch{client_, POLLIN, 0};
  const int ready = ::poll(&watch, 1, kPollMs);
  // An interrupted poll and an idle slice both answer true, so callers simply loop again.
  if (ready < 0) return errno == EINTR;
  if (ready == 0) return true;
  const ssize_t got = ::recv(client_, requests_.FreeSpace(), requests_.FreeSize(), 0);
  if (got <= 0) {
    Note("client closed");
    return false;
  }
  requests_.Commit(static_cast<std::size_t>(got));
  base::FrameList frames;
  // Any result other than kOk drops the buffered bytes and ends the session.
  if (requests_.Cut(&frames) != base::FrameAssembler::CutResult::kOk) {
    Note("the client sent a broken frame");
    requests_.Reset();
    return false;
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::uint8_t* frame = frames.frame(i);
    const std::size_t length = frames.length(i);
    const std::uint16_t id = base::FrameIdAt(frame);
    seen_.push_back(id);
    if (!answer) continue;
    // The fields start at kFieldsOffset and stop before the frame's last byte.
    const Bytes fields(frame + ProtocolFrame::kFieldsOffset, frame + length - 1);
    if (!SendFrames(speaker_.Answer(id, fields))) return false;
    // An id is recorded as answered only after its answer frames were all sent.
    answered_.push_back(id);
  }
  return true;
}

bool HostileGameServer::AnswerUntil(std::uint16_t request) {
  while (TimeLeft()) {
    if (std::find(answered_.begin(), answered_.end(), request) != answered_.end()) return true;
    if (!ReadClient(true)) return false;
    // Each round also sends whatever speaker_'s Tick produces for the current time.
    if (!SendFrames(speaker_.Tick(NowMs()))) return false;
  }
  return false;
}

bool HostileGameServer::SeeRequest(std::uint16_t request) {
  while (TimeLeft()) {
    if (std::find(seen_.begin(), seen_.end(), request) != seen_.end()) return true;
    if (!ReadClient(false)) return false;
  }
  return false;
}

bool HostileGameServer::ReachStage() {
  if (plan_.stage == SessionStage::kConnect) return true;
  if (!AnswerUntil(kList)) return false;
  if (plan_.stage == SessionStage::kList) return true;
  // The player's choice is the first character of the account; the client
  // enters play on the select reply.
  const std::vector<DemoCharacter> account = speaker_.characters();
  // Without a character there is nothing to select, so the stage is not reached.
  if (account.empty()) return false;
  Wire chosen;
  chosen.u32(account.front().id);
  if (!SendFrames(speaker_.Answer(kSelect, chosen.bytes()))) return false;
  // The play module has taken over once it asks for its character.
  if (plan_.stage == SessionStage::kChoice) return SeeRequest(kShape);
  if (!AnswerUntil(kShape)) return false;
  if (plan_.stage == SessionStage::kEntry) return true;
  if (!AnswerUntil(kEnter)) return false;
  // The play stage lasts play_ms, answering and ticking throughout, and counts as reached only if
  // the run time was not used up on the way.
  const std::uint64_t until = NowMs() + plan_.play_ms;
  while (TimeLeft() && NowMs() < until) {
    if (!ReadClient(true) || !SendFrames(speaker_.Tick(NowMs()))) return false;
  }
  return TimeLeft();
}

std::uint16_t HostileGameServer::RandomId() {
  // Mostly messages the client knows, now and then any id at all.
  if (!plan_.message_ids.empty() && random_() % 8 != 0) {
    return plan_.message_ids[random_() % plan_.message_ids.size()];
  }
  return static_cast<std::uint16_t>(random_());
}

Bytes HostileGameServer::RandomFrame(std::size_t max_fields) {
  const std::uint16_t id = RandomId();
  // The random fields run from 0 to max_fields bytes.
  Bytes fields(random_() % (max_fields + 1));
  for (std::uint8_t& b : fields) b = static_cast<std::uint8_t>(random_());
  return MessageFrame(id, fields);
}

Bytes HostileGameServer::Ending() {
  const Bytes whole = RandomFrame(64);
  switch (plan_.ending) {
    case StreamEnding::kZeroLength:
      // The frame's first three bytes and its last byte are dropped, and FrameWithLength writes
      // the rest again behind the stated length.
      return FrameWithLength(0, Bytes(whole.begin() + 3, whole.end() - 1));
    case StreamEnding::kShortLength:
      return FrameWithLength(static_cast<std::uint16_t>(random_() % kSmallestFrame),
                             Bytes(whole.begin() + 3, whole.end() - 1));
    case StreamEnding::kHugeLength:
      return FrameWithLength(static_cast<std::uint16_t>(plan_.largest_frame_size + 1 + random_() % 1000),
                             Bytes(whole.begin() + 3, whole.end() - 1));
    case StreamEnding::kCloseMidFrame:
    case StreamEnding::kResetMidFrame:
      // Half a whole frame is sent: a 20-byte frame gives its first 10 bytes.
      return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    case StreamEnding::kDisconnect:
      // A disconnect sends nothing here, because TurnHostile deals with it before calling Ending.
      break;
  }
  return {};
}

void HostileGameServer::TurnHostile() {
  // This is set before any hostile send, so SendAll also reads and drops the client's bytes from
  // now on.
  hostile_ = true;
  if (plan_.ending == StreamEnding::kDisconnect) {
    // The session waits at its stage, the client's requests read and dropped.
    while (!disconnect_ && TimeLeft() && ReadClient(false)) {
    }
    ResetClient();
    Note("reset the connection");
    turned_ = true;
    return;
  }
  Bytes random;
  for (std::size_t i = 0; i < plan_.random_frames; ++i) {
    // One frame in four gets up to 400 bytes of fields, the others up to 40.
    const Bytes frame = RandomFrame(random_() % 4 == 0 ? 400 : 40);
    random.insert(random.end(), frame.begin(), frame.end());
  }
  // The frames go out as one buffer, so they arrive back to back. When any phase fails to send,
  // TurnHostile returns and turned_ stays false.
  if (!SendAll(random)) return;
  Note("sent " + std::to_string(plan_.random_frames) + " random frames");

  Bytes flood;
  for (std::size_t i = 0; i < plan_.flood_frames; ++i) {
    const Bytes frame = RandomFrame(8);
    flood.insert(flood.end(), frame.begin(), frame.end());
  }
  if (!SendAll(flood)) return;
  Note("sent a flood of " + std::to_string(plan_.flood_frames) + " frames");

  const std::size_t fields = plan_.largest_frame_size - kSmallestFrame;
  for (std::size_t i = 0; i < plan_.largest_frames; ++i) {
    Bytes payload(fields);
    for (std::uint8_t& b : payload) b = static_cast<std::uint8_t>(random_());
    if (!SendAll(MessageFrame(RandomId(), payload))) return;
  }
  Note("sent " + std::to_string(plan_.largest_frames) + " frames of " + std::to_string(plan_.largest_frame_size) +
       " bytes");

  if (!SendAll(Ending())) return;
  Note(std::string("ended the stream: ") + EndingName(plan_.ending));
  // Only these two endings do anything after the partial frame. The bad-length endings leave the
  // connection open for Run's final read.
  if (plan_.ending == StreamEnding::kCloseMidFrame) {
    // An orderly close: the client still reads everything sent before it
    // (a close with unread requests waiting would be a reset instead).
    ::shutdown(client_, SHUT_WR);
  } else if (plan_.ending == StreamEnding::kResetMidFrame) {
    ResetClient();
  }
  turned_ = true;
}

void HostileGameServer::ResetClient() {
  if (client_ < 0) return;
  // No lingering: the close sends a reset, and the client loses whatever it
  // had not read yet.
  const linger no_linger{1, 0};
  ::setsockopt(client_, SOL_SOCKET, SO_LINGER, &no_linger, sizeof no_linger);
  ::close(client_);
  // Marking the descriptor as closed makes every later read or send loop end.
  client_ = -1;
}

bool HostileGameServer::SendFrames(const std::vector<Bytes>& frames) {
  for (const Bytes& frame : frames) {
    // Sending stops at the first frame that fails.
    if (!SendAll(frame)) return false;
  }
  return true;
}

bool HostileGameServer::SendAll(const Bytes& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (!TimeLeft()) return false;
    // Once hostile, what the client sends while it does not read is still
    // taken (and dropped), so neither side waits on the other.
    pollfd watch{client_, static_cast<short>(hostile_ ? POLLIN | POLLOUT : POLLOUT), 0};
    // An idle or failed poll simply retries, and the deadline check above bounds the loop.
    if (::poll(&watch, 1, kPollMs) <= 0) continue;
    if ((watch.revents & POLLIN) != 0 && !ReadClient(false)) return false;
    if ((watch.revents & POLLOUT) == 0) continue;
    const ssize_t n = ::send(client_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    // A busy or interrupted send is retried. A return of 0 or any other error means the client is
    // gone.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) {
      Note("the client is gone");
      return false;
    }
    at += static_cast<std::size_t>(n);
    // sent_ counts every byte accepted for sending, across all calls.
    sent_ += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace peers
