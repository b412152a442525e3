#pragma once
// How the loop sleeps: until a descriptor a loop source watches is ready, a
// message arrives or the time limit passes, without waking in between.
#include <poll.h>

#include <functional>
#include <vector>

namespace plat::win::detail {

// Descriptors whose readiness gives a loop source work (the sockets, for
// one); the lister adds its own to the list. Replaces the one set before.
using DescriptorLister = std::function<void(std::vector<pollfd>*)>;
void SetLoopDescriptors(DescriptorLister lister);
std::vector<pollfd> CollectLoopDescriptors();

// Any thread: ends a WaitForDescriptors in progress, or the next one.
void WakeDescriptorWait();
// Waits until one of `fds` is ready, WakeDescriptorWait is called, or
// `limit_ms` passes (-1: no limit).
void WaitForDescriptors(std::vector<pollfd> fds, int limit_ms);

// While it lives, a helper thread watches `fds` and calls `on_ready` (from
// that thread) when one of them is ready, so that the caller can sleep in
// another kind of wait (the native event wait).
class DescriptorWatch {
 public:
  DescriptorWatch(std::vector<pollfd> fds, std::function<void()> on_ready);
  ~DescriptorWatch();  // returns once the helper no longer looks at the descriptors
  DescriptorWatch(const DescriptorWatch&) = delete;
  DescriptorWatch& operator=(const DescriptorWatch&) = delete;
};

}  // namespace plat::win::detail
