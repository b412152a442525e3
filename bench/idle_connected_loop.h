#pragma once
// The platform's message loop in an idle connected program (a window, a
// connected loopback socket, a timer ticking once a second) with no game or
// billing login code in it: what an idle program's loop costs at least.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>

#include "platform/net/socket.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"

namespace bench {

inline double ClockSeconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class IdleConnectedLoop : public plat::win::MessageHandler {
 public:
  IdleConnectedLoop() {
    plat::net::Startup();
    uint16_t port = 0;
    listener_ = Listen(&port);
    if (listener_ < 0) return;
    plat::win::WindowDesc desc;
    desc.handler = this;
    window_ = plat::win::CreateWindow(desc);
    socket_ = plat::net::OpenTcpSocket();
    if (plat::net::Connect(socket_, 0x7F000001, port) != 0) return;
    peer_ = ::accept(listener_, nullptr, nullptr);
    plat::net::SelectEvents(socket_, window_, kSocketMessage, plat::net::event::kRead | plat::net::event::kClose);
    connected_ = peer_ >= 0;
  }
  ~IdleConnectedLoop() override {
    if (socket_ != plat::net::kInvalidSocket) plat::net::CloseSocket(socket_);
    if (peer_ >= 0) ::close(peer_);
    if (listener_ >= 0) ::close(listener_);
    if (window_ != nullptr) plat::win::DestroyWindow(window_);
  }
  IdleConnectedLoop(const IdleConnectedLoop&) = delete;
  IdleConnectedLoop& operator=(const IdleConnectedLoop&) = delete;

  bool connected() const { return connected_; }

  // Runs the loop for `seconds`; answers the share of a core the process
  // used meanwhile.
  double CoreShareOver(uint32_t seconds) {
    plat::win::SetTimer(window_, kHeartbeatTimer, kHeartbeatMs);
    plat::win::SetTimer(window_, kEndTimer, seconds * 1000);
    const double cpu_start = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall_start = ClockSeconds(CLOCK_MONOTONIC);
    plat::win::RunMessageLoop();
    const double busy = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start;
    const double elapsed = ClockSeconds(CLOCK_MONOTONIC) - wall_start;
    plat::win::KillTimer(window_, kHeartbeatTimer);
    plat::win::KillTimer(window_, kEndTimer);
    return elapsed > 0 ? busy / elapsed : 0;
  }

  // Ends the loop when the end timer fires; answers socket events by reading.
  intptr_t HandleMessage(plat::win::WindowHandle w, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    if (message == plat::win::msg::kTimer && wparam == kEndTimer) plat::win::PostQuit(0);
    if (message == kSocketMessage && plat::net::EventOf(lparam) == plat::net::event::kRead) {
      char buffer[256];
      plat::net::Receive(static_cast<plat::net::Socket>(wparam), buffer, sizeof buffer);
    }
    return plat::win::DefaultHandling(w, message, wparam, lparam);
  }

 private:
  static constexpr uint32_t kSocketMessage = plat::win::msg::kUser + 1;
  static constexpr uintptr_t kHeartbeatTimer = 1;
  static constexpr uintptr_t kEndTimer = 2;
  static constexpr uint32_t kHeartbeatMs = 1000;

  // A listening loopback socket of the system's own; answers its port.
  static int Listen(uint16_t* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      if (fd >= 0) ::close(fd);
      return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
  }

  int listener_ = -1;
  int peer_ = -1;
  plat::win::WindowHandle window_ = nullptr;
  plat::net::Socket socket_ = plat::net::kInvalidSocket;
  bool connected_ = false;
};

}  // namespace bench
