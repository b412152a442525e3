// Window-message events of registered sockets: the registration, and the
// message loop's poll that turns socket readiness into posted events.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "net/socket_errors.h"
#include "net/socket_table.h"
#include "platform/net/socket.h"
#include "platform/win/queue.h"
#include "win/loop_wait.h"

namespace plat::net {
namespace detail {
bool MakeNonBlocking(int fd);
}  // namespace detail

namespace {

using detail::SocketRecord;
using detail::SocketTable;

struct PendingPost {
  win::WindowHandle window;
  uint32_t message;
  Socket socket;
  intptr_t lparam;
};

struct Watched {
  Socket socket;
  pollfd watch;
};

short WantedConditions(const SocketRecord& r) {
  short wanted = 0;
  if (r.connecting) return POLLOUT;
  if ((r.events & (event::kRead | event::kClose)) != 0 && !r.close_posted) wanted |= POLLIN;
  if ((r.events & event::kWrite) != 0 && r.write_armed) wanted |= POLLOUT;
  return wanted;
}

// What wakes the loop's sleep: as above, but data already announced (or
// waiting for a Receive nobody was told of) no longer does, or the loop would
// spin until it is received.
short WaitConditions(const SocketRecord& r) {
  short wanted = WantedConditions(r);
  if (r.read_posted) wanted = static_cast<short>(wanted & ~POLLIN);
  return wanted;
}

int PendingSocketError(int fd) {
  int pending = 0;
  socklen_t size = sizeof pending;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &size) != 0) pending = errno;
  return pending;
}

// What the readiness of one socket posts; updates its event state.
void NoteReadiness(Socket socket, SocketRecord& r, short ready, std::vector<PendingPost>* posts) {
  auto post = [&](uint32_t ev, int error) {
    posts->push_back(PendingPost{r.window, r.message, socket, MakeEventParam(ev, error)});
  };
  if (r.connecting) {
    if ((ready & (POLLOUT | POLLERR | POLLHUP)) == 0) return;
    const int pending = PendingSocketError(r.fd);
    r.connecting = false;
    if (detail::BrokeAfterConnecting(pending)) {
      r.broken_error = detail::ErrorFromErrno(pending);
    } else if (pending != 0) {
      if ((r.events & event::kConnect) != 0) post(event::kConnect, detail::ErrorFromErrno(pending));
      return;
    }
    r.write_armed = true;
    if ((r.events & event::kConnect) != 0) post(event::kConnect, 0);
    return;
  }
  if ((ready & (POLLIN | POLLERR | POLLHUP)) != 0 && !r.close_posted) {
    // A peek tells waiting data from the end of the stream, so a close is only
    // reported once everything before it has been received.
    char probe;
    const ssize_t seen = ::recv(r.fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (seen > 0) {
      if (!r.read_posted) {
        r.read_posted = true;
        if ((r.events & event::kRead) != 0) post(event::kRead, 0);
      }
    } else if (seen == 0 || (errno != EAGAIN && errno != EINTR)) {  // EWOULDBLOCK is EAGAIN here
      const int failure = seen == 0 ? r.broken_error : detail::ErrorFromErrno(errno);
      r.close_posted = true;
      if ((r.events & event::kClose) != 0) post(event::kClose, failure);
    }
  }
  if ((ready & POLLOUT) != 0 && r.write_armed && (r.events & event::kWrite) != 0) {
    r.write_armed = false;
    post(event::kWrite, 0);
  }
}

uint32_t PollSockets() {
  SocketTable& table = SocketTable::Instance();
  std::vector<Watched> watched;
  table.ForEachRegistered([&](Socket socket, SocketRecord& r) {
    const short wanted = WantedConditions(r);
    if (wanted != 0) watched.push_back(Watched{socket, pollfd{r.fd, wanted, 0}});
  });
  // Readiness wakes the loop (ListDescriptors), so no source needs a time limit.
  if (watched.empty()) return UINT32_MAX;

  std::vector<pollfd> fds;
  fds.reserve(watched.size());
  for (const Watched& w : watched) fds.push_back(w.watch);
  if (::poll(fds.data(), fds.size(), 0) <= 0) return UINT32_MAX;

  std::vector<PendingPost> posts;
  for (size_t i = 0; i < watched.size(); ++i) {
    const short ready = fds[i].revents;
    if (ready == 0) continue;
    table.With(watched[i].socket, [&](SocketRecord& r) {
      // The socket may have been closed and its descriptor reused meanwhile.
      if (r.fd == fds[i].fd && r.events != 0) NoteReadiness(watched[i].socket, r, ready, &posts);
    });
  }
  for (const PendingPost& p : posts) win::Post(p.window, p.message, p.socket, p.lparam);
  return UINT32_MAX;
}

void ListDescriptors(std::vector<pollfd>* fds) {
  SocketTable::Instance().ForEachRegistered([&](Socket, SocketRecord& r) {
    const short wanted = WaitConditions(r);
    if (wanted != 0) fds->push_back(pollfd{r.fd, wanted, 0});
  });
}

void WatchFromTheLoop() {
  static std::once_flag once;
  std::call_once(once, [] {
    win::AddLoopSource(PollSockets);
    win::detail::SetLoopDescriptors(ListDescriptors);
  });
}

}  // namespace

int SelectEvents(Socket socket, win::WindowHandle window, uint32_t message, uint32_t events) {
  if (!detail::CheckStarted()) return kSocketError;
  int fd = -1;
  if (!SocketTable::Instance().With(socket, [&](SocketRecord& r) { fd = r.fd; })) {
    return detail::Fail(error::kNotSocket);
  }
  if (!detail::MakeNonBlocking(fd)) return detail::FailFromErrno();
  SocketTable::Instance().With(socket, [&](SocketRecord& r) {
    r.blocking = false;
    r.window = window;
    r.message = message;
    r.events = events;
    // Conditions that hold now are reported again, as a new registration does.
    r.read_posted = false;
    r.close_posted = false;
    r.write_armed = (events & event::kWrite) != 0;
  });
  if (events != 0) WatchFromTheLoop();
  return 0;
}

}  // namespace plat::net
