#pragma once
// The test's side of the input hook (InputHook.cpp): one program reached
// through its socket, driven as a person drives it. Each action is followed
// by a short pause, as a person's next action comes after the program took
// the last one.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "Pictures.h"

namespace e2e {

struct Spot {
  int x, y;
};

enum class Button { kLeft = 1, kRight = 2 };

class ProgramHook {
 public:
  ProgramHook() = default;
  ~ProgramHook();
  ProgramHook(const ProgramHook&) = delete;
  ProgramHook& operator=(const ProgramHook&) = delete;

  // Waits until the program listens; false when it did not within the limit.
  bool Connect(const std::string& socket_path, std::chrono::milliseconds limit);
  // The program, as its socket names it ("" before Connect).
  const std::string& program() const { return program_; }
  // The last input sent (a key, text, the mouse, a close) with its answer
  // and how long ago it went, for a failure's report; "" when none went.
  std::string LastInput() const;
  void Disconnect();
  bool connected() const { return socket_ >= 0; }
  // One command; its answer without the line end ("" when the program is
  // gone or did not answer in time).
  std::string Call(const std::string& command);

  // The program's process id (-1 when it does not answer).
  pid_t ProcessId();
  // The id of the first window whose title is `title` (0 when none yet).
  std::uint32_t WindowTitled(const std::string& title);
  // The first of the program's windows (0 while it has none).
  std::uint32_t FirstWindow();

  // The pointer moves there, no button held.
  bool MoveTo(std::uint32_t window, Spot at);
  // A click: the pointer moves there, the button goes down and comes up.
  bool Click(std::uint32_t window, Spot at, Button button = Button::kLeft);
  // A click as a person makes it on a thing of the world, which the program
  // reads once a frame: the pointer rests there a moment first, and the
  // button stays down for `hold` (both longer by the patience).
  bool ClickHeld(std::uint32_t window, Spot at, std::chrono::milliseconds hold = std::chrono::milliseconds(150),
                 Button button = Button::kLeft);
  // A press and release of a key held for `hold`, as fingers do.
  bool Press(int sdl_keycode, std::chrono::milliseconds hold = std::chrono::milliseconds(120));
  // A key held down (a modifier) until Release.
  bool Hold(int sdl_keycode);
  bool Release(int sdl_keycode);
  // The left button pressed at `from`, the pointer moved in steps to `to`
  // and released there.
  bool Drag(std::uint32_t window, Spot from, Spot to);
  // The same, with the button let go only once `there` holds (or `limit`
  // passed), as a person lets go on seeing the thing where it should be;
  // false when it never held.
  bool DragUntil(std::uint32_t window, Spot from, Spot to, const std::function<bool()>& there,
                 std::chrono::milliseconds limit);
  bool Type(const std::string& utf8);
  // The window's next frame, written to `path` and read back.
  Picture Shot(std::uint32_t window, const std::string& path);

 private:
  bool ConnectOnce();
  std::string Exchange(const std::string& command);
  bool Mouse(const char* what, std::uint32_t window, Spot at, Button button);

  int socket_ = -1;
  std::string socket_path_;
  std::string program_;
  std::string last_input_;
  std::chrono::steady_clock::time_point last_input_at_;
};

}  // namespace e2e
