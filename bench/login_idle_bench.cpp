// How much of a core the billing login uses while it waits, connected to its
// billing server, for the player to type (its dialog up, the fake billing
// server holding the connection), against the platform's own message loop in
// an idle connected program, interleaved: the counter login_vs_loop and both
// shares of a core. Each login step measures the login process's processor
// time over a few seconds of waiting
// (run: bench/measure login_idle).
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "idle_connected_loop.h"
#include "interleaved.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSeconds = 3;
constexpr uint16_t kBillingPort = 11215;

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A loopback address of this process's own, so that parallel runs differ.
uint32_t OwnLoopbackAddress() {
  const uint32_t host = static_cast<uint32_t>(::getpid()) % (254u * 65536u);
  return 127u << 24 | (host / 254u) << 8 | (host % 254u + 1u);
}

std::string Dotted(uint32_t address) {
  in_addr in{};
  in.s_addr = htonl(address);
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &in, text, sizeof text);
  return text;
}

pid_t Spawn(const std::vector<std::string>& words, const fs::path& folder) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  return started == 0 ? pid : -1;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// Whether the kernel's table of TCP sockets holds one in `state` (01
// established, 0A listening) whose local (or else remote) end is `address`'s
// billing port.
bool TcpTableHas(uint32_t address, bool local_end, const char* state) {
  char end[16];
  std::snprintf(end, sizeof end, "%08X:%04X", htonl(address), kBillingPort);
  std::ifstream table("/proc/net/tcp");
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, found;
    fields >> slot >> local >> remote >> found;
    if ((local_end ? local : remote) == end && found == state) return true;
  }
  return false;
}

bool Listening(uint32_t address) { return TcpTableHas(address, true, "0A"); }
bool Connected(uint32_t address) { return TcpTableHas(address, false, "01"); }

// The login program in an installation folder of its own, connected to the
// fake billing server and waiting at its dialog.
class WaitingLogin {
 public:
  WaitingLogin()
      : dir_(fs::temp_directory_path() / ("ostravel-login-idle-" + std::to_string(::getpid()))),
        address_(OwnLoopbackAddress()) {
    fs::create_directories(dir_);
    fs::create_symlink(fs::path(KOFFRA_PATH).parent_path() / "Murrel.dll", dir_ / "Murrel.dll");
    WriteText(dir_ / "UserOption.ini", "[Option]\r\nLang=1\r\n");
    std::string texts = "[Message]\r\n";
    for (int i = 0; i < 13; ++i) texts += "MSG" + std::to_string(i) + "=m" + std::to_string(i) + "\r\n";
    WriteText(dir_ / "Billing1.ini", texts + "[Billing]\r\nIP=" + Dotted(address_) + "\r\n");
    WriteText(dir_ / "Patch.ini", "[Auto Patch]\r\nRegName=SOFTWARE\\Ostravel\r\n");
    WriteText(dir_ / "Registry.reg", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\r\n\"AppID\"=dword:00000003\r\n");
    ::setenv("OSTRAVEL_REGISTRY", (dir_ / "Registry.reg").c_str(), 1);
    server_ = Spawn({FAKE_BILLING_SERVER, "--address", Dotted(address_), "--time-limit", "3600000"}, dir_);
    // The server listens before the login looks for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server_ > 0 && !Listening(address_) && std::chrono::steady_clock::now() < deadline) Pause();
    login_ = server_ > 0 ? Spawn({KOFFRA_PATH}, dir_) : -1;
    while (login_ > 0 && !Connected(address_) && std::chrono::steady_clock::now() < deadline) Pause();
    waiting_ = login_ > 0 && Connected(address_) && ::clock_getcpuclockid(login_, &login_clock_) == 0;
    // Its start is over before any step measures it.
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  ~WaitingLogin() {
    End(login_);
    End(server_);
    ::unsetenv("OSTRAVEL_REGISTRY");
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  WaitingLogin(const WaitingLogin&) = delete;
  WaitingLogin& operator=(const WaitingLogin&) = delete;

  bool waiting() const { return waiting_; }

  // The share of a core the login used over `seconds` of waiting.
  double CoreShareOver(uint32_t seconds) const {
    const double cpu_start = bench::ClockSeconds(login_clock_);
    const double wall_start = bench::ClockSeconds(CLOCK_MONOTONIC);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double busy = bench::ClockSeconds(login_clock_) - cpu_start;
    const double elapsed = bench::ClockSeconds(CLOCK_MONOTONIC) - wall_start;
    return elapsed > 0 ? busy / elapsed : 0;
  }

 private:
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }
  fs::path dir_;
  uint32_t address_;
  pid_t server_ = -1;
  pid_t login_ = -1;
  clockid_t login_clock_{};
  bool waiting_ = false;
};

void BM_LoginIdle(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const WaitingLogin login;
  bench::IdleConnectedLoop loop;
  if (!login.waiting() || !loop.connected()) {
    state.SkipWithError("the login or the loop did not connect");
    return;
  }
  bench::RunInterleavedFigures(
      state, bench::FigureNames{"login_vs_loop", "loop_core_percent", "login_core_percent", 100.0},
      [&] { return loop.CoreShareOver(kSeconds); }, [&] { return login.CoreShareOver(kSeconds); });
}
BENCHMARK(BM_LoginIdle)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
