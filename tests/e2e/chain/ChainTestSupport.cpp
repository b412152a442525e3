/*
 * Helpers for the end-to-end chain tests: reading PNG frames back and measuring colours in them,
 * talking to a program's hook over a Unix socket one text line at a time, and starting, watching
 * and reaping the chain's processes. ProgramHook::Connect must succeed before Call and the input
 * helpers send anything, and each input helper pauses after sending so the program takes one
 * action at a time. ChainProcesses makes the test a child subreaper and spawns the launcher as
 * leader of its own process group. KillAll stops the watchdog thread, kills that group and reaps
 * it. WaitUntil, stretched by CHAIN_PATIENCE, is the polling loop under Connect and WaitForExit.
 */
#include "ChainTestSupport.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

// Start copies the test's own environment from here.
extern char** environ;

namespace chain_test {

// An empty Picture (width 0, no pixels) stands for any failure: a missing or non-PNG file, or
// decoding that fails.
Picture ReadPicture(const std::string& path) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.width) * image.height);
  // A stride of 0 lets libpng use the packed row width, matching the width*height buffer.
  if (png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr) == 0) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.argb = std::move(argb);
  return picture;
}

// Only the three colour channels count, never alpha; 0x102030 and 0x152010 differ by 32 in blue, 0
// in green and 5 in red, giving 32.
int ColourDistance(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16}) {
    const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    largest = std::max(largest, std::abs(difference));
  }
  return largest;
}

// The rectangle is half-open and is clipped to the picture first; one that lies wholly outside
// gives 0 instead of dividing by zero.
double ShareNear(const Picture& picture, int left, int top, int right, int bottom, std::uint32_t colour,
                 int tolerance) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, picture.width);
  bottom = std::min(bottom, picture.height);
  if (right <= left || bottom <= top) return 0.0;
  std::size_t near = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) near += ColourDistance(picture.at(x, y), colour) <= tolerance ? 1 : 0;
  }
  // Divides by the clipped area, so a rectangle half off the picture is judged on its visible half
  // only.
  return static_cast<double>(near) / static_cast<double>((right - left) * (bottom - top));
}

// Clips like ShareNear but returns a count; a channel sum above 450 means an average above 150, so
// 0x969696 (sum 450) is not light while 0x979797 is.
std::size_t LightPixels(const Picture& picture, int left, int top, int right, int bottom) {
  std::size_t light = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x) {
      const std::uint32_t pixel = picture.at(x, y);
      light += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) > 450 ? 1 : 0;
    }
  }
  return light;
}

// The mask drops alpha and the low four bits of each channel, so near-identical shades count once;
// there are at most 4096 distinct values.
std::size_t ColourCount(const Picture& picture) {
  std::set<std::uint32_t> colours;
  for (std::uint32_t pixel : picture.argb) colours.insert(pixel & 0x00F0F0F0u);
  return colours.size();
}

ProgramHook::~ProgramHook() {
  if (socket_ >= 0) ::close(socket_);
}

// A path too long for sun_path together with its terminating NUL is refused at once. Each attempt
// opens a new socket and closes it if connect fails, until the program listens or the limit
// passes.
bool ProgramHook::Connect(const std::string& socket_path, std::chrono::milliseconds limit) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socket_path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  return WaitUntil(
      [&] {
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return false;
        if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
          ::close(s);
          return false;
        }
        // The 15 s receive timeout keeps Call from blocking on a program that stops answering:
        // recv fails and Call returns "".
        timeval timeout{15, 0};
        ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        socket_ = s;
        return true;
      },
      limit);
}

namespace {

// Input reaches a program's queue in one batch each time its loop looks for
// work; a person's next action comes after the program took the last one.
void LetTheProgramTakeIt() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

}  // namespace

