/*
 * Plays a script of steps against one loopback client on a worker thread. The script is built
 * before Start, which listens, sets the deadline and starts Run. Run accepts one client, runs the
 * steps in order until one fails, marks the script done, then reads on until the client closes or
 * time runs out, and finally marks the connection ended. The received bytes, the matched count,
 * the done and ended flags and the first failure are shared under mutex_, and every change to the
 * done or ended flag is announced on changed_. stop_ and the deadline bound every wait.
 */
#include "FakeGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "Loopback.h"

namespace peers {
namespace {

// Start byte, length and id: enough to know a frame's length and message.
constexpr std::size_t kFrameHeaderSize = 5;

// Steady-clock milliseconds. Hold's wait_until rebuilds a steady_clock time point from the same
// count, so both use one epoch.
std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// Waits for `events` on fd in short slices, so that a stop request or the
// deadline is seen quickly. Answers the revents, 0 on stop or time out.
short WaitFor(int fd, short events, const std::atomic<bool>& stop, std::uint64_t deadline_ms) {
  // Each poll lasts at most 10 ms, so a stop request or the deadline is noticed within about that
  // time.
  while (!stop && NowMs() < deadline_ms) {
    pollfd watch{fd, events, 0};
    const int ready = ::poll(&watch, 1, 10);
    if (ready > 0) return watch.revents;
    // A real poll error comes back as POLLERR, which is nonzero. ReadMore then goes on to a recv
    // that fails, and WriteAll fails because POLLOUT is not set.
    if (ready < 0 && errno != EINTR) return POLLERR;
  }
  return 0;
}

}  // namespace

FakeGameServer::FakeGameServer() : FakeGameServer(Limits{}) {}
FakeGameServer::FakeGameServer(Limits limits) : limits_(limits) {}

FakeGameServer::~FakeGameServer() {
  // stop_ makes the worker's polling loops give up within one slice. The thread is joined before
  // the descriptors are closed, so the worker never uses a closed one.
  stop_ = true;
  released_ = true;
  if (thread_.joinable()) thread_.join();
  if (client_ >= 0) ::close(client_);
  if (listener_ >= 0) ::close(listener_);
}

FakeGameServer& FakeGameServer::Expect(Bytes bytes, std::string label) {
  // Steps are only appended. Start refuses to run a script longer than max_steps.
  steps_.push_back(Step{Step::Kind::kExpect, std::move(bytes), {}, std::move(label)});
  return *this;
}
FakeGameServer& FakeGameServer::ExpectFrame(std::uint16_t id, std::string label) {
  Step step{Step::Kind::kExpectFrame, {}, {}, std::move(label)};
  step.id = id;
  steps_.push_back(std::move(step));
  return *this;
}
FakeGameServer& FakeGameServer::Send(Bytes bytes) {
  steps_.push_back(Step{Step::Kind::kSend, std::move(bytes), {}, {}});
  return *this;
}
FakeGameServer& FakeGameServer::SendPieces(Bytes bytes, std::vector<std::size_t> sizes) {
  steps_.push_back(Step{Step::Kind::kSendPieces, std::move(bytes), std::move(sizes), {}});
  return *this;
}
FakeGameServer& FakeGameServer::Hold() {
  steps_.push_back(Step{Step::Kind::kHold, {}, {}, {}});
  return *this;
}
FakeGameServer& FakeGameServer::Close() {
  steps_.push_back(Step{Step::Kind::kClose, {}, {}, {}});
  return *this;
}
FakeGameServer& FakeGameServer::Reset() {
  steps_.push_back(Step{Step::Kind::kReset, {}, {}, {}});
  return *this;
}

bool FakeGameServer::Start(std::uint16_t port) { return Start(INADDR_LOOPBACK, port); }

bool FakeGameServer::Start(std::uint32_t loopback_address, std::uint16_t port) {
  // The top byte must be 127 because the address is in host byte order.
  if ((loopback_address >> 24) != 127) return false;
  // A second Start is refused, and so is a script that is too long.
  if (thread_.joinable() || steps_.size() > limits_.max_steps) return false;
  listener_ = ListenOnLoopback(loopback_address, port, &port_, limits_.receive_buffer);
  if (listener_ < 0) return false;
  // The deadline is set before the thread starts, so Run and every wait inside it use this value.
  deadline_ms_ = NowMs() + limits_.run_ms;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void FakeGameServer::Release() {
  released_ = true;
  changed_.notify_all();
}

bool FakeGameServer::WaitUntilDone(std::uint32_t timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  // done_ is set by Finish once the steps are over. Waiting on ended_ instead also covers the
  // drain afterwards.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return done_; });
}

bool FakeGameServer::WaitUntilEnded(std::uint32_t timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return ended_; });
}

