// The loop's sleep on descriptors, and the helper that watches them while the
// loop sleeps in the native event wait.
#include "win/loop_wait.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace plat::win::detail {
namespace {

std::mutex g_lister_mutex;
DescriptorLister g_lister;

// An event counter a poll can wait on; writing it wakes the poll.
class Waker {
 public:
  Waker() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  int fd() const { return fd_; }
  void Wake() const {
    const uint64_t one = 1;
    if (fd_ >= 0) (void)!::write(fd_, &one, sizeof one);
  }
  void Drain() const {
    uint64_t count = 0;
    if (fd_ >= 0) (void)!::read(fd_, &count, sizeof count);
  }

 private:
  int fd_;  // lives for the process
};

const Waker& LoopWaker() {
  static const Waker* waker = new Waker;
  return *waker;
}

// Polls `fds` plus the waker; answers whether one of `fds` was ready.
bool PollWithWaker(std::vector<pollfd>& fds, const Waker& waker, int limit_ms) {
  fds.push_back(pollfd{waker.fd(), POLLIN, 0});
  int ready;
  do {
    ready = ::poll(fds.data(), fds.size(), limit_ms);
  } while (ready < 0 && errno == EINTR);
  const bool woken = fds.back().revents != 0;
  fds.pop_back();
  if (woken) waker.Drain();
  for (const pollfd& fd : fds) {
    if (fd.revents != 0) return true;
  }
  return false;
}

// The helper thread of DescriptorWatch: sleeps until given descriptors, then
// polls them until one is ready or the watch ends.
class Watcher {
 public:
  static Watcher& Instance() {
    static Watcher* watcher = new Watcher;  // its thread runs for the process
    return *watcher;
  }

  void Begin(std::vector<pollfd> fds, std::function<void()> on_ready) {
    std::lock_guard<std::mutex> lock(mutex_);
    fds_ = std::move(fds);
    on_ready_ = std::move(on_ready);
    armed_ = true;
    changed_.notify_all();
  }

  void End() {
    std::unique_lock<std::mutex> lock(mutex_);
    armed_ = false;
    if (polling_) waker_.Wake();
    changed_.wait(lock, [&] { return !polling_; });
    on_ready_ = nullptr;
  }

 private:
  Watcher() { std::thread([this] { Run(); }).detach(); }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return armed_; });
      std::vector<pollfd> fds = fds_;
      std::function<void()> on_ready = on_ready_;
      polling_ = true;
      lock.unlock();
      const bool ready = PollWithWaker(fds, waker_, -1);
      if (ready && on_ready) on_ready();
      lock.lock();
      polling_ = false;
      // One report per watch: the loop wakes, looks and watches anew. A wake
      // without a ready descriptor, left over from an earlier End, polls again.
      if (ready) armed_ = false;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<pollfd> fds_;
  std::function<void()> on_ready_;
  bool armed_ = false;
  bool polling_ = false;
  Waker waker_;
};

}  // namespace

void SetLoopDescriptors(DescriptorLister lister) {
  std::lock_guard<std::mutex> lock(g_lister_mutex);
  g_lister = std::move(lister);
}

std::vector<pollfd> CollectLoopDescriptors() {
  DescriptorLister lister;
  {
    std::lock_guard<std::mutex> lock(g_lister_mutex);
    lister = g_lister;
  }
  std::vector<pollfd> fds;
  if (lister) lister(&fds);
  return fds;
}

void WakeDescriptorWait() { LoopWaker().Wake(); }

void WaitForDescriptors(std::vector<pollfd> fds, int limit_ms) { PollWithWaker(fds, LoopWaker(), limit_ms); }

DescriptorWatch::DescriptorWatch(std::vector<pollfd> fds, std::function<void()> on_ready) {
  Watcher::Instance().Begin(std::move(fds), std::move(on_ready));
}

DescriptorWatch::~DescriptorWatch() { Watcher::Instance().End(); }

}  // namespace plat::win::detail