// One command line goes out and one answer line comes back, read a byte at a time so nothing past
// the newline is consumed. "" means not connected, a short send, or the peer closing or timing out
// before the newline.
std::string ProgramHook::Call(const std::string& command) {
  if (socket_ < 0) return "";
  const std::string line = command + "\n";
  // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE in the test; the send fails instead.
  if (::send(socket_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return "";
  std::string answer;
  char c = 0;
  while (::recv(socket_, &c, 1, 0) == 1) {
    if (c == '\n') return answer;
    answer += c;
  }
  return "";
}

// Parses answers of the form "ok <id>=<title>;<id>=<title>" and returns the first id whose title
// matches exactly; it returns 0 when the answer is not "ok " or no title matches.
std::uint32_t ProgramHook::WindowTitled(const std::string& title) {
  const std::string answer = Call("windows");
  if (answer.rfind("ok ", 0) != 0) return 0;
  std::size_t start = 3;
  while (start < answer.size()) {
    const std::size_t end = answer.find(';', start);
    // When no ';' follows, end is npos and substr clamps the length, so the last entry is taken
    // whole.
    const std::string entry = answer.substr(start, end - start);
    const std::size_t equals = entry.find('=');
    if (equals != std::string::npos && entry.substr(equals + 1) == title) {
      // strtoul stops at '=', so only the id in front of it is parsed.
      return static_cast<std::uint32_t>(std::strtoul(entry.c_str(), nullptr, 10));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return 0;
}

// Move, press and release at the same point; the && chain stops at the first answer that is not
// "ok", but the pause still follows.
bool ProgramHook::Click(std::uint32_t window, int x, int y, int button) {
  const std::string where = std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y) + " ";
  const bool sent = Call("move " + where) == "ok" && Call("down " + where + std::to_string(button)) == "ok" &&
                    Call("up " + where + std::to_string(button)) == "ok";
  LetTheProgramTakeIt();
  return sent;
}

bool ProgramHook::Key(int sdl_keycode) {
  const std::string key = "key " + std::to_string(sdl_keycode);
  const bool sent = Call(key + " 1") == "ok" && Call(key + " 0") == "ok";
  LetTheProgramTakeIt();
  return sent;
}

bool ProgramHook::Type(const std::string& utf8) {
  const bool sent = Call("text " + utf8) == "ok";
  LetTheProgramTakeIt();
  return sent;
}

// The program writes the frame to `path` itself and the test reads the file back; a refused
// command gives an empty Picture.
Picture ProgramHook::Shot(std::uint32_t window, const std::string& path) {
  if (Call("shot " + std::to_string(window) + " " + path) != "ok") return Picture{};
  return ReadPicture(path);
}

ChainProcesses::ChainProcesses() {
  // The launcher ends once the login runs: the login and the game it starts
  // come back to the test, which can then see how they end.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

// KillAll joins the watchdog and reaps the group before the subreaper flag is cleared.
ChainProcesses::~ChainProcesses() {
  KillAll();
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// envp only points into `variables`, so those strings must stay alive until posix_spawn returns;
// the extra variables come first, ahead of the inherited ones.
bool ChainProcesses::Start(const std::string& program, const std::filesystem::path& folder,
                           const std::vector<std::string>& environment) {
  std::vector<std::string> variables = environment;
  for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string path = program;
  std::vector<char*> argv{path.data(), nullptr};

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Process group 0 makes the child lead a new group whose id is its own pid, which is why the
  // watchdog and KillAll signal -launcher_.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const std::string errors = (folder / "chain.err").string();
  // The launcher's stderr is appended to chain.err in its folder.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // launcher_ is recorded only after a successful spawn.
  if (rc != 0) return false;
  launcher_ = pid;
  return true;
}

// The thread waits on stop_ for limit times CHAIN_PATIENCE; if KillAll sets stopping_ first, it
// returns without killing, otherwise it sets fired_ and kills the launcher's whole group.
void ChainProcesses::ArmWatchdog(std::chrono::milliseconds limit) {
  limit *= CHAIN_PATIENCE;
  watchdog_ = std::thread([this, limit] {
    std::unique_lock<std::mutex> lock(mutex_);
    if (stop_.wait_for(lock, limit, [this] { return stopping_; })) return;
    fired_ = true;
    if (launcher_ > 0) ::kill(-launcher_, SIGKILL);
  });
}

// -1 remains when the limit passes, when the child ended by a signal, or when waitpid fails (r ==
// -1 ends the poll without an exit code).
int ChainProcesses::WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  int exit_code = -1;
  WaitUntil(
      [&] {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == 0) return false;
        if (r == pid && WIFEXITED(status)) exit_code = WEXITSTATUS(status);
        return true;
      },
      limit);
  return exit_code;
}

// stopping_ is set under the mutex before the notify, so the watchdog cannot miss it between its
// predicate check and its wait.
void ChainProcesses::KillAll() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  if (watchdog_.joinable()) watchdog_.join();
  if (launcher_ > 0) {
    ::kill(-launcher_, SIGKILL);
    // Reaps what the run left: the launcher and whatever came back to the test.
    while (::waitpid(-launcher_, nullptr, WNOHANG) > 0) {
    }
    // Resetting to -1 makes a second KillAll, such as the destructor's, skip the kill.
    launcher_ = -1;
  }
}

// `ready` runs before the deadline check, so it is tried at least once even with a zero limit;
// with a patience of 2, a 20 s limit polls for 40 s.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit * CHAIN_PATIENCE;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace chain_test
