#pragma once
// The start chain run as a person runs it: the launcher from an installation
// folder of its own (the built data seen through links, the settings naming
// the local servers), the billing login and the game started by the programs
// themselves. Each program carries the chain hook (ChainHook.cpp), which
// takes the test's input and hands back its frames. A watchdog ends every
// program of the chain when the run takes too long.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace chain_test {

// A picture read back from a PNG: top-down rows of 0xAARRGGBB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  bool empty() const { return argb.empty(); }
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};
Picture ReadPicture(const std::string& path);

// How far apart two colours are: the largest difference of one channel.
int ColourDistance(std::uint32_t a, std::uint32_t b);
// The share (0..1) of a rectangle's pixels within `tolerance` of `colour`.
double ShareNear(const Picture& picture, int left, int top, int right, int bottom, std::uint32_t colour,
                 int tolerance);
// How many pixels of a rectangle are light (their channels add up to more
// than 450): text over the game's dark panels.
std::size_t LightPixels(const Picture& picture, int left, int top, int right, int bottom);
// How many distinct colours (in steps of 16 a channel) a picture shows: a
// black, blank or garbled frame has very few.
std::size_t ColourCount(const Picture& picture);

// One program's hook, reached through its socket.
class ProgramHook {
 public:
  ProgramHook() = default;
  ~ProgramHook();
  ProgramHook(const ProgramHook&) = delete;
  ProgramHook& operator=(const ProgramHook&) = delete;

  // Waits until the program listens; false when it did not within the limit.
  bool Connect(const std::string& socket_path, std::chrono::milliseconds limit);
  bool connected() const { return socket_ >= 0; }
  // One command; its answer without the line end ("" when the program is gone).
  std::string Call(const std::string& command);

  // The id of the first window whose title is `title` (0 when none yet).
  std::uint32_t WindowTitled(const std::string& title);
  bool Click(std::uint32_t window, int x, int y, int button = 1);
  bool Key(int sdl_keycode);
  bool Type(const std::string& utf8);
  // The window's next frame, written to `path` and read back.
  Picture Shot(std::uint32_t window, const std::string& path);

 private:
  int socket_ = -1;
};

// The processes of one run: the launcher in a process group of its own, the
// programs it starts in that group, the test their reaper.
class ChainProcesses {
 public:
  ChainProcesses();
  ~ChainProcesses();

  // Starts `program` in `folder` with `environment` added to the test's own.
  bool Start(const std::string& program, const std::filesystem::path& folder,
             const std::vector<std::string>& environment);
  // Ends every program of the run after `limit` unless Stop came first.
  void ArmWatchdog(std::chrono::milliseconds limit);
  bool watchdog_fired() const { return fired_; }

  // Waits for one of the run's programs to end; its exit code, or -1 when it
  // did not end in time (or was killed).
  int WaitForExit(pid_t pid, std::chrono::milliseconds limit);
  // Ends whatever still runs.
  void KillAll();

  pid_t launcher() const { return launcher_; }

 private:
  pid_t launcher_ = -1;
  std::thread watchdog_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  bool fired_ = false;
};

// Polls `ready` every 20 ms until it holds or the limit passes.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit);

}  // namespace chain_test
