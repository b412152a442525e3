/*
 * Spawns a run's programs into one process group led by the first program, and becomes subreaper
 * so programs orphaned within the run come back to the test. ArmWatchdog starts a thread that
 * kills the whole group after the limit. KillAll stops that thread before it kills and reaps the
 * group, so the two never race. After KillAll, the next Start begins a new group.
 */
#include "ProgramGroup.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Waits.h"

extern char** environ;

namespace e2e {

ProgramGroup::ProgramGroup() {
  // A program may end once it started the next (the launcher): what it
  // started comes back to the test, which can then see how it ends.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

ProgramGroup::~ProgramGroup() {
  KillAll();
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

bool ProgramGroup::Start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder, const std::vector<std::string>& environment) {
  // The added variables come before the test's own in the list passed to the program.
  std::vector<std::string> variables = environment;
  for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
  std::vector<char*> envp;
  // argv and envp point into `variables` and `words`, which must not change size after this and
  // must live until posix_spawn returns.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // A process group of 0 puts the first program in a new group named by its own pid; every later
  // Start joins the leader's group.
  posix_spawnattr_setpgroup(&attributes, leader_ > 0 ? leader_ : 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The directory change is listed before the open, and file actions run in that order.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const std::string errors = (folder / "e2e.err").string();
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) return false;
  // A failed spawn leaves leader_ unchanged.
  if (leader_ <= 0) leader_ = pid;
  return true;
}

void ProgramGroup::ArmWatchdog(std::chrono::milliseconds limit) {
  limit *= Patience();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
  }
  watchdog_ = std::thread([this, limit] {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate guards against a KillAll that came before the wait began; if stopping_ turns
    // true in time, the thread ends without killing.
    if (stop_.wait_for(lock, limit, [this] { return stopping_; })) return;
    fired_ = true;
    // A negative pid sends the signal to every member of the leader's group.
    if (leader_ > 0) ::kill(-leader_, SIGKILL);
  });
}

int ProgramGroup::WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  int exit_code = -1;
  WaitUntil(
      [&] {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // A result of 0 means the program still runs. Any other result ends the wait, including an
        // error from a pid already reaped. A program killed by a signal leaves exit_code at -1.
        if (r == 0) return false;
        if (r == pid && WIFEXITED(status)) exit_code = WEXITSTATUS(status);
        return true;
      },
      limit);
  return exit_code;
}

void ProgramGroup::KillAll() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  // Joining before the kill ensures the watchdog cannot fire into a group that is already reaped,
  // or into a later run's group.
  if (watchdog_.joinable()) watchdog_.join();
  if (leader_ > 0) {
    ::kill(-leader_, SIGKILL);
    // Reaps what the run left: the leader and whatever came back to the test.
    while (::waitpid(-leader_, nullptr, 0) > 0) {
    }
    // Resetting the leader makes a second KillAll (as in the destructor) do nothing.
    leader_ = -1;
  }
}

std::vector<std::string> HookedEnvironment(const std::filesystem::path& hook_dir) {
  // LD_PRELOAD is inherited, so every program a hooked program starts loads the hook too.
  return {
      "E2E_HOOK_DIR=" + hook_dir.string(),
      std::string("LD_PRELOAD=") + E2E_HOOK_PATH,
      // Under AddressSanitizer the preloaded hook comes before its runtime.
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
      "SDL_VIDEODRIVER=offscreen",
      "SDL_AUDIODRIVER=dummy",
  };
}

}  // namespace e2e
