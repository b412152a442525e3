// Opening, connecting, sending, receiving and closing sockets.
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "net/socket_errors.h"
#include "net/socket_table.h"
#include "platform/net/socket.h"

namespace plat::net {
namespace {

using detail::DescriptorOf;
using detail::SocketRecord;
using detail::SocketTable;

bool SetNonBlocking(int fd, bool non_blocking) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  const int wanted = non_blocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return wanted == flags || ::fcntl(fd, F_SETFL, wanted) == 0;
}

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(address);
  return to;
}

// A blocking connect that gives up after `timeout_ms`. A connection that
// stood and broke at once still counts as made; `broken` receives its error.
int ConnectWaiting(int fd, const sockaddr_in& to, uint32_t timeout_ms, int* broken) {
  if (!SetNonBlocking(fd, true)) return detail::FailFromErrno();
  int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (result != 0 && errno == EINPROGRESS) {
    pollfd watch{fd, POLLOUT, 0};
    const int limit = timeout_ms > INT_MAX ? INT_MAX : static_cast<int>(timeout_ms);
    int ready;
    do {
      ready = ::poll(&watch, 1, limit);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
      SetNonBlocking(fd, false);
      return detail::Fail(error::kTimedOut);
    }
    int pending = 0;
    socklen_t size = sizeof pending;
    if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &size) != 0) {
      pending = errno;
    }
    if (detail::BrokeAfterConnecting(pending)) {
      *broken = detail::ErrorFromErrno(pending);
      pending = 0;
    }
    errno = pending;
    result = pending == 0 ? 0 : -1;
  }
  const int saved = errno;
  SetNonBlocking(fd, false);
  if (result != 0) return detail::Fail(detail::ErrorFromErrno(saved));
  return 0;
}

// A connection's error goes to the first call that looks at it; the end of
// the stream then reads as a plain close. A send or receive that met the
// break keeps it for the close event, which must still tell of it.
void KeepBreakForTheCloseEvent(Socket socket, int errno_value) {
  if (!detail::EndsTheConnection(errno_value)) return;
  const int failure = detail::ErrorFromErrno(errno_value);
  SocketTable::Instance().With(socket, [&](SocketRecord& r) {
    if (r.broken_error == 0) r.broken_error = failure;
  });
}

}  // namespace

Socket OpenTcpSocket() {
  if (!detail::CheckStarted()) return kInvalidSocket;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    detail::FailFromErrno();
    return kInvalidSocket;
  }
  // Requests are small frames the game wants on the wire at once.
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return SocketTable::Instance().Add(fd);
}

int CloseSocket(Socket socket) {
  if (!detail::CheckStarted()) return kSocketError;
  const int fd = SocketTable::Instance().Remove(socket);
  if (fd < 0) return detail::Fail(error::kNotSocket);
  ::close(fd);
  return 0;
}

int Connect(Socket socket, uint32_t address, uint16_t port, uint32_t timeout_ms) {
  if (!detail::CheckStarted()) return kSocketError;
  int fd = -1;
  bool blocking = true;
  bool busy = false;
  if (!SocketTable::Instance().With(socket, [&](SocketRecord& r) {
        fd = r.fd;
        blocking = r.blocking;
        busy = r.connecting;
      })) {
    return detail::Fail(error::kNotSocket);
  }
  if (busy) return detail::Fail(error::kAlready);
  const sockaddr_in to = MakeAddress(address, port);

  if (blocking) {
    int broken = 0;
    if (ConnectWaiting(fd, to, timeout_ms, &broken) != 0) return kSocketError;
    SocketTable::Instance().With(socket, [&](SocketRecord& r) {
      r.write_armed = true;
      r.broken_error = broken;
    });
    return 0;
  }
  // Registered: the outcome arrives as kConnect; the poll sees it even when
  // the connection stood at once.
  const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (result != 0 && errno != EINPROGRESS) return detail::FailFromErrno();
  SocketTable::Instance().With(socket, [](SocketRecord& r) { r.connecting = true; });
  if (result == 0) return 0;
  return detail::Fail(error::kWouldBlock);
}

int Send(Socket socket, const void* data, size_t size) {
  if (!detail::CheckStarted()) return kSocketError;
  const int fd = DescriptorOf(socket);
  if (fd < 0) return kSocketError;
  if (data == nullptr && size != 0) return detail::Fail(error::kFault);
  if (size > INT_MAX) size = INT_MAX;
  ssize_t sent;
  do {
    sent = ::send(fd, data, size, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    const int saved = errno;
    const int failure = detail::ErrorFromErrno(saved);
    if (failure == error::kWouldBlock) {
      SocketTable::Instance().With(socket, [](SocketRecord& r) { r.write_armed = true; });
    }
    KeepBreakForTheCloseEvent(socket, saved);
    return detail::Fail(failure);
  }
  return static_cast<int>(sent);
}

int Receive(Socket socket, void* buffer, size_t size) {
  if (!detail::CheckStarted()) return kSocketError;
  const int fd = DescriptorOf(socket);
  if (fd < 0) return kSocketError;
  if (buffer == nullptr && size != 0) return detail::Fail(error::kFault);
  if (size > INT_MAX) size = INT_MAX;
  ssize_t received;
  do {
    received = ::recv(fd, buffer, size, 0);
  } while (received < 0 && errno == EINTR);
  const int saved = errno;
  // Receiving re-enables kRead: the loop posts it again while data remains.
  SocketTable::Instance().With(socket, [](SocketRecord& r) { r.read_posted = false; });
  if (received < 0) {
    KeepBreakForTheCloseEvent(socket, saved);
    return detail::Fail(detail::ErrorFromErrno(saved));
  }
  return static_cast<int>(received);
}

namespace detail {

bool MakeNonBlocking(int fd) { return SetNonBlocking(fd, true); }

}  // namespace detail
}  // namespace plat::net
