#pragma once
// The programs of one run: the first started in a process group of its own,
// whatever it starts in that group, the test their reaper. A watchdog ends
// every program of the group when the run takes too long.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class ProgramGroup {
 public:
  ProgramGroup();
  ~ProgramGroup();
  ProgramGroup(const ProgramGroup&) = delete;
  ProgramGroup& operator=(const ProgramGroup&) = delete;

  // Starts `program` with `arguments` in `folder`, with `environment` added
  // to the test's own; its standard error goes to <folder>/e2e.err.
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& folder, const std::vector<std::string>& environment);
  // Ends every program of the run after `limit` (times the patience) unless
  // KillAll came first.
  void ArmWatchdog(std::chrono::milliseconds limit);
  bool watchdog_fired() const { return fired_; }

  // Waits for one of the run's programs to end; its exit code, or -1 when it
  // did not end in time (or was killed).
  int WaitForExit(pid_t pid, std::chrono::milliseconds limit);
  // Ends whatever still runs.
  void KillAll();

  // The first program started.
  pid_t leader() const { return leader_; }

 private:
  pid_t leader_ = -1;
  std::thread watchdog_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  bool fired_ = false;
};

// The environment that preloads the input hook into a program (and into
// every program it starts) and keeps it offscreen and silent.
std::vector<std::string> HookedEnvironment(const std::filesystem::path& hook_dir);

}  // namespace e2e
