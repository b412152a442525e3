#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/export.h"

namespace plat::sys {

PLATFORM_API uint32_t CurrentThreadId();

// A joinable thread whose body returns an exit code.
class PLATFORM_API Thread {
 public:
  using Body = std::function<uint32_t()>;

  Thread();
  ~Thread();  // joins a thread still running
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // False when a thread is already running or the system cannot start one.
  bool Start(Body body);
  // Waits for the body to return; answers its exit code (0 when nothing ran).
  uint32_t Join();
  bool IsStarted() const;
  uint32_t Id() const;  // the system's id of the thread, 0 before Start

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace plat::sys
