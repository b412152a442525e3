// Joinable threads with exit codes.
#include "platform/sys/thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace plat::sys {

// The kernel's id for the calling thread, from the gettid system call.
uint32_t CurrentThreadId() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

struct Thread::State {
  std::thread thread;
  // Zero until the new thread stores its own id.
  std::atomic<uint32_t> id{0};
  uint32_t exit_code = 0;
};

Thread::Thread() : state_(std::make_unique<State>()) {}

Thread::~Thread() { Join(); }

bool Thread::Start(Body body) {
  // Refused while a thread is started and not yet joined, or when body is empty.
  if (state_->thread.joinable() || !body) return false;
  state_->exit_code = 0;
  state_->id = 0;
  State* state = state_.get();
  try {
    // The raw State pointer stays valid because the destructor joins before state_ is freed.
    state_->thread = std::thread([state, body = std::move(body)] {
      state->id = CurrentThreadId();
      state->exit_code = body();
    });
  } catch (const std::system_error&) {
    return false;
  }
  // The id is known once the thread runs; wait the short moment for it.
  while (state_->id.load() == 0 && state_->thread.joinable()) std::this_thread::yield();
  return true;
}

uint32_t Thread::Join() {
  // Joining twice does no harm: later calls return the last exit code. The destructor also joins,
  // so destroying a Thread waits for its body to return.
  if (!state_->thread.joinable()) return state_->exit_code;
  state_->thread.join();
  return state_->exit_code;
}

bool Thread::IsStarted() const { return state_->thread.joinable(); }

uint32_t Thread::Id() const { return state_->id.load(); }

}  // namespace plat::sys
