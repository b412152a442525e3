// How much of a core the platform's message loop uses in an idle connected
// program (a window, a connected socket, a timer ticking once a second): the
// loop should sleep until the socket, a timer or the window has something,
// never poll. The loop alone: no game or billing login code runs in it.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/net/socket.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"

namespace {

namespace net = plat::net;
namespace win = plat::win;

constexpr uint32_t kSocketMessage = win::msg::kUser + 1;
constexpr uintptr_t kHeartbeatTimer = 1;
constexpr uintptr_t kEndTimer = 2;
constexpr uint32_t kHeartbeatMs = 1000;

double ProcessSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double WallSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Ends the loop when the end timer fires; answers socket events by reading.
class IdleWindow : public win::MessageHandler {
 public:
  intptr_t HandleMessage(win::WindowHandle w, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    if (message == win::msg::kTimer && wparam == kEndTimer) win::PostQuit(0);
    if (message == kSocketMessage && net::EventOf(lparam) == net::event::kRead) {
      char buffer[256];
      net::Receive(static_cast<net::Socket>(wparam), buffer, sizeof buffer);
    }
    return win::DefaultHandling(w, message, wparam, lparam);
  }
};

// A listening loopback socket of the system's own; answers its port.
int Listen(uint16_t* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 1) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

void BM_IdleConnectedLoop(benchmark::State& state) {
  const uint32_t seconds = static_cast<uint32_t>(state.range(0));
  net::Startup();
  uint16_t port = 0;
  const int listener = Listen(&port);
  if (listener < 0) {
    state.SkipWithError("no loopback listener");
    return;
  }
  IdleWindow handler;
  win::WindowDesc desc;
  desc.handler = &handler;
  const win::WindowHandle window = win::CreateWindow(desc);
  const net::Socket socket = net::OpenTcpSocket();
  if (net::Connect(socket, 0x7F000001, port) != 0) {
    state.SkipWithError("no connection");
    return;
  }
  const int peer = ::accept(listener, nullptr, nullptr);
  net::SelectEvents(socket, window, kSocketMessage, net::event::kRead | net::event::kClose);

  double busy = 0;
  double elapsed = 0;
  for (auto _ : state) {
    win::SetTimer(window, kHeartbeatTimer, kHeartbeatMs);
    win::SetTimer(window, kEndTimer, seconds * 1000);
    const double cpu_start = ProcessSeconds();
    const double wall_start = WallSeconds();
    win::RunMessageLoop();
    busy += ProcessSeconds() - cpu_start;
    elapsed += WallSeconds() - wall_start;
    win::KillTimer(window, kHeartbeatTimer);
    win::KillTimer(window, kEndTimer);
  }
  state.counters["core_percent"] = elapsed > 0 ? 100.0 * busy / elapsed : 0;

  net::CloseSocket(socket);
  ::close(peer);
  ::close(listener);
  win::DestroyWindow(window);
}
BENCHMARK(BM_IdleConnectedLoop)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
