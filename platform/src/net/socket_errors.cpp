// Last error, errno translation and the start-up state.
#include "net/socket_errors.h"

#include <atomic>
#include <cerrno>

#include "platform/net/socket.h"

namespace plat::net {
namespace {

// Per thread, so each thread reads back only the error that its own last failing call stored.
thread_local int g_last_error = 0;
// Set by the first successful Startup and never cleared here; CheckStarted reads it before every
// guarded socket call.
std::atomic<bool> g_started{false};
// A nonzero value makes Startup answer it and leave the layer unstarted; only
// SetStartupFailureForTests writes it.
std::atomic<int> g_startup_failure{0};

}  // namespace

// Once started, later calls answer 0 again unless a failure has been injected since, and even then
// the started flag stays set.
int Startup() {
  const int failure = g_startup_failure.load();
  if (failure != 0) return failure;
  g_started = true;
  return 0;
}

int LastError() { return g_last_error; }

void SetStartupFailureForTests(int error) { g_startup_failure = error; }

namespace detail {

void SetLastError(int error) { g_last_error = error; }

// Several errno values share one result, so the mapping cannot be reversed: EPIPE and ECONNRESET
// both give kConnectionReset, and any unlisted value falls to kInvalid.
int ErrorFromErrno(int errno_value) {
  switch (errno_value) {
    case 0: return error::kNone;
    case EINTR: return error::kInterrupted;
    case EBADF: return error::kNotSocket;
    case EACCES:
    case EPERM: return error::kAccess;
    case EFAULT: return error::kFault;
    case EINVAL: return error::kInvalid;
    case EMFILE:
    case ENFILE: return error::kTooManyOpen;
#if EAGAIN != EWOULDBLOCK
    case EAGAIN:
#endif
    // Through the guard above, EAGAIN gets its own label only where it differs from EWOULDBLOCK,
    // since two equal case labels would not compile.
    case EWOULDBLOCK:
    case EINPROGRESS: return error::kWouldBlock;  // a connect under way, as Windows reports it
    case EALREADY: return error::kAlready;
    case ENOTSOCK: return error::kNotSocket;
    case EDESTADDRREQ: return error::kDestinationRequired;
    case EMSGSIZE: return error::kMessageSize;
    case EPROTOTYPE: return error::kProtocolType;
    case ENOPROTOOPT: return error::kProtocolOption;
    case EPROTONOSUPPORT: return error::kProtocolNotSupported;
    case EOPNOTSUPP: return error::kOperationNotSupported;
    case EAFNOSUPPORT: return error::kAddressFamilyNotSupported;
    case EADDRINUSE: return error::kAddressInUse;
    case EADDRNOTAVAIL: return error::kAddressNotAvailable;
    case ENETDOWN: return error::kNetworkDown;
    case ENETUNREACH: return error::kNetworkUnreachable;
    case ENETRESET: return error::kNetworkReset;
    case ECONNABORTED: return error::kConnectionAborted;
    case ECONNRESET:
    case EPIPE: return error::kConnectionReset;  // the peer is gone
    case ENOBUFS:
    case ENOMEM: return error::kNoBufferSpace;
    case EISCONN: return error::kIsConnected;
    case ENOTCONN: return error::kNotConnected;
    case ESHUTDOWN: return error::kShutdown;
    case ETIMEDOUT: return error::kTimedOut;
    case ECONNREFUSED: return error::kConnectionRefused;
    case EHOSTDOWN: return error::kHostDown;
    case EHOSTUNREACH: return error::kHostUnreachable;
    default: return error::kInvalid;
  }
}

// Reads errno at once, before any other call can overwrite it.
int FailFromErrno() { return Fail(ErrorFromErrno(errno)); }

int Fail(int error) {
  g_last_error = error;
  return kSocketError;
}

// Only these two values count; socket_events keeps such an error in broken_error and reports it
// with the close event.
bool BrokeAfterConnecting(int errno_value) {
  return errno_value == ECONNRESET || errno_value == EPIPE;
}

bool EndsTheConnection(int errno_value) {
  switch (errno_value) {
    case ECONNRESET:
    case EPIPE:
    case ECONNABORTED:
    case ENETRESET:
    case ETIMEDOUT: return true;
    default: return false;
  }
}

// Sets the error on the calling thread only, and only on failure, so a successful check leaves the
// previous last error in place.
bool CheckStarted() {
  if (g_started) return true;
  g_last_error = error::kNotInitialised;
  return false;
}

}  // namespace detail
}  // namespace plat::net
