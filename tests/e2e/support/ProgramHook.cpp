/*
 * Drives one program through the hook's Unix socket, one newline-ended command and one answer line
 * at a time. Call sends every command and remembers the last input for RunReport. The mouse, key
 * and text helpers build command lines and pause afterwards with LetTheProgramTakeIt. A failed
 * exchange drops the connection and connects anew, so a late answer is never read as the next
 * command's.
 */
#include "ProgramHook.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Waits.h"

namespace e2e {

namespace {

// Input reaches a program's queue in one batch each time its loop looks for
// work; a person's next action comes after the program took the last one.
void LetTheProgramTakeIt() { Pause(std::chrono::milliseconds(150)); }

bool IsInput(const std::string& command) {
  const std::string word = command.substr(0, command.find(' '));
  for (const char* input : {"key", "text", "move", "down", "up", "close"}) {
    if (word == input) return true;
  }
  return false;
}

}  // namespace

ProgramHook::~ProgramHook() { Disconnect(); }

void ProgramHook::Disconnect() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

bool ProgramHook::Connect(const std::string& socket_path, std::chrono::milliseconds limit) {
  Disconnect();
  // The stem names the program: "/tmp/run/game.sock" gives "game".
  program_ = std::filesystem::path(socket_path).stem().string();
  socket_path_ = socket_path;
  return WaitUntil([&] { return ConnectOnce(); }, limit);
}

bool ProgramHook::ConnectOnce() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating NUL, so a path of exactly its size is refused.
  if (socket_path_.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, socket_path_.c_str(), socket_path_.size() + 1);
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(s);
    return false;
  }
  // A receive waits at most 15 seconds, after which recv fails and Exchange treats the program as
  // not answering.
  timeval timeout{15, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  socket_ = s;
  return true;
}

std::string ProgramHook::Call(const std::string& command) {
  const bool reached = connected();
  const std::string answer = Exchange(command);
  // Input is only recorded when a connection existed before the call, so "no answer" means the
  // program stopped answering, not that it was never reached.
  if (reached && IsInput(command)) {
    last_input_ = "\"" + command + "\" -> " + (answer.empty() ? "no answer" : "\"" + answer + "\"");
    last_input_at_ = std::chrono::steady_clock::now();
  }
  return answer;
}

std::string ProgramHook::Exchange(const std::string& command) {
  if (socket_ < 0) return "";
  const std::string line = command + "\n";
  // MSG_NOSIGNAL turns a closed peer into a send error rather than a signal that would end the
  // test.
  if (::send(socket_, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
    std::string answer;
    char c = 0;
    // Bytes are read one at a time so nothing past the newline is taken from the socket.
    while (::recv(socket_, &c, 1, 0) == 1) {
      if (c == '\n') return answer;
      answer += c;
    }
  }
  // An answer that comes too late would pass for the next command's: a new
  // connection leaves it behind (the program takes it once done with this one).
  Disconnect();
  ConnectOnce();
  return "";
}

std::string ProgramHook::LastInput() const {
  if (last_input_.empty()) return "";
  const auto ago =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - last_input_at_);
  // Example: "\"text hi\" -> \"ok\", 42 ms ago".
  return last_input_ + ", " + std::to_string(ago.count()) + " ms ago";
}

pid_t ProgramHook::ProcessId() {
  const std::string answer = Call("pid");
  return answer.rfind("ok ", 0) == 0 ? static_cast<pid_t>(std::strtol(answer.c_str() + 3, nullptr, 10)) : -1;
}

