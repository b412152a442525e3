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

// The parent's environment, passed to the child unchanged.
extern char** environ;

namespace plat::sys {
namespace {

// Descriptors 0, 1 and 2 are kept; closing starts at the first descriptor above them.
constexpr int kFirstUninheritedDescriptor = 3;

}  // namespace

std::unique_ptr<Process> Process::Start(const std::vector<std::string>& argv, std::string* error) {
  auto fail = [error](std::string reason) -> std::unique_ptr<Process> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  if (argv.empty() || argv[0].empty()) return fail("no program named");
  // The program is resolved case-insensitively and checked for execute permission first, so a
  // missing or non-executable file fails with its errno text before any spawn.
  std::string program = ResolvePath(argv[0]);
  if (::access(program.c_str(), X_OK) != 0) {
    return fail(program + ": " + std::strerror(errno));
  }
  std::vector<char*> args;
  args.push_back(program.data());
  // The arguments are copied so that data() gives writable char*. These vectors must outlive
  // posix_spawn, which reads them.
  std::vector<std::string> rest(argv.begin() + 1, argv.end());
  for (std::string& a : rest) args.push_back(a.data());
  args.push_back(nullptr);

  // The child gets standard input, output and error and nothing else: no
  // font file, socket or descriptor our own parent left open reaches it.
  posix_spawn_file_actions_t actions;
  int rc = ::posix_spawn_file_actions_init(&actions);
  if (rc != 0) return fail(program + ": " + std::strerror(rc));
  rc = ::posix_spawn_file_actions_addclosefrom_np(&actions, kFirstUninheritedDescriptor);
  pid_t pid = 0;
  // If the close-from action could not be added, no child is started and its error is reported.
  if (rc == 0) rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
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
    // waitpid failed for a reason other than an interrupt, so the process is marked ended with
    // code 1.
    exit_code_ = 1;  // not our child any more: nothing to learn but that it is gone
  } else if (WIFEXITED(status)) {
    exit_code_ = static_cast<uint32_t>(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    // Example: a child killed by signal 9 reports 137.
    exit_code_ = 128u + static_cast<uint32_t>(WTERMSIG(status));
  }
  // After Terminate, its requested code replaces whatever the wait reported.
  if (terminated_) exit_code_ = terminate_code_;
  return true;
}

uint32_t Process::ExitCode() {
  Reap(false);
  return ended_ ? exit_code_ : kStillActive;
}

bool Process::Terminate(uint32_t exit_code) {
  // Returns false both for a process that has already ended and for a kill that fails. On success
  // it blocks until the child is reaped.
  if (Reap(false)) return false;
  if (::kill(pid_, SIGKILL) != 0) return false;
  terminated_ = true;
  terminate_code_ = exit_code;
  Reap(true);
  return true;
}

bool Process::Wait(uint32_t timeout_ms) {
  // The deadline uses 64-bit ticks so it does not wrap. A timeout of 0 checks once and then
  // returns.
  uint64_t deadline = TickCount64() + timeout_ms;
  for (;;) {
    if (Reap(false)) return true;
    if (TickCount64() >= deadline) return false;
    // The wait polls every 5 ms, so the end of a child is noticed up to that late.
    Sleep(5);
  }
}

}  // namespace plat::sys