bool FakeGameServer::succeeded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A run counts as a success only once it is done and no step recorded a failure.
  return done_ && failure_.empty();
}

std::string FakeGameServer::failure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return done_ ? failure_ : "still running";
}

Bytes FakeGameServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

bool FakeGameServer::TimeLeft() const { return !stop_ && NowMs() < deadline_ms_; }

void FakeGameServer::Fail(std::string why) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the first failure is kept, because later ones usually follow from it.
  if (failure_.empty()) failure_ = std::move(why);
}

void FakeGameServer::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  changed_.notify_all();
}

void FakeGameServer::Run() {
  // Even when no client connects, Finish and End are still called so that both waits wake up.
  if (!Accept()) {
    Fail("no client connected");
    Finish();
    End();
    return;
  }
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    // The script stops at the first step that answers false.
    if (!RunStep(i, steps_[i])) break;
  }
  // Finish comes before Drain, so WaitUntilDone returns while the client may still be connected.
  Finish();
  // Whatever the client still sends is kept, until it closes or time is up.
  if (client_ >= 0) Drain();
  if (client_ >= 0) {
    ::close(client_);
    client_ = -1;
  }
  End();
}

void FakeGameServer::End() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
  }
  changed_.notify_all();
}

bool FakeGameServer::Accept() {
  // If no client has arrived by the deadline or a stop request, there is no accept.
  if (WaitFor(listener_, POLLIN, stop_, deadline_ms_) == 0) return false;
  client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  // One client only.
  ::close(listener_);
  listener_ = -1;
  if (client_ < 0) return false;
  const int on = 1;
  ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return true;
}

