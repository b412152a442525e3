#pragma once
// TCP sockets in the manner of the Windows socket layer: handles, a per-thread
// last error with Windows numbers (errors.h), blocking calls until a socket is
// registered for window-message events, and then non-blocking calls whose
// outcome arrives as messages through the message loop.
//
// A registered socket is watched by the message loop (win/queue.h loop
// sources); each event is posted to the registered window as the registered
// message with wParam the socket and lParam MakeEventParam(event, error):
//   kRead     data can be received; posted again after each Receive while
//             data remains, never twice before a Receive.
//   kWrite    sending is possible: once after the connection stands, once when
//             the socket is registered with kWrite, and once after a Send that
//             failed with kWouldBlock when there is room again.
//   kConnect  a connection begun on a registered socket stood or failed (error).
//   kClose    the peer closed (error 0, posted only once everything sent
//             before the close has been received) or the connection broke
//             (error set, such as kConnectionReset), also when a Send or
//             Receive met the break before the loop did.
#include <cstddef>
#include <cstdint>

#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::net {

using Socket = uintptr_t;
constexpr Socket kInvalidSocket = ~Socket{0};
constexpr int kSocketError = -1;
// The address a text that is no dotted IPv4 address turns into.
constexpr uint32_t kNoAddress = 0xFFFFFFFFu;
// How long a blocking Connect waits for the peer unless told otherwise.
constexpr uint32_t kDefaultConnectTimeoutMs = 20000;

namespace event {
constexpr uint32_t kRead = 0x01;
constexpr uint32_t kWrite = 0x02;
constexpr uint32_t kConnect = 0x10;
constexpr uint32_t kClose = 0x20;
}  // namespace event

constexpr intptr_t MakeEventParam(uint32_t events, int error) {
  return static_cast<intptr_t>((events & 0xFFFFu) | (static_cast<uint32_t>(error) << 16));
}
constexpr uint32_t EventOf(intptr_t lparam) { return static_cast<uint32_t>(lparam) & 0xFFFFu; }
constexpr int ErrorOf(intptr_t lparam) { return static_cast<int>((static_cast<uint32_t>(lparam) >> 16) & 0xFFFFu); }

// Starts the socket layer for this process (any thread, any number of times).
// Answers 0 or an error number. Every other call fails with kNotInitialised
// until it has succeeded once.
PLATFORM_API int Startup();
// The error number of this thread's last failed call.
PLATFORM_API int LastError();

// Dotted IPv4 text (the classic forms: "a.b.c.d", "a.b.c", "a.b", "a", octal
// and hex parts) to an address in host byte order; kNoAddress for anything
// else, for null, and for "255.255.255.255" itself. No name lookup.
PLATFORM_API uint32_t ParseIPv4(const char* text);
// Name lookup (or a dotted address) to an IPv4 address in host byte order.
PLATFORM_API bool LookUpHostIPv4(const char* name, uint32_t* address);

// A TCP socket, blocking until it is registered for events.
PLATFORM_API Socket OpenTcpSocket();
// Closes the socket and forgets its registration; events already posted for
// it stay queued, so handlers compare wParam with the socket they hold.
PLATFORM_API int CloseSocket(Socket socket);
// To an address in host byte order. A blocking socket waits until the
// connection stands or fails, but at most `timeout_ms` (then kTimedOut). A
// registered socket answers kSocketError with kWouldBlock at once and posts
// kConnect when the attempt ends.
PLATFORM_API int Connect(Socket socket, uint32_t address, uint16_t port,
                         uint32_t timeout_ms = kDefaultConnectTimeoutMs);
// Answers the number of bytes taken (a registered socket may take part of
// them) or kSocketError. A broken connection never raises a signal.
PLATFORM_API int Send(Socket socket, const void* data, size_t size);
// Answers the number of bytes received, 0 when the peer has closed, or
// kSocketError (kWouldBlock on a registered socket with nothing to read).
PLATFORM_API int Receive(Socket socket, void* buffer, size_t size);
// Registers the socket for `events` (a mask of event::k...) to be posted to
// `window` as `message`, replacing any earlier registration; 0 events stops
// the events. The socket is non-blocking from now on. Events whose condition
// already holds are posted (data waiting, room to send for kWrite, a close).
PLATFORM_API int SelectEvents(Socket socket, win::WindowHandle window, uint32_t message,
                              uint32_t events);

// Makes the next Startup calls answer `error` (0 restores success).
PLATFORM_API void SetStartupFailureForTests(int error);

}  // namespace plat::net
