#pragma once
// Programs started by path with an argument vector (never a command line a
// user could steer), watched through their exit code and ended on request.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/export.h"

namespace plat::sys {

// The exit code a process reports while it still runs.
constexpr uint32_t kStillActive = 259;

class PLATFORM_API Process {
 public:
  // argv[0] names the program (found without regard to letter case, '\' or
  // '/'); the arguments follow. The program inherits standard input, output
  // and error and no other descriptor. Null, with the reason in `error`, when
  // the program cannot be started.
  static std::unique_ptr<Process> Start(const std::vector<std::string>& argv, std::string* error);

  // Does not end the process; one still running goes on by itself.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  int Id() const { return pid_; }
  // kStillActive while it runs; then its exit status, 128 + the signal number
  // for a process ended by a signal, or the code given to Terminate.
  uint32_t ExitCode();
  bool IsRunning() { return ExitCode() == kStillActive; }
  // Ends the process at once; its exit code becomes `exit_code`.
  bool Terminate(uint32_t exit_code);
  // Waits up to `timeout_ms` (0: only looks) for the end; true when it ended.
  bool Wait(uint32_t timeout_ms);

 private:
  explicit Process(int pid) : pid_(pid) {}
  bool Reap(bool block);

  int pid_;
  bool ended_ = false;
  uint32_t exit_code_ = kStillActive;
  bool terminated_ = false;
  uint32_t terminate_code_ = 0;
};

}  // namespace plat::sys
