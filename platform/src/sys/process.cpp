// Child processes through posix_spawn.
#include "platform/sys/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/sys/clock.h"
#include "platform/sys/path.h"

extern char** environ;

namespace plat::sys {

std::unique_ptr<Process> Process::Start(const std::vector<std::string>& argv, std::string* error) {
  auto fail = [error](std::string reason) -> std::unique_ptr<Process> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  if (argv.empty() || argv[0].empty()) return fail("no program named");
  std::string program = ResolvePath(argv[0]);
  if (::access(program.c_str(), X_OK) != 0) {
    return fail(program + ": " + std::strerror(errno));
  }
  std::vector<char*> args;
  args.push_back(program.data());
  std::vector<std::string> rest(argv.begin() + 1, argv.end());
  for (std::string& a : rest) args.push_back(a.data());
  args.push_back(nullptr);

  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ);
  if (rc != 0) return fail(program + ": " + std::strerror(rc));
  return std::unique_ptr<Process>(new Process(pid));
}

Process::~Process() { Reap(false); }

bool Process::Reap(bool block) {
  if (ended_) return true;
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  ended_ = true;
  if (r < 0) {
    exit_code_ = 1;  // not our child any more: nothing to learn but that it is gone
  } else if (WIFEXITED(status)) {
    exit_code_ = static_cast<uint32_t>(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    exit_code_ = 128u + static_cast<uint32_t>(WTERMSIG(status));
  }
  if (terminated_) exit_code_ = terminate_code_;
  return true;
}

uint32_t Process::ExitCode() {
  Reap(false);
  return ended_ ? exit_code_ : kStillActive;
}

bool Process::Terminate(uint32_t exit_code) {
  if (Reap(false)) return false;
  if (::kill(pid_, SIGKILL) != 0) return false;
  terminated_ = true;
  terminate_code_ = exit_code;
  Reap(true);
  return true;
}

bool Process::Wait(uint32_t timeout_ms) {
  uint64_t deadline = TickCount64() + timeout_ms;
  for (;;) {
    if (Reap(false)) return true;
    if (TickCount64() >= deadline) return false;
    Sleep(5);
  }
}

}  // namespace plat::sys