bool FakeGameServer::RunStep(std::size_t index, const Step& step) {
  // A step's name in failure reports looks like "step 2 (LogIn)", or "step 2" when the step has no
  // label.
  const std::string name = "step " + std::to_string(index) + (step.label.empty() ? "" : " (" + step.label + ")");
  switch (step.kind) {
    case Step::Kind::kExpect: {
      for (;;) {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          // The step waits until enough unmatched bytes are there, then compares exactly that
          // many. matched_ advances even on a mismatch.
          if (received_.size() - matched_ >= step.bytes.size()) {
            const Bytes got(received_.begin() + static_cast<std::ptrdiff_t>(matched_),
                            received_.begin() + static_cast<std::ptrdiff_t>(matched_ + step.bytes.size()));
            matched_ += step.bytes.size();
            if (got == step.bytes) return true;
            if (failure_.empty()) {
              failure_ = name + ": expected " + Hex(step.bytes) + ", received " + Hex(got);
            }
            return false;
          }
        }
        // If the stream ends first, the report shows whatever unmatched bytes arrived.
        if (!ReadMore()) {
          std::lock_guard<std::mutex> lock(mutex_);
          const Bytes got(received_.begin() + static_cast<std::ptrdiff_t>(matched_), received_.end());
          if (failure_.empty()) {
            failure_ = name + ": expected " + Hex(step.bytes) + ", the stream ended after " + Hex(got);
          }
          return false;
        }
      }
    }
    case Step::Kind::kExpectFrame: {
      // The length field delimits the frame; only its id is compared.
      if (!ReadUntilHeld(kFrameHeaderSize)) {
        Fail(name + ": expected a frame, the stream ended");
        return false;
      }
      std::size_t length = 0;
      std::uint16_t id = 0;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::uint8_t* at = received_.data() + matched_;
        // Length and id are little-endian. For example, bytes 0x0A 0x00 give a length of 10, and
        // that length covers the whole frame, because matched_ later advances by it.
        length = static_cast<std::size_t>(at[1] | at[2] << 8);
        id = static_cast<std::uint16_t>(at[3] | at[4] << 8);
      }
      // A length below 6 is rejected. Otherwise the step reads until the whole frame is there.
      if (length < kFrameHeaderSize + 1 || !ReadUntilHeld(length)) {
        Fail(name + ": expected a frame, received a length of " + std::to_string(length));
        return false;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      matched_ += length;
      if (id == step.id) return true;
      if (failure_.empty()) {
        failure_ = name + ": expected a frame of id " + std::to_string(step.id) + ", received id " + std::to_string(id);
      }
      return false;
    }
    case Step::Kind::kSend:
      if (WriteAll(step.bytes.data(), step.bytes.size())) return true;
      Fail(name + ": the client stopped taking bytes");
      return false;
    case Step::Kind::kSendPieces: {
      std::size_t at = 0;
      // Sizes {3, 4} on 10 bytes give pieces of 3 and 4, then the appended remainder gives min(10,
      // 3) = 3. Sizes that run past the end are clipped, and zero-size pieces are skipped.
      std::vector<std::size_t> sizes = step.sizes;
      sizes.push_back(step.bytes.size());  // the rest
      for (std::size_t size : sizes) {
        const std::size_t piece = std::min(size, step.bytes.size() - at);
        if (piece == 0) continue;
        // The pause comes only between pieces, never before the first one.
        if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(limits_.piece_gap_ms));
        if (!WriteAll(step.bytes.data() + at, piece)) {
          Fail(name + ": the client stopped taking bytes");
          return false;
        }
        at += piece;
      }
      return true;
    }
    case Step::Kind::kHold: {
      std::unique_lock<std::mutex> lock(mutex_);
      // The wait ends on Release or a stop request, which are announced on changed_, or at the
      // deadline.
      changed_.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::milliseconds(deadline_ms_)),
                          [&] { return released_.load() || stop_.load(); });
      // When the deadline passed first, the step answers false. That ends the script without
      // recording a failure.
      return TimeLeft();
    }
    case Step::Kind::kClose:
      // Half: the client sees the close, and what it still sends is read.
      return ::shutdown(client_, SHUT_WR) == 0;
    case Step::Kind::kReset: {
      // A linger time of zero makes close send a reset instead of an orderly end.
      const linger abort_now{1, 0};
      ::setsockopt(client_, SOL_SOCKET, SO_LINGER, &abort_now, sizeof abort_now);
      ::close(client_);
      client_ = -1;
      // client_ is now -1, so Run skips the drain.
      return false;  // nothing can follow
    }
  }
  return false;
}

bool FakeGameServer::ReadMore() {
  const short ready = WaitFor(client_, POLLIN, stop_, deadline_ms_);
  if (ready == 0) return false;
  std::uint8_t chunk[16384];
  // One recv takes at most 16 KiB.
  const ssize_t got = ::recv(client_, chunk, sizeof chunk, 0);
  if (got <= 0) {
    // Both an orderly close (0) and an error count as the client having closed.
    client_closed_ = true;
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // A chunk that would push the total past max_received is dropped whole and recorded as the
  // failure.
  if (received_.size() + static_cast<std::size_t>(got) > limits_.max_received) {
    if (failure_.empty()) failure_ = "the client sent more than the limit";
    return false;
  }
  received_.insert(received_.end(), chunk, chunk + got);
  // The atomic copy lets bytes_received be read without taking the lock.
  received_count_ = received_.size();
  return true;
}

bool FakeGameServer::ReadUntilHeld(std::size_t count) {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (received_.size() - matched_ >= count) return true;
    }
    if (!ReadMore()) return false;
  }
}

bool FakeGameServer::WriteAll(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    if ((WaitFor(client_, POLLOUT, stop_, deadline_ms_) & POLLOUT) == 0) return false;
    // The send does not block. A partial send leaves the rest for the next round, after another
    // wait for POLLOUT.
    const ssize_t sent = ::send(client_, data + at, size - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;  // EWOULDBLOCK is EAGAIN here
      return false;
    }
    at += static_cast<std::size_t>(sent);
  }
  return true;
}

void FakeGameServer::Drain() {
  // This stops once the client closes, the limit is hit, the time runs out, or a stop is
  // requested.
  while (TimeLeft() && ReadMore()) {
  }
}

}  // namespace peers