std::uint32_t ProgramHook::WindowTitled(const std::string& title) {
  const std::string answer = Call("windows");
  if (answer.rfind("ok ", 0) != 0) return 0;
  // The answer is "ok " followed by entries separated by ';', each "<id>=<title>". Example: "ok
  // 3=Main;5=Chat" with title "Chat" gives 5. Entries without '=' are skipped.
  std::size_t start = 3;
  while (start < answer.size()) {
    const std::size_t end = answer.find(';', start);
    const std::string entry = answer.substr(start, end - start);
    const std::size_t equals = entry.find('=');
    if (equals != std::string::npos && entry.substr(equals + 1) == title) {
      return static_cast<std::uint32_t>(std::strtoul(entry.c_str(), nullptr, 10));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return 0;
}

std::uint32_t ProgramHook::FirstWindow() {
  const std::string answer = Call("windows");
  if (answer.rfind("ok ", 0) != 0) return 0;
  // strtoul reads only the leading id, so "ok 3=Main;5=Chat" gives 3, and "ok " alone gives 0.
  return static_cast<std::uint32_t>(std::strtoul(answer.c_str() + 3, nullptr, 10));
}

bool ProgramHook::Mouse(const char* what, std::uint32_t window, Spot at, Button button) {
  // The command reads "<what> <window> <x> <y> <button>", and only the exact answer "ok" counts as
  // sent.
  return Call(std::string(what) + " " + std::to_string(window) + " " + std::to_string(at.x) + " " +
              std::to_string(at.y) + " " + std::to_string(static_cast<int>(button))) == "ok";
}

bool ProgramHook::MoveTo(std::uint32_t window, Spot at) {
  const bool sent = Mouse("move", window, at, Button::kLeft);
  LetTheProgramTakeIt();
  return sent;
}

bool ProgramHook::Click(std::uint32_t window, Spot at, Button button) {
  // The && stops at the first failure, so the button never goes down if the move failed.
  const bool sent = Mouse("move", window, at, button) && Mouse("down", window, at, button) &&
                    Mouse("up", window, at, button);
  LetTheProgramTakeIt();
  return sent;
}

bool ProgramHook::ClickHeld(std::uint32_t window, Spot at, std::chrono::milliseconds hold, Button button) {
  // A sanitized program draws its frames that much further apart.
  hold *= Patience();
  bool sent = Mouse("move", window, at, button);
  Pause(hold);
  // Once a step fails, later steps are not sent, but the pauses still run.
  sent = sent && Mouse("down", window, at, button);
  Pause(hold);
  sent = sent && Mouse("up", window, at, button);
  LetTheProgramTakeIt();
  return sent;
}

bool ProgramHook::Press(int sdl_keycode, std::chrono::milliseconds hold) {
  const bool down = Hold(sdl_keycode);
  Pause(hold);
  const bool up = Release(sdl_keycode);
  LetTheProgramTakeIt();
  return down && up;
}

bool ProgramHook::Hold(int sdl_keycode) { return Call("key " + std::to_string(sdl_keycode) + " 1") == "ok"; }

bool ProgramHook::Release(int sdl_keycode) { return Call("key " + std::to_string(sdl_keycode) + " 0") == "ok"; }

bool ProgramHook::Drag(std::uint32_t window, Spot from, Spot to) {
  return DragUntil(window, from, to, [] { return true; }, std::chrono::milliseconds(0));
}

bool ProgramHook::DragUntil(std::uint32_t window, Spot from, Spot to, const std::function<bool()>& there,
                            std::chrono::milliseconds limit) {
  constexpr int kSteps = 6;
  bool sent = Mouse("move", window, from, Button::kLeft) && Mouse("down", window, from, Button::kLeft);
  LetTheProgramTakeIt();
  for (int step = 1; step <= kSteps; ++step) {
    // Integer steps end exactly on `to`: from (0,0) to (60,30) the pointer visits (10,5), (20,10)
    // and so on up to (60,30).
    const Spot at{from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps};
    sent = sent && Mouse("move", window, at, Button::kLeft);
    Pause(std::chrono::milliseconds(40));
  }
  // WaitUntil checks `there` once before the deadline, so Drag's limit of 0 with an always-true
  // check still holds.
  const bool held = sent && WaitUntil(there, limit);
  // Mouse is called before `sent` is tested, so the button is let go even after an earlier
  // failure.
  sent = Mouse("up", window, to, Button::kLeft) && sent;
  LetTheProgramTakeIt();
  return sent && held;
}

bool ProgramHook::Type(const std::string& utf8) {
  const bool sent = Call("text " + utf8) == "ok";
  LetTheProgramTakeIt();
  return sent;
}

Picture ProgramHook::Shot(std::uint32_t window, const std::string& path) {
  // An empty Picture means the program did not confirm the shot.
  if (Call("shot " + std::to_string(window) + " " + path) != "ok") return Picture{};
  return ReadPicture(path);
}

}  // namespace e2e
